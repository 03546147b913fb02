// The dialogue loop of a run: the introduction, the designation question and its range test,
// the section passes, the continue and same-designation questions, and the closing screen.
#pragma once

#include "driver/session.h"

namespace driver {

// A section pass up to its wait: graphics mode, the section's computation and report, and the
// plot. A refused designation runs the plot all the same.
void drawSectionPass(Session& session);

// One whole section pass: drawSectionPass, the pass's files when any are saved (the screen as
// it stands at the wait, the coordinates and the templates), then the wait and the return to
// the start-up mode.
void runSectionPass(Session& session);

// Runs the whole dialogue on a bound session and ends the program (status 0 at the normal
// end, 4 when a file it was asked to save could not be written; the graphics stop and console
// input errors end it from inside).
[[noreturn]] void runDialogue(Session& session);

}  // namespace driver
