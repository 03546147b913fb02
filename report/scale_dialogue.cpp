#include "report/scale_dialogue.h"

#include "console/free_form_read.h"
#include "console/record_output.h"

namespace report {

void askScale(console::ConsoleChannel& channel, ScaleChoice& scale) {
  console::writeTextLine(channel, "DO YOU WANT TO SCALE THE AIRFOIL 1)YES 2)NO");
  console::readInteger(channel, scale.scaleAnswer);
  if (isScaled(scale)) {
    console::writeTextLine(channel, "WHAT IS THE CHORD OF THE AIRFOIL (IN)?");
    console::readReal(channel, scale.chordLength);
  }
}

bool isScaled(const ScaleChoice& scale) { return scale.scaleAnswer == 1; }

}  // namespace report
