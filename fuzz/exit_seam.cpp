#include "fuzz/exit_seam.h"

#include "console/program_end.h"

namespace console {

void exitProcess(int status) { throw fuzz::ProgramExit{status}; }

}  // namespace console
