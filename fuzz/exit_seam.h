// The fuzz harnesses' end of the process. The program's every way out ends in
// output::exitProcess; the harnesses link this definition instead of the real exit, which
// throws ProgramExit so that a harness can catch it around one run and go on to the next.
#pragma once

namespace fuzz {

// Thrown by output::exitProcess with the status the program would have ended with.
struct ProgramExit {
  int status = 0;
};

}  // namespace fuzz
