#include "driver/file_sink.h"

namespace driver {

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
  if (file && *file != "-") {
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
