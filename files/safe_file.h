// Files the program leaves behind (snapshots, coordinates, templates, export files), written so
// that nothing is destroyed by writing them. What the path names decides how:
// - nothing, or a regular file the running user may write: a new file under a unique temporary
//   name beside it, written, closed and renamed into place, so that a reader never sees half a
//   file. A replaced file's permission bits (and, where the system lets the user keep them, its
//   owner and group) pass to the new one. While the temporary exists, the signals that would
//   end the process are held off: one that comes meanwhile takes effect once the file is in
//   place or the temporary gone, so no signal leaves a temporary behind;
// - a regular file the running user may not write: refused, the file kept as it was;
// - a character device or a FIFO (a terminal, a pipe made with mkfifo): the bytes are written
//   into it, and the node stays what it was; one that refuses them (a full device, a FIFO whose
//   reader has gone) is a failure like any other, SIGPIPE held off while the bytes are written;
// - a directory, a socket or a block device: refused, nothing changed.
// A failure removes the temporary and says why, in the system's words where it has them.
#pragma once

#include <sys/types.h>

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

// What a symbolic link at the path means.
enum class Links {
  // The link itself is replaced by the new regular file; what it names is never written. For
  // the names the program makes in a folder, where a link is nobody's request.
  kReplace,
  // The link is followed as opening the path follows it (the system's own checks on links in
  // shared folders included), and the rules above hold for what it names: a regular file there
  // is replaced whole in its own folder, a device or FIFO receives the bytes, a link to nothing
  // is refused. For a path the user named, such as /dev/stdout or a link to the current file.
  kFollow,
};

// Writes bytes as the whole content of what path names, by the rules above. A path ending in
// '/' names a folder and is refused ("Is a directory", or "No such file or directory" where
// the folder does not exist). The temporary, ".NAME.XXXXXX.part" in path's folder, is created
// with O_CREAT | O_EXCL | O_NOFOLLOW and mode 0666 less the umask (the replaced file's mode
// instead, where there is one); a name too long to carry the temporary's additions within the
// file system's limit is shortened in the temporary's name alone. Concurrent writers of one
// folder never share a temporary. On failure path is as it was (a device or FIFO may have
// taken part of the bytes) and reason holds why (e.g. "No space left on device").
bool writeFileWhole(const std::filesystem::path& path, std::string_view bytes, std::string& reason,
                    Links links = Links::kReplace);

// A folder opened once for writing many files into it: each file is then created, written and
// renamed relative to it, so the folder's path is not walked again for every file and a
// folder renamed or replaced meanwhile is never followed. The temporaries' names come from a
// random stem drawn at opening and the count of files, not from a system call each.
struct OpenFolder {
  int fd = -1;  // -1: not open
  std::uint64_t stem = 0;
  std::uint64_t files = 0;
  long nameLimit = 255;  // the longest name the folder's file system takes
  uid_t user = 0;        // the effective user that opened it
};

// Opens folder (which must exist) into opened, closing what opened held. On failure reason
// holds "PATH: the system's reason".
bool openFolder(const std::filesystem::path& folder, OpenFolder& opened, std::string& reason);

// Closes the folder; nothing when it is not open.
void closeFolder(OpenFolder& folder);

// writeFileWhole with Links::kReplace for the file name inside the opened folder. A name
// holding '/' is refused ("Invalid argument"). Requires: the folder is open.
bool writeFileInFolder(OpenFolder& folder, std::string_view name, std::string_view bytes,
                       std::string& reason);

}  // namespace files
