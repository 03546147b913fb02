#include "output/program_output.h"

#include <string>

namespace output {
namespace {

constexpr std::string_view kStandardOutputName = "standard output";
constexpr std::string_view kStandardErrorName = "standard error";

}  // namespace

void bindStreams(ProgramOutput& output, std::ostream& out, std::ostream& errors) {
  bindOutputStream(output.standardOutput, kStandardOutputName, out);
  bindOutputStream(output.standardError, kStandardErrorName, errors);
  output.unsavedFiles = 0;
}

void bindDescriptors(ProgramOutput& output, int outputFd, int errorFd) {
  bindOutputDescriptor(output.standardOutput, kStandardOutputName, outputFd);
  bindOutputDescriptor(output.standardError, kStandardErrorName, errorFd);
  output.unsavedFiles = 0;
}

void writeErrors(ProgramOutput& output, std::string_view text) {
  writeOutput(output.standardError, text);
  flushOutput(output.standardError);
}

void reportUnsavedFile(ProgramOutput& output, std::string_view line) {
  writeErrors(output, std::string(line).append("\n"));
  ++output.unsavedFiles;
}

bool outputLost(const ProgramOutput& output) {
  return output.standardOutput.error != 0 || output.standardError.error != 0;
}

void endOutput(ProgramOutput& output) {
  closeOutput(output.standardOutput);
  if (output.standardOutput.error != 0) {
    std::string line;
    appendLoss(output.standardOutput, line);
    line.push_back('\n');
    writeOutput(output.standardError, line);
  }
  closeOutput(output.standardError);
}

}  // namespace output
