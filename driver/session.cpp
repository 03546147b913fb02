#include "driver/session.h"

namespace driver {

void bindSessionToStreams(Session& session, std::ostream& out, std::ostream& errors) {
  display::bindStreams(session.display, out, errors);
  graphics::bindDisplay(session.adapter, session.display);
  console::bindConsole(session.console, session.adapter);
}

void bindSessionToDescriptors(Session& session, int outputFd, int errorFd) {
  display::bindDescriptors(session.display, outputFd, errorFd);
  graphics::bindDisplay(session.adapter, session.display);
  console::bindConsole(session.console, session.adapter);
}

}  // namespace driver
