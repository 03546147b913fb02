// What the program writes outside its screen: standard output and standard error, each with
// its loss, and the count of files the run was asked to save and could not. Every verb and the
// dialogue write through this one record; the run's end (program_end.h) reads it.
#pragma once

#include <iosfwd>
#include <string_view>

#include "output/output_stream.h"

namespace output {

struct ProgramOutput {
  OutputStream standardOutput;  // console text, the terminal's control sequences, a verb's file
  OutputStream standardError;   // the program's own reports
  // Files the run was asked to save (snapshots, coordinates, templates, a verb's files) that
  // could not be written. A run that otherwise ends well then ends with kStatusUnsaved.
  int unsavedFiles = 0;
};

// Binds both to plain streams, written unbuffered. This is what tests get.
void bindStreams(ProgramOutput& output, std::ostream& out, std::ostream& errors);

// Binds both to descriptors (the program's own are STDOUT_FILENO and STDERR_FILENO), written
// through them and buffered, each write checked.
void bindDescriptors(ProgramOutput& output, int outputFd, int errorFd);

// Writes text on standard error at once (the program's own reports and messages).
void writeErrors(ProgramOutput& output, std::string_view text);

// Writes line and a line end on standard error and counts one more unsaved file.
void reportUnsavedFile(ProgramOutput& output, std::string_view line);

// True once standard output or standard error could not be written, flushed or closed.
bool outputLost(const ProgramOutput& output);

// The end of the run's output: both streams flushed and their closes checked. When standard
// output was lost, one line on standard error names it and the system's reason
// ("zephra: standard output: No space left on device"); when standard error was, nothing can
// be said. outputLost tells afterwards whether anything was lost.
void endOutput(ProgramOutput& output);

}  // namespace output
