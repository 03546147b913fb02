#include "driver/unsaved_file.h"

#include <string>

namespace driver {

void reportUnsavedFile(display::Display& display, std::string_view line) {
  display::writeErrors(display, std::string(line).append("\n"));
  ++display.unsavedFiles;
}

}  // namespace driver
