#include "driver/dialogue.h"

#include "console/free_form_read.h"
#include "console/program_end.h"
#include "console/record_output.h"
#include "driver/introduction.h"
#include "driver/pass_saver.h"
#include "driver/section_computation.h"
#include "geometry/leading_edge_circle.h"
#include "output/exit_status.h"
#include "plot/graphics_mode.h"
#include "plot/section_plot.h"

namespace driver {
namespace {

constexpr std::int32_t kFirstOutOfRange = 10000;

// The designation question; returns false when the designation is out of range, after
// writing the two range messages.
bool askDesignation(Session& session) {
  console::ConsoleChannel& channel = session.console;
  console::writeTextLine(channel, " ");
  console::writeTextLine(channel, "WHAT IS THE NACA 4-DIGIT AIRFOIL SECTION NUMBER?");
  console::writeEmptyLine(channel);
  console::readInteger(channel, session.designation);
  console::writeIntegerLine(channel, session.designation);
  if (session.designation < kFirstOutOfRange) return true;
  console::writeTextLine(channel, "THIS PROGRAM CAN ONLY WORK WITH A NACA 4-DIGIT AIRFOIL SECTION");
  console::writeTextLine(channel, "  NACA NUMBER OUT OF RANGE");
  return false;
}

bool askContinue(Session& session) {
  console::writeTextLine(session.console, " DO YOU WANT TO CONTINUE? 1) YES 2) NO");
  console::readInteger(session.console, session.continueAnswer);
  return session.continueAnswer == 1;
}

bool askSameDesignation(Session& session) {
  console::writeTextLine(session.console, "DO YOU WANT TO USE THEN SAME NACA 4 DIGIT NUMBER?");
  console::writeTextLine(session.console, "1) YES 2) NO");
  console::readInteger(session.console, session.sameAnswer);
  return session.sameAnswer == 1;
}

}  // namespace

void drawSectionPass(Session& session) {
  plot::enterGraphicsMode(session.adapter, session.console, session.frame);
  computeSection(session.designation, session.parameters, session.tables, session.surface,
                 session.console, session.scale);
  plot::writePlotTitle(session.console, session.parameters);
  plot::drawPlotFrame(session.adapter, session.frame);
  plot::buildPlotArray(session.tables, session.parameters.leadingEdgeRadius, session.plotArray);
  plot::plotSectionRows(session.adapter, session.frame, session.tables.station, session.plotArray);
  geometry::leadingEdgeCentre(session.parameters.leadingEdgeRadius,
                              session.parameters.leadingEdgeSlope, session.centre);
  geometry::leadingEdgeCircle(session.parameters.leadingEdgeRadius, session.centre, session.tables);
  plot::plotLeadingEdgeCircle(session.adapter, session.frame, session.tables);
}

void runSectionPass(Session& session) {
  drawSectionPass(session);
  const display::ScreenImage shown = plot::finishPlot(session.adapter, session.console);
  savePass(session.saver, session.designation, session.scale, shown, session.output);
  plot::leaveGraphicsMode(session.adapter, session.console);
}

void runDialogue(Session& session) {
  console::clearScreen(session.console);
  showIntroduction(session.console);
  console::clearScreen(session.console);
  bool closing = false;
  while (!closing) {
    if (!askDesignation(session)) break;
    do {
      runSectionPass(session);
      closing = !askContinue(session);
    } while (!closing && askSameDesignation(session));
  }
  showIntroduction(session.console);
  console::endProgram(session.console, output::kStatusNormal);
}

}  // namespace driver
