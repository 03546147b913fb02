#include "coordinates/coordinate_text.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <charconv>
#include <clocale>
#include <cmath>
#include <cstdlib>
#include <random>
#include <string>

namespace coordinates {
namespace {

std::string formatted(double value) {
  std::string text;
  appendCoordinate(value, text);
  return text;
}

// The standard library's own six-decimal conversion, the reference for every value.
std::string libraryFixed(double value) {
  std::array<char, 400> buffer{};
  const auto end = std::to_chars(buffer.data(), buffer.data() + buffer.size(), value,
                                 std::chars_format::fixed, 6)
                       .ptr;
  return std::string(buffer.data(), end);
}

TEST(CoordinateText, NumbersHaveSixDecimals) {
  const struct {
    double value;
    const char* text;
  } cases[] = {
      {0.0, "0.000000"},
      {1.0, "1.000000"},
      {0.00126, "0.001260"},
      {-0.052940249, "-0.052940"},
      {200.0168, "200.016800"},
      {1234567.8900004, "1234567.890000"},
      // Exact ties in binary (1/128 and 3/128) go to the even millionth, as the library does.
      {0.0078125, "0.007812"},
      {0.0234375, "0.023438"},
      {-0.0078125, "-0.007812"},
      // Rounded to zero: no sign.
      {-0.0000004, "0.000000"},
      {-0.0, "0.000000"},
      {-0.0000006, "-0.000001"},
      {4500000000.25, "4500000000.250000"},
      // Beyond 2^52 millionths.
      {1e13, "10000000000000.000000"},
      {-2.5e15, "-2500000000000000.000000"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text);
    EXPECT_EQ(formatted(c.value), c.text);
  }
}

// Values of every magnitude a coordinate file can hold, near-ties among them, printed as the
// standard library prints them.
TEST(CoordinateText, AgreesWithTheLibraryConversion) {
  std::mt19937_64 random(20240501);
  std::uniform_real_distribution<double> mantissa(-1.0, 1.0);
  std::uniform_int_distribution<int> exponent(-9, 7);
  std::uniform_int_distribution<std::int64_t> millionths(-3000000000, 3000000000);
  for (int k = 0; k < 200000; ++k) {
    double value = mantissa(random) * std::pow(10.0, exponent(random));
    if (k % 2 == 1) {
      // Within a few units of the last place of a half millionth.
      const double half = (static_cast<double>(millionths(random)) + 0.5) / 1e6;
      value = std::nextafter(half, k % 4 == 1 ? INFINITY : -INFINITY);
    }
    std::string expected = libraryFixed(value);
    if (expected.find_first_not_of("-0.") == std::string::npos) expected = "0.000000";
    ASSERT_EQ(formatted(value), expected) << std::hexfloat << value;
  }
}

// More decimals than six, as fixed notation writes them; zero loses its sign at any width.
TEST(CoordinateText, NumbersWithOtherDecimals) {
  const struct {
    double value;
    int decimals;
    const char* text;
  } cases[] = {
      {0.5, 1, "0.5"},
      {0.0000004, 9, "0.000000400"},
      {-0.0000000004, 9, "0.000000000"},
      {-0.0000000006, 9, "-0.000000001"},
      {1e-9, 14, "0.00000000100000"},
      {2.5e-17, 24, "0.000000000000000025000000"},
      {200.0168, 8, "200.01680000"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text);
    std::string text;
    appendCoordinate(c.value, text, c.decimals);
    EXPECT_EQ(text, c.text);
  }
}

// Two points a hundred-millionth of the chord apart at the trailing edge: six and seven
// decimals print them alike (1.000000 0.001260 both times, then 1.0000000 0.0012600), eight
// tell them apart (1.00000000 and 0.99999999).
geometry::ExactSection closeTrailingEdge(double chord) {
  geometry::ExactSection section;
  section.upper = {{0.0, 0.0},
                   {0.5 * chord, 0.06 * chord},
                   {0.99999999 * chord, 0.00126 * chord},
                   {chord, 0.00126 * chord}};
  section.lower = {{0.0, 0.0},
                   {0.5 * chord, -0.06 * chord},
                   {0.99999999 * chord, -0.00126 * chord},
                   {chord, -0.00126 * chord}};
  return section;
}

TEST(CoordinateText, TellsWhetherNeighbouringPointsPrintAlike) {
  const geometry::ExactSection section = closeTrailingEdge(1.0);
  std::string text;
  for (const Layout layout : {Layout::kSelig, Layout::kLednicer, Layout::kCsv}) {
    SCOPED_TRACE(static_cast<int>(layout));
    EXPECT_FALSE(buildCoordinateText(section, "NACA 0012", layout, text));
    EXPECT_FALSE(buildCoordinateText(section, "NACA 0012", layout, text, 7));
    EXPECT_TRUE(buildCoordinateText(section, "NACA 0012", layout, text, 8));
    EXPECT_EQ(buildDistinctCoordinateText(section, "NACA 0012", layout, kDefaultDecimals, text), 8);
    EXPECT_NE(text.find("0.99999999"), std::string::npos) << text;
  }
  // The two surfaces' leading edges are the same point, and in the Lednicer and CSV layouts the
  // upper trailing edge is followed by the lower leading edge: neither pair is a neighbour.
  geometry::ExactSection plain;
  plain.upper = {{0.0, 0.0}, {1.0, 0.0}};
  plain.lower = {{0.0, 0.0}, {1.0, 0.0}};
  for (const Layout layout : {Layout::kLednicer, Layout::kCsv}) {
    EXPECT_TRUE(buildCoordinateText(plain, "NACA 0012", layout, text));
  }
}

// A chord gets six significant digits: at 1e-9 the hundred-thousandth of the chord is the
// fourteenth decimal, and the points a hundred-millionth of the chord apart need 17.
TEST(CoordinateText, ATinyChordGetsTheDecimalsOfItsSize) {
  const struct {
    double chord;
    int decimals;
  } cases[] = {{1.0, 6}, {1000.0, 6}, {0.1, 6}, {0.05, 7}, {0.0099, 8}, {1e-9, 14}, {1e-30, 24}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.chord);
    EXPECT_EQ(chordDecimals(closeTrailingEdge(c.chord)), c.decimals);
  }
  const geometry::ExactSection tiny = closeTrailingEdge(1e-9);
  std::string text;
  EXPECT_EQ(
      buildDistinctCoordinateText(tiny, "NACA 0012", Layout::kSelig, chordDecimals(tiny), text),
      17);
  EXPECT_EQ(text.substr(0, text.find('\n', 10) + 1),
            "NACA 0012\n0.00000000100000000 0.00000000000126000\n");
  // Points that no width tells apart.
  EXPECT_EQ(buildDistinctCoordinateText(closeTrailingEdge(1e-30), "NACA 0012", Layout::kSelig,
                                        kDefaultDecimals, text),
            0);
}

// A locale whose decimal point is a comma: an installed one, or de_DE compiled here from the C
// library's locale sources into a scratch folder that LOCPATH then names.
const char* commaLocale(std::string& folder) {
  for (const char* name : {"de_DE.UTF-8", "de_DE.utf8", "fr_FR.UTF-8", "de_DE", "fr_FR"}) {
    if (std::setlocale(LC_ALL, name) != nullptr) return name;
  }
  folder = "/tmp/zephra-locale-" + std::to_string(getpid());
  const std::string compile = "mkdir -p '" + folder + "' && localedef -i de_DE -f UTF-8 '" +
                              folder + "/de_DE.UTF-8' >/dev/null 2>&1";
  if (std::system(compile.c_str()) != 0) return nullptr;
  setenv("LOCPATH", folder.c_str(), 1);
  return std::setlocale(LC_ALL, "de_DE.UTF-8") != nullptr ? "de_DE.UTF-8" : nullptr;
}

TEST(CoordinateText, DecimalPointWhateverTheLocale) {
  std::string folder;
  const char* found = commaLocale(folder);
  if (found == nullptr) {
    if (!folder.empty()) std::system(("rm -rf '" + folder + "'").c_str());
    GTEST_SKIP() << "no locale with a decimal comma is installed or can be compiled";
  }
  const std::string printed = std::to_string(0.5);  // the C library's own: "0,500000"
  const std::string text = formatted(0.5);
  std::setlocale(LC_ALL, "C");
  unsetenv("LOCPATH");
  if (!folder.empty()) std::system(("rm -rf '" + folder + "'").c_str());
  EXPECT_EQ(printed, "0,500000") << found << ": not a decimal comma, so this shows nothing";
  EXPECT_EQ(text, "0.500000") << found;
}

// A hand-made section of three points a surface: each layout's whole text.
TEST(CoordinateText, Layouts) {
  geometry::ExactSection section;
  section.upper = {{0.0, 0.02}, {0.5, 0.07}, {1.000084, 0.001257}};
  section.lower = {{0.0, 0.02}, {0.5, -0.03}, {0.999916, -0.001257}};
  const struct {
    Layout layout;
    const char* text;
  } cases[] = {
      {Layout::kSelig,
       "NACA 2012\n"
       "1.000084 0.001257\n"
       "0.500000 0.070000\n"
       "0.000000 0.020000\n"
       "0.500000 -0.030000\n"
       "0.999916 -0.001257\n"},
      {Layout::kLednicer,
       "NACA 2012\n"
       "3. 3.\n"
       "\n"
       "0.000000 0.020000\n"
       "0.500000 0.070000\n"
       "1.000084 0.001257\n"
       "\n"
       "0.000000 0.020000\n"
       "0.500000 -0.030000\n"
       "0.999916 -0.001257\n"},
      {Layout::kCsv,
       "surface,x,y\n"
       "upper,0.000000,0.020000\n"
       "upper,0.500000,0.070000\n"
       "upper,1.000084,0.001257\n"
       "lower,0.000000,0.020000\n"
       "lower,0.500000,-0.030000\n"
       "lower,0.999916,-0.001257\n"},
  };
  std::string text = "left over from an earlier file";
  for (const auto& c : cases) {
    SCOPED_TRACE(static_cast<int>(c.layout));
    buildCoordinateText(section, "NACA 2012", c.layout, text);
    EXPECT_EQ(text, c.text);
  }
}

}  // namespace
}  // namespace coordinates
