#include "driver/session.h"

namespace driver {

namespace {

void bindScreen(Session& session) {
  display::bindDisplay(session.display, session.output);
  graphics::bindDisplay(session.adapter, session.display);
  console::bindConsole(session.console, session.adapter, session.output);
}

}  // namespace

void bindSessionToStreams(Session& session, std::ostream& out, std::ostream& errors) {
  output::bindStreams(session.output, out, errors);
  bindScreen(session);
}

void bindSessionToDescriptors(Session& session, int outputFd, int errorFd) {
  output::bindDescriptors(session.output, outputFd, errorFd);
  bindScreen(session);
}

}  // namespace driver
