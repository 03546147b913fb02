// Running the built zephra as a user's script would: standard input from a file (or closed),
// standard output and standard error into files, and the exit status.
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

// Runs zephra with the arguments and the input; closeInput runs it with standard input
// closed instead.
ProgramRun runZephra(const std::vector<std::string>& arguments, const std::string& input,
                     bool closeInput = false);

}  // namespace tests
