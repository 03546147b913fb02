// The designation sweep: every designation that the dialogue lets through to a section pass,
// -99 to 9999 (10000 and above take the out-of-range end instead), runs through whole section
// passes in-process, unscaled and scaled with chords 1, 150.5 and 1000, one run's session per
// test so that every pass starts from what the one before left. For every pass the printed
// report and table and the framebuffer are checked against what must hold for any section.
// The sweep is split by thousands and by scale so that ctest can run the parts side by side.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <ostream>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

#include "console/console_channel.h"
#include "driver/dialogue.h"
#include "driver/session.h"
#include "graphics/video_adapter.h"

namespace {

// --- The run ------------------------------------------------------------------------------

struct Scaling {
  const char* name;
  const char* answers;  // the scale question, the chord question, the wait after the plot
  double chord;         // 0: not scaled
};

constexpr Scaling kScalings[] = {
    {"Unscaled", "2\n\n", 0.0},
    {"Chord1", "1\n1\n\n", 1.0},
    {"Chord150_5", "1\n150.5\n\n", 150.5},
    {"Chord1000", "1\n1000\n\n", 1000.0},
};

// The session of the run, bound to memory: large (it holds the framebuffer), so kept static.
driver::Session session;
std::ostringstream screen;
std::ostringstream errors;

void startRun() {
  session = driver::Session{};
  driver::bindSessionToStreams(session, screen, errors);
}

// One section pass with the designation; returns what it showed on standard output.
std::string runPass(std::int32_t designation, const Scaling& scaling) {
  screen.str("");
  console::bindInputMemory(session.console, scaling.answers);
  session.designation = designation;
  driver::runSectionPass(session);
  return screen.str();
}

std::vector<std::string_view> splitRecords(std::string_view output) {
  std::vector<std::string_view> lines;
  std::size_t start = 0;
  for (;;) {
    const std::size_t end = output.find("\r\n", start);
    if (end == std::string_view::npos) {
      lines.push_back(output.substr(start));
      return lines;
    }
    lines.push_back(output.substr(start, end - start));
    start = end + 2;
  }
}

// --- Fields -------------------------------------------------------------------------------

// The screen columns (0-based) of one fixed(w.d) field on a line.
struct FieldPlace {
  std::size_t column;
  std::size_t width;
  int decimals;
};

// A field shows a number: blanks, an optional minus, digits, the point, exactly d decimals,
// and no zero in front of the point but the one of "0.".
bool isNumberText(std::string_view text, int decimals) {
  std::size_t at = text.find_first_not_of(' ');
  if (at == std::string_view::npos) return false;
  if (text[at] == '-') ++at;
  const std::size_t point = text.find('.', at);
  if (point == std::string_view::npos ||
      text.size() - point - 1 != static_cast<std::size_t>(decimals)) {
    return false;
  }
  if (text[at] == '0' && !(decimals == 0 && point == at + 1)) return false;
  const auto isDigit = [](char c) { return c >= '0' && c <= '9'; };
  return std::all_of(text.begin() + static_cast<std::ptrdiff_t>(at),
                     text.begin() + static_cast<std::ptrdiff_t>(point), isDigit) &&
         std::all_of(text.begin() + static_cast<std::ptrdiff_t>(point) + 1, text.end(), isDigit) &&
         (point > at || decimals > 0);
}

bool isAsterisks(std::string_view text) {
  return !text.empty() && text.find_first_not_of('*') == std::string_view::npos;
}

// How many columns a value needs with d decimals: no zero before the point, a minus sign.
std::size_t columnsNeeded(double value, int decimals) {
  char text[64];
  const int length = std::snprintf(text, sizeof text, "%.*f", decimals, std::fabs(value));
  const bool leadingZero = decimals > 0 && text[0] == '0';
  return static_cast<std::size_t>(length) - (leadingZero ? 1 : 0) + (value < 0.0 ? 1 : 0) +
         (decimals == 0 ? 1 : 0);
}

// The field holds a number within half a unit of its last decimal of the expected value (and
// a little more for the single-precision rounding on the way), or asterisks when the
// expected value cannot fit.
void expectField(std::string_view line, const FieldPlace& place, double expected,
                 const char* what) {
  SCOPED_TRACE(what);
  ASSERT_GE(line.size(), place.column + place.width) << "line: [" << line << "]";
  const std::string_view text = line.substr(place.column, place.width);
  const double half = 0.5 * std::pow(10.0, -place.decimals);
  const double slack = half * 1e-3 + std::fabs(expected) * 2e-6;
  if (isAsterisks(text)) {
    EXPECT_TRUE(columnsNeeded(expected + half + slack, place.decimals) > place.width ||
                columnsNeeded(expected - half - slack, place.decimals) > place.width)
        << "[" << text << "] for " << expected;
    return;
  }
  ASSERT_TRUE(isNumberText(text, place.decimals)) << "[" << text << "]";
  const double shown = std::strtod(std::string(text).c_str(), nullptr);
  EXPECT_LE(std::fabs(shown - expected), half + slack) << "[" << text << "] for " << expected;
}

// --- What one pass must show ---------------------------------------------------------------

constexpr std::string_view kTitleStart =
    " THIS IS A FULL SCREEN PLOT NACA 4-DIGIT AIRFOIL SECTION     ";
constexpr int kTitleLines = 3;
constexpr std::size_t kRowLength = 76;  // station 55-59, upper 61-67, lower 69-75
constexpr FieldPlace kPercentValue{37, 4, 0};
constexpr FieldPlace kRadiusValue{38, 6, 3};
constexpr FieldPlace kSlopeValue{39, 6, 4};

// The plot title's digits: each of the four a digit shows itself, any other value '*'. A
// negative designation has the negated digits of its magnitude, so only its zeros show.
std::string titleDigits(std::int32_t designation) {
  char digits[16];
  std::snprintf(digits, sizeof digits, "%04d", designation < 0 ? -designation : designation);
  std::string shown(digits);
  if (designation < 0) {
    for (char& c : shown) c = c == '0' ? '0' : '*';
  }
  return shown;
}

void expectTitle(const std::vector<std::string_view>& lines, std::size_t first,
                 std::int32_t designation) {
  ASSERT_EQ(lines.size(), first + kTitleLines + 1);
  EXPECT_EQ(lines[first], std::string(kTitleStart) + titleDigits(designation));
  EXPECT_EQ(lines[first + 1], " PROGRAM ZEPHRA Version 2.0");
  EXPECT_EQ(lines[first + 2], "WARNING COMPUTER SCREEN MAY DISTORT SHAPE.");
  EXPECT_EQ(lines[first + 3], "");  // the line end that the wait owes, then nothing
}

// The expected printed values come from the designation's decimal digits: M, P and the two
// thickness digits T, the leading-edge radius 110.19 (T/100)^2 and the slope M/(50p) - 0.005
// (0 when p = 0).
void expectParameterLines(const std::vector<std::string_view>& lines, std::size_t first,
                          std::int32_t designation) {
  const int m = designation / 1000;
  const int p = designation / 100 % 10;
  const int t = designation % 100;
  EXPECT_EQ(lines[first], " ");
  EXPECT_EQ(lines[first + 1].substr(0, 36), std::string(20, ' ') + "MAXIMUM CAMBER =");
  expectField(lines[first + 1], kPercentValue, m, "maximum camber");
  expectField(lines[first + 2], kPercentValue, p * 10, "position of maximum camber");
  expectField(lines[first + 3], kPercentValue, t, "thickness");
  const double radius = 110.19 * (t / 100.0) * (t / 100.0);
  expectField(lines[first + 4], kRadiusValue, radius, "leading-edge radius");
  const double slope = p > 0 ? m / (50.0 * (p / 10.0)) - 0.005 : 0.0;
  expectField(lines[first + 5], kSlopeValue, slope, "slope of the leading edge");
}

// Rows for k = 50, 100, ...: the station k/1000 of the chord (in percent, or times the chord),
// the upper and lower ordinates of the section's tables at k (percent, or times chord/100).
void expectRows(const std::vector<std::string_view>& lines, std::size_t first, int rows,
                const Scaling& scaling) {
  const bool scaled = scaling.chord != 0.0;
  const int stationDecimals = scaled && scaling.chord >= 100.0 ? 1 : 2;
  const double factor = scaled ? scaling.chord / 100.0 : 1.0;
  for (int row = 0; row < rows; ++row) {
    const int k = 50 * (row + 1);
    SCOPED_TRACE("station " + std::to_string(k));
    const std::string_view line = lines[first + static_cast<std::size_t>(row)];
    ASSERT_EQ(line.size(), kRowLength) << "[" << line << "]";
    EXPECT_EQ(line.substr(0, 55), std::string(55, ' '));
    EXPECT_EQ(line[60], ' ');
    EXPECT_EQ(line[68], ' ');
    expectField(line, {55, 5, stationDecimals}, k / 10.0 * factor, "station");
    expectField(line, {61, 7, 3}, session.tables.upper[k] * factor, "upper");
    expectField(line, {69, 7, 3}, session.tables.lower[k] * factor, "lower");
  }
}

// The trailing edge: the mean line ends on the chord, and the section keeps the half
// thickness 5 T 0.0021 there, set off perpendicular to the mean line, whose slope at the last
// station is the difference over the last step of 0.1 percent of chord.
void expectTrailingEdge(std::int32_t designation) {
  const geometry::SectionTables& tables = session.tables;
  EXPECT_EQ(tables.camber[1000], 0.0f);
  const double halfThickness = 5.0 * (designation % 100) * 0.0021;
  const double upper = tables.upper[1000];
  const double lower = tables.lower[1000];
  if (designation / 1000 == 0) {  // no camber: symmetric about the chord
    EXPECT_NEAR(upper, halfThickness, 1e-6 * halfThickness);
    EXPECT_NEAR(lower, -halfThickness, 1e-6 * halfThickness);
    return;
  }
  const double slope = (static_cast<double>(tables.camber[1000]) - tables.camber[999]) / 0.1;
  const double cosine = 1.0 / std::sqrt(1.0 + slope * slope);
  EXPECT_NEAR((upper - lower) / 2.0 / cosine, halfThickness, 1e-5 * halfThickness + 1e-7);
}

// --- The framebuffer --------------------------------------------------------------------------

// The VGA's plot mode: 640 x 480, both extents 479, the chord line at view origin y 240.
constexpr int kWidth = 640;
constexpr int kHeight = 480;
constexpr int kExtent = 479;
constexpr int kChordY = 240;
// No text reaches below row 28 or right of column 77 of the 8 x 16 cells of an unscaled pass.
constexpr int kTextBottom = 28 * 16;
constexpr int kTextRight = 78 * 8;

int lit(int x, int y) {
  return session.adapter.pixels[static_cast<std::size_t>(y * kWidth + x)] != 0 ? 1 : 0;
}

// Percent of chord to the screen as the plot maps it: per mille truncated toward zero, then
// times the single-precision factor 479/1000 plus one half, truncated; y is upward.
int screenOf(double percent) {
  const double world = std::trunc(10.0 * percent);
  return static_cast<int>(
      std::trunc(world * static_cast<double>(static_cast<float>(kExtent / 1000.0)) + 0.5));
}

struct Point {
  int x;
  int y;
};

// The frame's outline, the chord line and every plotted point of the section and its circle
// that lands on the screen: as a list, and marked in an image of the screen.
struct ExpectedPixels {
  std::vector<Point> points;
  std::vector<std::uint8_t> image = std::vector<std::uint8_t>(kWidth * kHeight, 0);
};

void mark(ExpectedPixels& expected, Point point) {
  if (point.x < 0 || point.x >= kWidth || point.y < 0 || point.y >= kHeight) return;
  expected.points.push_back(point);
  expected.image[static_cast<std::size_t>(point.y * kWidth + point.x)] = 1;
}

void plotted(ExpectedPixels& expected, double x, double y) {
  mark(expected, {screenOf(x), kChordY - screenOf(y)});
}

void findExpectedPixels(ExpectedPixels& expected) {
  expected.points.clear();
  std::fill(expected.image.begin(), expected.image.end(), std::uint8_t{0});
  for (int i = 0; i <= kExtent; ++i) {
    mark(expected, {i, 0});
    mark(expected, {i, kExtent});
    mark(expected, {0, i});
    mark(expected, {kExtent, i});
    mark(expected, {i, kChordY});
  }
  const geometry::SectionTables& tables = session.tables;
  for (int i = 1; i <= geometry::kStationCount; ++i) {
    plotted(expected, tables.station[i], session.plotArray[i].upper);
    plotted(expected, tables.station[i], session.plotArray[i].lower);
    plotted(expected, tables.station[i], session.plotArray[i].camber);
    plotted(expected, tables.circleX[i], tables.circleUpper[i]);
    plotted(expected, tables.circleX[i], tables.circleLower[i]);
  }
}

// After the pass the text mode shows no pixels and keeps what the plot drew. Nothing lies
// beyond the mode's screen in the framebuffer, every expected pixel is lit, and where no text
// can stand the lit pixels are exactly the expected ones.
void expectFramebuffer(bool compareWithPlot) {
  const graphics::VideoAdapter& adapter = session.adapter;
  const auto used = adapter.pixels.begin() + kWidth * kHeight;
  EXPECT_TRUE(std::all_of(used, adapter.pixels.end(), [](std::uint8_t p) { return p == 0; }))
      << "pixels beyond the 640 x 480 screen";
  EXPECT_EQ(lit(0, 0), 1) << "the frame's corner: the framebuffer no longer holds the plot";
  if (!compareWithPlot) return;
  static ExpectedPixels expected;
  findExpectedPixels(expected);
  int missing = 0;
  for (const Point& point : expected.points) missing += 1 - lit(point.x, point.y);
  EXPECT_EQ(missing, 0) << "plotted pixels not lit";
  int unexpected = 0;
  for (int y = 0; y < kHeight; ++y) {
    for (int x = y >= kTextBottom ? 0 : kTextRight; x < kWidth; ++x) {
      if (expected.image[static_cast<std::size_t>(y * kWidth + x)] == 0) unexpected += lit(x, y);
    }
  }
  EXPECT_EQ(unexpected, 0) << "pixels lit away from the text and the plot";
}

// --- The sweep ----------------------------------------------------------------------------

bool isRefused(std::int32_t designation) { return designation <= 0 || designation % 100 == 0; }

void checkPass(std::int32_t designation, const Scaling& scaling, std::string_view output) {
  const std::vector<std::string_view> lines = splitRecords(output);
  const bool scaled = scaling.chord != 0.0;
  ASSERT_GE(lines.size(), 2u);
  EXPECT_EQ(lines[0], "DO YOU WANT TO SCALE THE AIRFOIL 1)YES 2)NO");
  std::size_t at = 1;
  if (scaled) {
    EXPECT_EQ(lines[at], "WHAT IS THE CHORD OF THE AIRFOIL (IN)?");
    ++at;
  }
  if (isRefused(designation)) {
    ASSERT_GE(lines.size(), at + 2);
    EXPECT_EQ(lines[at], "NACA NUMBER OUT OF RANGE");
    EXPECT_EQ(lines[at + 1], "YOU CAN NOT HAVE A ZERO THICKNESS!!");
    expectTitle(lines, at + 2, designation);
    expectFramebuffer(false);
    return;
  }
  const int rows = scaled ? 20 : 19;
  const std::size_t heading = scaled ? 1 : 0;
  ASSERT_EQ(lines.size(), at + 6 + heading + static_cast<std::size_t>(rows) + kTitleLines + 1)
      << output;
  expectParameterLines(lines, at, designation);
  const std::string_view slopeLine = lines[at + 5];
  if (scaled) {
    EXPECT_EQ(slopeLine.size(), 45u);
    EXPECT_EQ(lines[at + 6], std::string(57, ' ') + "X  Yupper   Ylower");
  } else {
    EXPECT_EQ(slopeLine.substr(45), std::string(10, ' ') + "Xchord  Yupper  Ylower");
  }
  expectRows(lines, at + 6 + heading, rows, scaling);
  expectTitle(lines, at + 6 + heading + static_cast<std::size_t>(rows), designation);
  expectTrailingEdge(designation);
  // A scaled pass fills all 30 text rows, and the wait's line end scrolls the screen.
  expectFramebuffer(!scaled);
}

struct SweepPart {
  std::int32_t first;
  std::int32_t last;
  Scaling scaling;
};

void PrintTo(const SweepPart& part, std::ostream* out) {
  *out << part.scaling.name << ", designations " << part.first << " to " << part.last;
}

class DesignationSweep : public testing::TestWithParam<SweepPart> {};

TEST_P(DesignationSweep, EveryPassShowsAWholeReportTableAndPlot) {
  const SweepPart& part = GetParam();
  startRun();
  for (std::int32_t designation = part.first; designation <= part.last; ++designation) {
    const std::string output = runPass(designation, part.scaling);
    SCOPED_TRACE("designation " + std::to_string(designation));
    checkPass(designation, part.scaling, output);
    ASSERT_EQ(errors.str(), "");
    if (HasFailure()) break;  // one designation's report is enough to look at
  }
}

std::vector<SweepPart> sweepParts() {
  std::vector<SweepPart> parts;
  for (const Scaling& scaling : kScalings) {
    parts.push_back({-99, 999, scaling});
    for (std::int32_t thousand = 1000; thousand < 10000; thousand += 1000) {
      parts.push_back({thousand, thousand + 999, scaling});
    }
  }
  return parts;
}

std::string partName(const testing::TestParamInfo<SweepPart>& info) {
  const SweepPart& part = info.param;
  const std::string first =
      part.first < 0 ? "Minus" + std::to_string(-part.first) : std::to_string(part.first);
  return std::string(part.scaling.name) + "_" + first + "To" + std::to_string(part.last);
}

INSTANTIATE_TEST_SUITE_P(Designations, DesignationSweep, testing::ValuesIn(sweepParts()), partName);

}  // namespace
