// The real end of the process. What the program wrote has been flushed and checked by then
// (console::endProgram); the exit runs what the C++ runtime still has to do.
#include <cstdlib>

#include "console/program_end.h"

namespace console {

void exitProcess(int status) { std::exit(status); }

}  // namespace console
