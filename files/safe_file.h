// Files the program leaves behind (snapshots, coordinates, templates), written whole or not at
// all: each file is created under a unique temporary name beside its final name, never through
// a symbolic link and never over an existing file, written, flushed and then renamed into
// place. A failure removes the temporary and says why, in the system's words.
#pragma once

#include <filesystem>
#include <string>
#include <string_view>

namespace files {

// Creates folder and every missing parent, as mkdir -p does (mode 0777 less the umask). An
// existing folder is fine; an existing file of that name is not. On failure reason holds
// "PATH: the system's reason".
bool makeDirectories(const std::filesystem::path& folder, std::string& reason);

// Checks that files can be created in folder (a read-only file system, a folder without write
// permission or without room for a new entry fail): a temporary of a unique name is created
// as writeFileWhole creates its own, and removed at once. On failure reason holds
// "FOLDER: the system's reason".
bool checkFolderTakesFiles(const std::filesystem::path& folder, std::string& reason);

// Writes bytes as the whole content of path: a temporary "NAME.XXXXXX.part" in path's folder,
// created with O_CREAT | O_EXCL | O_NOFOLLOW and mode 0666 less the umask, written and
// closed, then renamed onto path. A symbolic link at path is replaced, not followed.
// Concurrent writers of one folder never share a temporary. On failure the temporary is gone,
// path is as it was, and reason holds the system's reason (e.g. "No space left on device").
bool writeFileWhole(const std::filesystem::path& path, std::string_view bytes, std::string& reason);

}  // namespace files
