// The real end of the process: standard output and standard error are flushed first, so that
// nothing written before the end is lost.
#include <cstdlib>
#include <iostream>

#include "console/program_end.h"

namespace console {

void exitProcess(int status) {
  std::cout.flush();
  std::cerr.flush();
  std::exit(status);
}

}  // namespace console
