// Everything a run owns, created zero at program start and never allocated again: the screen
// (display, adapter, console channel), the report's scale choice, the plot frame, the section
// data, the dialogue's three answers, the count of section passes and the coordinate files of
// --save-coordinates and templates of --save-templates (whose storage is allocated by their
// first pass). The driver hands each part down by reference.
#pragma once

#include <cstdint>
#include <iosfwd>

#include "console/console_channel.h"
#include "display/display.h"
#include "driver/pass_coordinates.h"
#include "driver/pass_templates.h"
#include "geometry/section_records.h"
#include "graphics/video_adapter.h"
#include "output/program_output.h"
#include "plot/graphics_mode.h"
#include "plot/section_plot.h"
#include "report/scale_dialogue.h"

namespace driver {

struct Session {
  output::ProgramOutput output;
  display::Display display;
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
  // Section passes run so far: the number of the pass's coordinate file. The snapshots of
  // --save-screens count the same passes (one picture at each pass's wait).
  int sectionPasses = 0;
  PassCoordinates coordinates;
  PassTemplates templates;
};

// Binds the session's screen to plain streams (no terminal: text only, no control sequences)
// and its error reports to errors. Input is bound separately.
void bindSessionToStreams(Session& session, std::ostream& out, std::ostream& errors);

// The same on file descriptors, as the program runs: standard output on outputFd, standard
// error on errorFd, each write checked (output::bindDescriptors).
void bindSessionToDescriptors(Session& session, int outputFd, int errorFd);

}  // namespace driver
