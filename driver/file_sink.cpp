#include "driver/file_sink.h"

#include <sys/stat.h>
#include <unistd.h>

#include <string>

namespace driver {
namespace {

// True when file names, links followed, the regular file that the run's standard output
// already writes (-o log >> log, or a link to standard output with standard output a file).
// Replacing it would throw away what it held and leave standard output writing a file no
// longer there.
bool isStandardOutputsFile(std::string_view file) {
  struct stat named {};
  struct stat output {};
  return ::stat(std::string(file).c_str(), &named) == 0 && S_ISREG(named.st_mode) &&
         ::fstat(STDOUT_FILENO, &output) == 0 && named.st_dev == output.st_dev &&
         named.st_ino == output.st_ino;
}

}  // namespace

bool openSink(std::optional<std::string_view> file, std::optional<std::string_view> folder,
              FileSink& sink, std::string& message) {
  if (folder) {
    sink.kind = FileSink::Kind::kFolder;
    sink.path = *folder;
    std::string reason;
    if (!files::makeDirectories(*folder, reason) ||
        !files::openFolder(*folder, sink.folder, reason)) {
      message = "cannot create the folder " + reason;
      return false;
    }
    return true;
  }
  if (file && *file != "-" && !isStandardOutputsFile(*file)) {
    sink.kind = FileSink::Kind::kFile;
    sink.path = *file;
    return true;
  }
  sink.kind = FileSink::Kind::kStandardOutput;
  return true;
}

bool putFile(FileSink& sink, std::string_view name, std::string_view bytes,
             output::ProgramOutput& output, std::string& message) {
  std::string reason;
  switch (sink.kind) {
    case FileSink::Kind::kStandardOutput:
      output::writeOutput(output.standardOutput, bytes);
      return true;
    case FileSink::Kind::kFile:
      if (files::writeFileWhole(sink.path, bytes, reason, files::Links::kFollow)) return true;
      message.assign("cannot write ").append(sink.path).append(": ").append(reason);
      // A name ending in '/' is a folder: perhaps -d was meant.
      if (sink.path.ends_with('/'))
        message.append(" (-d ").append(sink.path).append(" writes into a folder)");
      return false;
    case FileSink::Kind::kFolder:
      if (files::writeFileInFolder(sink.folder, name, bytes, reason)) return true;
      message.assign("cannot write ").append(sink.path);
      if (!sink.path.ends_with('/')) message.push_back('/');
      message.append(name).append(": ").append(reason);
      return false;
  }
  return false;
}

void closeSink(FileSink& sink) { files::closeFolder(sink.folder); }

}  // namespace driver
