#include "fuzz/exit_seam.h"

#include "output/program_end.h"

namespace output {

void exitProcess(int status) { throw fuzz::ProgramExit{status}; }

}  // namespace output
