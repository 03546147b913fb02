#include "driver/session.h"

namespace driver {

namespace {

void bindScreen(Session& session) {
  screen::bindScreen(session.screen, session.output.standardOutput);
  graphics::bindScreen(session.adapter, session.screen);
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
