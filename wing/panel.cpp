#include "wing/panel.h"

#include <cmath>

#include "wing/request_checks.h"

namespace wing {
namespace {

bool positiveLength(const units::Length& length, const char* option, double& millimetres,
                    std::string& message) {
  millimetres = units::inMillimetres(length);
  if (!(std::isfinite(millimetres) && millimetres > 0.0)) {
    message = std::string(option) + " " + lengthText(length) + ": must be above 0";
    return false;
  }
  return checkLargest(length, millimetres, option, message);
}

bool readSource(const std::string& text, const char* option, SectionSource& source,
                std::string& message) {
  if (text.empty()) {
    message = std::string(option) + " needs a designation or a coordinate file";
    return false;
  }
  if (resolveSection(text, source, message)) return true;
  message = std::string(option) + ": " + message;
  return false;
}

}  // namespace

bool resolvePanel(const PanelRequest& request, Panel& panel, std::string& message) {
  if (!positiveLength(request.rootChord, "--root-chord", panel.rootChord, message) ||
      !positiveLength(request.tipChord, "--tip-chord", panel.tipChord, message) ||
      !positiveLength(request.span, "--span", panel.span, message)) {
    return false;
  }
  panel.sweep = units::inMillimetres(request.sweep);
  if (!std::isfinite(panel.sweep)) {
    message = "--sweep must be a finite length";
    return false;
  }
  if (!checkLargest(request.sweep, panel.sweep, "--sweep", message)) return false;
  if (!std::isfinite(request.washout)) {
    message = "--washout must be a finite angle in degrees";
    return false;
  }
  // Past 45 degrees a rib would stand more across the airflow than along it: a slip of the
  // keyboard, not a wing.
  if (std::fabs(request.washout) > kLargestWashout) {
    message = "--washout " + units::formatLength({request.washout, units::Unit::kNone}) +
              ": must be from -45 to 45 degrees";
    return false;
  }
  panel.washout = request.washout;
  if (!(request.twistAxis >= 0.0 && request.twistAxis <= 1.0)) {
    message = "--twist-axis " + units::formatLength({request.twistAxis, units::Unit::kNone}) +
              ": must be a chord fraction from 0 to 1";
    return false;
  }
  panel.twistAxis = request.twistAxis;
  return readSource(request.root, "--root", panel.root, message) &&
         readSource(request.tip, "--tip", panel.tip, message);
}

PanelStation panelStation(const Panel& panel, double s) {
  return {s, panel.rootChord + (panel.tipChord - panel.rootChord) * s, panel.sweep * s,
          panel.washout * s};
}

std::string sweepAndWashout(const PanelRequest& request, const Panel& panel) {
  std::string words;
  if (panel.sweep != 0.0) words += ", sweep " + lengthText(request.sweep);
  if (panel.washout != 0.0) {
    words += ", washout " + units::formatLength({panel.washout, units::Unit::kNone}) +
             " deg about " + units::formatLength({100.0 * panel.twistAxis, units::Unit::kNone}) +
             " % of the chord";
  }
  return words;
}

}  // namespace wing
