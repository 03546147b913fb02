// A file the run was asked to save (coordinates, templates, export files) and could not: named
// on standard error and counted, so that a run that otherwise ends well ends with the status
// for unsaved files.
#pragma once

#include <string_view>

#include "display/display.h"

namespace driver {

// Writes line and a line end on the display's standard error and counts one more of its
// unsavedFiles.
void reportUnsavedFile(display::Display& display, std::string_view line);

}  // namespace driver
