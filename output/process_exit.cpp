// The real end of the process. What the program wrote has been flushed and checked by then
// (output::endProgram); the exit runs what the C++ runtime still has to do.
#include <cstdlib>

#include "output/program_end.h"

namespace output {

void exitProcess(int status) { std::exit(status); }

}  // namespace output
