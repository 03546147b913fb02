#include "output/program_end.h"

namespace output {

int finalStatus(const ProgramOutput& output, int status) {
  if (outputLost(output)) return kStatusOutputLost;
  if (status == kStatusNormal && output.unsavedFiles > 0) return kStatusUnsaved;
  return status;
}

void endProgram(ProgramOutput& output, int status) {
  endOutput(output);
  exitProcess(finalStatus(output, status));
}

}  // namespace output
