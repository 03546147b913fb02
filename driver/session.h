// Everything a run owns, created zero at program start and never allocated again: its output,
// the screen (the terminal's screens, the adapter, the console channel), the report's scale
// choice, the plot frame, the section data, the dialogue's three answers and the pass saver of
// --save-screens, --save-coordinates and --save-templates (whose storage is allocated by its
// first pass). The driver hands each part down by reference.
#pragma once

#include <cstdint>
#include <iosfwd>

#include "console/console_channel.h"
#include "driver/pass_saver.h"
#include "geometry/section_records.h"
#include "graphics/video_adapter.h"
#include "output/program_output.h"
#include "plot/graphics_mode.h"
#include "plot/section_plot.h"
#include "report/scale_dialogue.h"
#include "screen/screen.h"

namespace driver {

struct Session {
  output::ProgramOutput output;
  screen::Screen screen;
  graphics::VideoAdapter adapter;
  console::ConsoleChannel console;
  report::ScaleChoice scale;
  plot::PlotFrame frame;
  geometry::SectionParameters parameters;
  geometry::SectionTables tables;
  geometry::SurfacePoints surface;
  geometry::CircleCentre centre;
  plot::PlotArray plotArray;
  std::int32_t designation = 0;
  std::int32_t continueAnswer = 0;
  std::int32_t sameAnswer = 0;
  PassSaver saver;  // also counts the section passes
};

// Binds the session's output to plain streams (no terminal: text only, no control sequences):
// the screen's to out, the error reports to errors. Input is bound separately.
void bindSessionToStreams(Session& session, std::ostream& out, std::ostream& errors);

// The same on file descriptors, as the program runs: standard output on outputFd, standard
// error on errorFd, each write checked (output::bindDescriptors).
void bindSessionToDescriptors(Session& session, int outputFd, int errorFd);

}  // namespace driver
