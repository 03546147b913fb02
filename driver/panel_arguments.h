// What the wing panel's verbs (zephra ribs, zephra foam) share on their command lines: the
// panel's options, read into the geometry's request (wing::PanelRequest) with the cut's kerf,
// --points, -o and --help, and the help's lines on the panel. Every length takes mm, cm or in,
// a bare number is millimetres; only a value's form is read here, and what it may be (a chord
// above 0, a kerf not negative, a twist axis inside the chord) is the geometry's to say, in
// its own words naming the option.
//
// A verb's arguments record holds `cut` (the geometry's request, with `panel`, `kerf` and
// `points`), `given`, `outputFile` and `help`; its option table joins kPanelRows<Arguments>
// with rows of its own.
#pragma once

#include <array>
#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "driver/argument_values.h"
#include "driver/option_reader.h"
#include "units/length.h"
#include "wing/panel.h"

namespace driver {

// The options whose value has no default, one bit each in an arguments record's `given`.
enum GivenOption : unsigned {
  kRootChordGiven = 1U << 0U,
  kTipChordGiven = 1U << 1U,
  kSpanGiven = 1U << 2U,
  kRibsGiven = 1U << 3U,
};

// An option that must be given: its bit, and the line that says so.
struct RequiredOption {
  unsigned bit = 0;
  std::string_view missing;  // "--span is needed: the panel's length, root to tip"
};

// The panel's required lengths, for any verb.
inline constexpr std::array kPanelRequired{
    RequiredOption{kRootChordGiven, "--root-chord is needed: the root's chord (250mm, 10in)"},
    RequiredOption{kTipChordGiven, "--tip-chord is needed: the tip's chord (150mm, 6in)"},
    RequiredOption{kSpanGiven, "--span is needed: the panel's length from root to tip"},
};

// Whether every option of required is in given; else why holds the first one's line.
bool checkGiven(unsigned given, std::span<const RequiredOption> required, std::string& why);

// Whether the panel's two sections and its required lengths were given; else why holds the
// line naming the first missing ("--root is needed: the root's section").
bool checkPanelGiven(const wing::PanelRequest& panel, unsigned given, std::string& why);

// Reads value as a length for option, a sign and 0 allowed. Returns false with why ("--sweep
// 2ft: not a length (a number, which may end in mm, cm or in; a bare number is mm)").
bool readLengthValue(std::string_view option, std::string_view value, units::Length& length,
                     std::string& why);

// Reads value as a real number for option. Returns false with why ("--washout x: not a
// number (what)").
bool readRealValue(std::string_view option, std::string_view value, std::string_view what,
                   double& number, std::string& why);

// Reads value as a whole number for option. Returns false with why ("--ribs x: not a whole
// number").
bool readIntegerValue(std::string_view option, std::string_view value, int& number,
                      std::string& why);

// What "--root-chord needs ..." says.
inline constexpr std::string_view kSectionValue = "a section: a designation or a coordinate file";
inline constexpr std::string_view kLengthValue = "a length";

// The help's entries for the panel's options, from --root to --twist-axis.
extern const std::string_view kPanelHelp;

template <typename Arguments>
bool takeRoot(std::string_view value, Arguments& arguments, std::string& /*why*/) {
  arguments.cut.panel.root = std::string(value);
  return true;
}

template <typename Arguments>
bool takeTip(std::string_view value, Arguments& arguments, std::string& /*why*/) {
  arguments.cut.panel.tip = std::string(value);
  return true;
}

template <typename Arguments>
bool takeRootChord(std::string_view value, Arguments& arguments, std::string& why) {
  arguments.given |= kRootChordGiven;
  return readLengthValue("--root-chord", value, arguments.cut.panel.rootChord, why);
}

template <typename Arguments>
bool takeTipChord(std::string_view value, Arguments& arguments, std::string& why) {
  arguments.given |= kTipChordGiven;
  return readLengthValue("--tip-chord", value, arguments.cut.panel.tipChord, why);
}

template <typename Arguments>
bool takeSpan(std::string_view value, Arguments& arguments, std::string& why) {
  arguments.given |= kSpanGiven;
  return readLengthValue("--span", value, arguments.cut.panel.span, why);
}

template <typename Arguments>
bool takeSweep(std::string_view value, Arguments& arguments, std::string& why) {
  return readLengthValue("--sweep", value, arguments.cut.panel.sweep, why);
}

template <typename Arguments>
bool takeWashout(std::string_view value, Arguments& arguments, std::string& why) {
  return readRealValue("--washout", value, "degrees, the tip nose down",
                       arguments.cut.panel.washout, why);
}

template <typename Arguments>
bool takeTwistAxis(std::string_view value, Arguments& arguments, std::string& why) {
  return readRealValue("--twist-axis", value, "a fraction of the chord",
                       arguments.cut.panel.twistAxis, why);
}

template <typename Arguments>
bool takeKerf(std::string_view value, Arguments& arguments, std::string& why) {
  return readLengthValue("--kerf", value, arguments.cut.kerf, why);
}

template <typename Arguments>
bool takeCutPoints(std::string_view value, Arguments& arguments, std::string& why) {
  int points = 0;
  if (!readIntegerValue("--points", value, points, why)) return false;
  arguments.cut.points = points;
  return true;
}

// The rows every panel verb has; the verb joins its own to them (joinRows).
template <typename Arguments>
inline const std::array<OptionRow<Arguments>, 12> kPanelRows{{
    {{"root", 0, kSectionValue}, takeRoot<Arguments>},
    {{"tip", 0, kSectionValue}, takeTip<Arguments>},
    {{"root-chord", 0, kLengthValue}, takeRootChord<Arguments>},
    {{"tip-chord", 0, kLengthValue}, takeTipChord<Arguments>},
    {{"span", 0, kLengthValue}, takeSpan<Arguments>},
    {{"sweep", 0, kLengthValue}, takeSweep<Arguments>},
    {{"washout", 0, "an angle in degrees"}, takeWashout<Arguments>},
    {{"twist-axis", 0, "a fraction of the chord"}, takeTwistAxis<Arguments>},
    {{"kerf", 0, kLengthValue}, takeKerf<Arguments>},
    {{"points", 0, "a number"}, takeCutPoints<Arguments>},
    {{"output", 'o', "a file name"}, keepValue<&Arguments::outputFile>},
    {{"help", 'h', kNoValue}, setFlag<&Arguments::help>},
}};

}  // namespace driver
