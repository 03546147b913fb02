// Where a verb's files go: standard output, the one file the user named (-o FILE; "-" is
// standard output), or a folder (-d DIR) of files the verb names. A verb puts each file by its
// name and bytes, and the sink decides what that means; a file the user named follows a
// symbolic link as opening it would, a name made in a folder never does (files/safe_file.h).
// A named file that standard output already writes is written through standard output, so
// that a file appended to (>>) keeps what it held.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "files/safe_file.h"
#include "output/program_output.h"

namespace driver {

struct FileSink {
  enum class Kind { kStandardOutput, kFile, kFolder };
  Kind kind = Kind::kStandardOutput;
  std::string_view path;  // the file, or the folder
  files::OpenFolder folder;
};

// Sets the sink up for -o file or -d folder (neither: standard output), making the folder and
// its missing parents as mkdir -p does and opening it. Returns false with message ("cannot
// create the folder DIR: the system's reason") when the folder cannot be made or opened.
// Requires: not both given.
bool openSink(std::optional<std::string_view> file, std::optional<std::string_view> folder,
              FileSink& sink, std::string& message);

// Puts one file: as name in the folder, as the named file, or on the run's standard output
// (whose loss the program's end tells). Returns false with message ("cannot write PATH: the
// reason") when the file could not be written.
bool putFile(FileSink& sink, std::string_view name, std::string_view bytes,
             output::ProgramOutput& output, std::string& message);

// Closes the folder, if one is open.
void closeSink(FileSink& sink);

}  // namespace driver
