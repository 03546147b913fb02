// The one way the program ends. Whatever ends a run (the dialogue's closing screen, a verb's
// last file, a wrong command line, lost output) comes here last, so that the standard streams'
// flushes and closes are checked and the status says what went wrong.
#pragma once

#include "output/exit_status.h"
#include "output/program_output.h"

namespace output {

// The status a run ends with, given the status its own end asked for: lost output
// (kStatusOutputLost) before unsaved files, which turn kStatusNormal into kStatusUnsaved;
// every other status stays.
int finalStatus(const ProgramOutput& output, int status);

// Ends the program: endOutput, then exitProcess with finalStatus.
[[noreturn]] void endProgram(ProgramOutput& output, int status);

// Ends the process. The program links the real exit (process_exit.cpp, the output_exit
// library); a harness that runs whole dialogues in one process links its own, which must not
// return either.
[[noreturn]] void exitProcess(int status);

}  // namespace output
