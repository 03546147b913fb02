// Running the built zephra, and the tools that read its files, as a user's script would:
// standard input from a file (or closed), standard output and standard error into files, and
// the exit status.
#pragma once

#include <string>
#include <vector>

namespace tests {

struct ProgramRun {
  std::string out;
  std::string err;
  int status = -1;  // exit status, or 128 + signal
};

// The whole contents of a file, empty when it cannot be read.
std::string readFile(const std::string& path);

// A fresh path in the temporary directory for this test process, ending in name.
std::string scratchPath(const std::string& name);

// A fresh folder in the temporary directory, removed with everything in it at the end of the
// scope; path is empty when it could not be made.
struct ScratchFolder {
  std::string path;
  ScratchFolder();
  ~ScratchFolder();
  ScratchFolder(const ScratchFolder&) = delete;
  ScratchFolder& operator=(const ScratchFolder&) = delete;
};

// Runs zephra with the arguments and the input; closeInput runs it with standard input
// closed instead.
ProgramRun runZephra(const std::vector<std::string>& arguments, const std::string& input,
                     bool closeInput = false);

// The path of the zephra under test.
std::string zephraPath();

// Whether program is found on PATH.
bool toolInstalled(const std::string& program);

// Runs program (looked up on PATH) with the arguments and the input, without DISPLAY in its
// environment (graphical tools run headless), ended by SIGALRM after timeoutSeconds.
ProgramRun runTool(const std::string& program, const std::vector<std::string>& arguments,
                   const std::string& input, unsigned timeoutSeconds = 60);

}  // namespace tests
