// Running the built zephra, and the tools that read its files, as a user's script would: standard
// input from a file, a pipe the test writes in stages, or closed; standard output and standard
// error into files, or onto what makes their writes fail (/dev/full, a closed descriptor, a pipe
// whose reader has gone); and the exit status.
#pragma once

#include <sys/types.h>

#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "files/testing/scratch_folder.h"

namespace tests {

struct ProgramRun {
  std::string out;
  std::string err;
  int status = -1;       // exit status, or 128 + signal; -1 when it had to be killed after a minute
  int endingSignal = 0;  // the signal that ended it, 0 when it exited
};

// Where a run's standard output or standard error goes.
enum class Sink {
  kFile,        // a file of the test's, read back into ProgramRun (or RunSetup::outFile)
  kClosed,      // the descriptor is closed
  kFull,        // /dev/full: every write fails for want of room
  kBrokenPipe,  // a pipe whose reader has gone, with SIGPIPE ignored
};

struct RunSetup {
  Sink out = Sink::kFile;
  Sink err = Sink::kFile;
  std::string outFile;     // standard output into this file instead (kFile only), not read back
  bool appendOut = false;  // outFile opened as >> opens it, what it holds kept
  bool closeInput = false;
};

// A run in progress whose standard input is a pipe the test writes.
struct RunningProgram {
  pid_t pid = -1;
  int input = -1;  // the pipe's writing end, -1 once closed
  std::string outPath;
  std::string errPath;
};

// The whole contents of a file, empty when it cannot be read.
std::string readFile(const std::string& path);

// The names of the entries of folder (without its path), empty when it cannot be read.
std::set<std::string> namesIn(const std::string& folder);

// A fresh path in the temporary directory for this test process, ending in name.
std::string scratchPath(const std::string& name);

// A fresh folder in the temporary directory, removed with everything in it at the end of the
// scope; path is empty when it could not be made.
using files::ScratchFolder;

// Runs zephra with the arguments and the input; closeInput runs it with standard input
// closed instead.
ProgramRun runZephra(const std::vector<std::string>& arguments, const std::string& input,
                     bool closeInput = false);

// Runs zephra with the arguments and the input, its streams set up as asked.
ProgramRun runZephraWith(const std::vector<std::string>& arguments, const std::string& input,
                         const RunSetup& setup);

// Starts zephra with standard input a pipe; the streams as asked (closeInput is not used).
RunningProgram startZephra(const std::vector<std::string>& arguments, const RunSetup& setup);

// Writes text to the running program's standard input. Requires: the input is open.
void feed(RunningProgram& running, std::string_view text);

// Closes the running program's standard input: the end of the input.
void closeInput(RunningProgram& running);

// Waits for the program to end (killing it after a minute), closes its input if still open
// only after that, and collects what it wrote.
ProgramRun waitForZephra(RunningProgram& running);

// The path of the zephra under test.
std::string zephraPath();

// Runs program (looked up on PATH) with the arguments and the input, its output into files,
// without DISPLAY in its environment (graphical tools run headless); killed after a minute.
ProgramRun runTool(const std::string& program, const std::vector<std::string>& arguments,
                   const std::string& input);

}  // namespace tests
