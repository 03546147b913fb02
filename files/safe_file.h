// Files the program leaves behind (snapshots, coordinates, templates), written whole or not at
// all: each file is created under a unique temporary name beside its final name, never through
// a symbolic link and never over an existing file, written, flushed and then renamed into
// place. A failure removes the temporary and says why, in the system's words.
#pragma once

#include <cstdint>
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

// A folder opened once for writing many files into it: each file is then created, written and
// renamed relative to it, so the folder's path is not walked again for every file and a
// folder renamed or replaced meanwhile is never followed. The temporaries' names come from a
// random stem drawn at opening and the count of files, not from a system call each.
struct OpenFolder {
  int fd = -1;  // -1: not open
  std::uint64_t stem = 0;
  std::uint64_t files = 0;
};

// Opens folder (which must exist) into opened, closing what opened held. On failure reason
// holds "PATH: the system's reason".
bool openFolder(const std::filesystem::path& folder, OpenFolder& opened, std::string& reason);

// Closes the folder; nothing when it is not open.
void closeFolder(OpenFolder& folder);

// writeFileWhole for the file name inside the opened folder. A name holding '/' is refused
// ("Invalid argument"). Requires: the folder is open.
bool writeFileInFolder(OpenFolder& folder, std::string_view name, std::string_view bytes,
                       std::string& reason);

}  // namespace files
