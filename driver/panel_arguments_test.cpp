#include "driver/panel_arguments.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "driver/foam_command.h"
#include "driver/ribs_command.h"

namespace driver {
namespace {

// The numbers a command line's options take: a sign allowed, the whole text a number.
TEST(ArgumentValues, ReadsRealsAndWholeNumbers) {
  const struct {
    const char* text;
    double value;
  } reals[] = {{"3", 3.0}, {"-2.5", -2.5}, {"+0.25", 0.25}, {"1e-3", 0.001}, {"0", 0.0}};
  for (const auto& c : reals) {
    SCOPED_TRACE(c.text);
    double value = 7.0;
    ASSERT_TRUE(readReal(c.text, value));
    EXPECT_EQ(value, c.value);
  }
  for (const char* text :
       {"", "+", "-", "++1", "+-1", " 1", "1 ", "1x", "inf", "nan", "1e999", "0x10", "1,5"}) {
    SCOPED_TRACE(text);
    double value = 7.0;
    EXPECT_FALSE(readReal(text, value));
    EXPECT_EQ(value, 7.0);
  }
  int whole = 0;
  EXPECT_TRUE(readInteger("2147483647", whole));
  EXPECT_EQ(whole, 2147483647);
  EXPECT_TRUE(readInteger("-2147483648", whole));
  EXPECT_EQ(whole, -2147483648);
  for (const char* text : {"2147483648", "-2147483649", "1.0", "", "+3", "3 "}) {
    SCOPED_TRACE(text);
    whole = 7;
    EXPECT_FALSE(readInteger(text, whole));
    EXPECT_EQ(whole, 7);
  }
  EXPECT_TRUE(readWhole("10000", 3, 10000, whole));
  EXPECT_FALSE(readWhole("10001", 3, 10000, whole));
  EXPECT_FALSE(readWhole("-5", -10, 10, whole));  // digits alone
}

// The panel's options reach the geometry's request as typed, the lengths with their units,
// signs and 0 left for the geometry to judge; the verbs' own rows beside them.
TEST(PanelArguments, FillTheRequestOfEitherVerb) {
  const std::vector<const char*> ribs{"ribs",
                                      "--root",
                                      "2415",
                                      "--tip",
                                      "naca 2409",
                                      "--root-chord",
                                      "10in",
                                      "--tip-chord",
                                      "15cm",
                                      "--span",
                                      "600",
                                      "--sweep",
                                      "-20mm",
                                      "--washout",
                                      "-1.5",
                                      "--twist-axis",
                                      "0.3",
                                      "--kerf",
                                      "0",
                                      "--ribs",
                                      "7",
                                      "--spar",
                                      "0.3,6mm,4mm",
                                      "--spar",
                                      "0.6,5,3,bottom",
                                      "-o",
                                      "Ribs.DXF"};
  RibsArguments request;
  std::string message;
  ASSERT_TRUE(parseRibsArguments(ribs, request, message)) << message;
  EXPECT_EQ(request.cut.panel.root, "2415");
  EXPECT_EQ(request.cut.panel.tip, "naca 2409");
  EXPECT_EQ(request.cut.panel.rootChord.value, 10.0);
  EXPECT_EQ(request.cut.panel.rootChord.unit, units::Unit::kInch);
  EXPECT_EQ(request.cut.panel.tipChord.unit, units::Unit::kCentimetre);
  EXPECT_EQ(request.cut.panel.span.unit, units::Unit::kNone);
  EXPECT_EQ(request.cut.panel.sweep.value, -20.0);
  EXPECT_EQ(request.cut.panel.washout, -1.5);
  EXPECT_EQ(request.cut.panel.twistAxis, 0.3);
  EXPECT_EQ(request.cut.kerf.value, 0.0);
  EXPECT_EQ(request.cut.ribs, 7);
  ASSERT_EQ(request.cut.spars.size(), 2U);  // repeated, in order
  EXPECT_EQ(request.cut.spars[1].side, ribs::SparSide::kBottom);
  EXPECT_EQ(request.format, templates::TemplateFormat::kDxf);  // the extension in any case

  const std::vector<const char*> foam{
      "foam",        "--root",    "2415",   "--tip", "2409",        "--root-chord", "250",
      "--tip-chord", "150",       "--span", "600",   "--tower-gap", "4in",          "--feed",
      "350",         "--lead-in", "12mm",   "-o",    "core.svg"};
  FoamArguments core;
  ASSERT_TRUE(parseFoamArguments(foam, core, message)) << message;
  EXPECT_EQ(core.cut.towerGap.unit, units::Unit::kInch);
  EXPECT_EQ(core.cut.feed, 350.0);
  EXPECT_EQ(core.cut.leadIn.value, 12.0);
  EXPECT_EQ(core.kind, FoamOutput::kSvgPreview);
}

// An option the panel needs and was not given is named before anything is built; so is a
// length that is no length, with the unit table's suffixes.
TEST(PanelArguments, NamesWhatIsMissingOrUnreadable) {
  const struct {
    std::vector<const char*> arguments;
    const char* first;
  } cases[] = {
      {{"ribs", "--tip", "2409", "--root-chord", "1", "--tip-chord", "1", "--span", "1", "--ribs",
        "2", "-o", "r.pdf"},
       "zephra: ribs: --root is needed: the root's section"},
      {{"ribs", "--root", "2415", "--tip", "2409", "--tip-chord", "1", "--span", "1", "--ribs", "2",
        "-o", "r.pdf"},
       "zephra: ribs: --root-chord is needed: the root's chord (250mm, 10in)"},
      {{"ribs", "--root", "2415", "--tip", "2409", "--root-chord", "1", "--tip-chord", "1",
        "--span", "1", "-o", "r.pdf"},
       "zephra: ribs: --ribs is needed: how many ribs, root and tip included"},
      {{"foam", "--root", "2415", "--tip", "2409", "--root-chord", "1", "--tip-chord", "1", "-o",
        "c.gcode"},
       "zephra: foam: --span is needed: the panel's length from root to tip"},
      {{"foam", "--span", "2ft"},
       "zephra: foam: --span 2ft: not a length (a number, which may end in mm, cm or in; a "
       "bare number is mm)"},
      {{"foam", "--t", "1"},
       "zephra: foam: ambiguous option '--t': --tip, --tip-chord, --twist-axis, --tower-gap"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.first);
    std::string message;
    bool read = false;
    if (std::string_view(c.arguments[0]) == "ribs") {
      RibsArguments request;
      read = parseRibsArguments(c.arguments, request, message);
    } else {
      FoamArguments request;
      read = parseFoamArguments(c.arguments, request, message);
    }
    EXPECT_FALSE(read);
    EXPECT_EQ(message.substr(0, message.find('\n')), c.first);
  }
}

}  // namespace
}  // namespace driver
