#include "coordinates/coordinate_text.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>
#include <cstring>

namespace coordinates {
namespace {

constexpr double kMillionths = 1e6;
constexpr std::uint64_t kMillion = 1000000;
// 2^52: below it every half millionth is a double, and adding and taking it away rounds to a
// whole number.
constexpr double kFastLimit = 4503599627370496.0;
// ceil(2^32 / 10^4).
constexpr std::uint64_t kTenThousandthScale = 429497;
// Room for one number: the widest double in fixed notation has 309 digits before the point, a
// sign and the point.
constexpr std::size_t kNumberRoom = 311 + kMostDecimals;
// Room for one line: two numbers, a separator and the line end (the label comes on top).
constexpr std::size_t kLineRoom = 2 * kNumberRoom + 2;
// What a line usually takes, for the text's first size.
constexpr std::size_t kTypicalLine = 24;

// "00" to "99", the two digits of each number below 100.
constexpr std::array<char, 200> kDigitPairs = [] {
  std::array<char, 200> pairs{};
  for (int n = 0; n < 100; ++n) {
    pairs[static_cast<std::size_t>(2 * n)] = static_cast<char>('0' + n / 10);
    pairs[static_cast<std::size_t>(2 * n + 1)] = static_cast<char>('0' + n % 10);
  }
  return pairs;
}();

// The library's own correctly rounded conversion, for the decimals other than six and for the
// rare values writeCoordinate leaves to it; a result that rounds to zero loses its sign.
char* writeCoordinateExactly(double value, int decimals, char* out) {
  char* const end =
      std::to_chars(out, out + kNumberRoom, value, std::chars_format::fixed, decimals).ptr;
  const std::string_view written(out, static_cast<std::size_t>(end - out));
  if (written.starts_with('-') && written.find_first_not_of("-0.") == std::string_view::npos) {
    std::memmove(out, out + 1, written.size() - 1);
    return end - 1;
  }
  return end;
}

// Writes value with decimals decimals at out and returns the end. Requires: kNumberRoom chars.
inline char* writeCoordinate(double value, int decimals, char* out) {
  if (decimals != kDefaultDecimals) return writeCoordinateExactly(value, decimals, out);
  const double scaled = value * kMillionths;
  const double size = std::fabs(scaled);
  const double nearest = (size + kFastLimit) - kFastLimit;
  // Rounding is monotonic and the half millionths either side are doubles, so a rounded
  // product strictly between them comes from an exact product between them: the nearest
  // whole number of millionths is the one std::to_chars prints. Only a product that rounded
  // onto a half millionth (or a very large one) needs the exact conversion.
  if (!(size < kFastLimit && std::fabs(size - nearest) < 0.5)) {
    return writeCoordinateExactly(value, kDefaultDecimals, out);
  }
  const auto magnitude = static_cast<std::uint64_t>(nearest);
  *out = '-';
  out += static_cast<int>(scaled < 0.0 && magnitude != 0);
  const std::uint64_t whole = magnitude / kMillion;
  if (whole < 10) {
    *out++ = static_cast<char>('0' + whole);  // fractions of chord: the usual case
  } else {
    out = std::to_chars(out, out + kNumberRoom, whole).ptr;
  }
  *out++ = '.';
  // The six decimals, leading zeros included, two at a time: f x ceil(2^32 / 10^4) holds
  // f / 10^4 in its high 32 bits and the rest as a binary fraction below, which each
  // multiplication by 100 moves up by two digits (exact for every f below 10^6).
  const auto fraction = static_cast<std::uint32_t>(magnitude - whole * kMillion);
  std::uint64_t digits = std::uint64_t{fraction} * kTenThousandthScale;
  for (int pair = 0; pair < 3; ++pair) {
    const auto two = static_cast<std::size_t>(digits >> 32);
    out[2 * pair] = kDigitPairs[2 * two];
    out[2 * pair + 1] = kDigitPairs[2 * two + 1];
    digits = (digits & 0xffffffffu) * 100;
  }
  return out + 6;
}

// The text being built: written in place in the string, which is kept larger than what it
// holds so far and cut to size at the end. Each point's line is compared with the line of the
// point before it on the same surface.
struct TextCursor {
  std::string& text;
  int decimals = kDefaultDecimals;
  std::size_t used = 0;
  std::size_t lastPoint = std::string::npos;  // where the last point's line starts
  bool repeated = false;                      // a point printed as its neighbour
};

// Room for n more chars at the cursor.
char* roomFor(TextCursor& cursor, std::size_t n) {
  if (cursor.used + n > cursor.text.size()) {
    cursor.text.resize(std::max(2 * cursor.text.size(), cursor.used + n));
  }
  return cursor.text.data() + cursor.used;
}

// Text that is not a point: the next point starts a surface.
void appendText(TextCursor& cursor, std::string_view piece) {
  std::copy(piece.begin(), piece.end(), roomFor(cursor, piece.size()));
  cursor.used += piece.size();
  cursor.lastPoint = std::string::npos;
}

// Whether line and the line that ends at previousEnd end in the same eight chars: a cheap first
// look, as neighbouring points almost always differ in the last digits of y. Requires: both
// lines have eight chars at least, as every point's line has ("0.0 0.0" and its line end).
inline bool endsAlike(std::string_view line, const char* previousEnd) {
  std::uint64_t last = 0;
  std::uint64_t previous = 0;
  std::memcpy(&last, line.data() + line.size() - sizeof last, sizeof last);
  std::memcpy(&previous, previousEnd - sizeof previous, sizeof previous);
  return last == previous;
}

// "label x SEPARATOR y" and a line end.
void appendPoint(TextCursor& cursor, std::string_view label, const geometry::ExactPoint& point,
                 char separator) {
  char* const start = roomFor(cursor, label.size() + kLineRoom);
  char* out = std::copy(label.begin(), label.end(), start);
  out = writeCoordinate(point.x, cursor.decimals, out);
  *out++ = separator;
  out = writeCoordinate(point.y, cursor.decimals, out);
  *out++ = '\n';
  const std::string_view line(start, static_cast<std::size_t>(out - start));
  if (cursor.lastPoint != std::string::npos && endsAlike(line, cursor.text.data() + cursor.used) &&
      line ==
          std::string_view(cursor.text).substr(cursor.lastPoint, cursor.used - cursor.lastPoint)) {
    cursor.repeated = true;
  }
  cursor.lastPoint = cursor.used;
  cursor.used += line.size();
}

// "N." for a point count.
void appendCount(TextCursor& cursor, std::size_t count) {
  char* const start = roomFor(cursor, 24);
  char* const end = std::to_chars(start, start + 23, count).ptr;
  *end = '.';
  cursor.used += static_cast<std::size_t>(end + 1 - start);
}

}  // namespace

void appendCoordinate(double value, std::string& text, int decimals) {
  std::array<char, kNumberRoom> number;  // written before it is read
  const char* const end = writeCoordinate(value, decimals, number.data());
  text.append(number.data(), static_cast<std::size_t>(end - number.data()));
}

bool buildCoordinateText(const geometry::ExactSection& section, std::string_view name,
                         Layout layout, std::string& text, int decimals) {
  const std::size_t points = section.upper.size();
  text.resize(name.size() + kLineRoom + 2 * points * kTypicalLine);
  TextCursor cursor{text, decimals};
  switch (layout) {
    case Layout::kSelig:
      appendText(cursor, name);
      appendText(cursor, "\n");
      for (std::size_t i = points; i-- > 0;) appendPoint(cursor, "", section.upper[i], ' ');
      for (std::size_t i = 1; i < points; ++i) appendPoint(cursor, "", section.lower[i], ' ');
      break;
    case Layout::kLednicer:
      appendText(cursor, name);
      appendText(cursor, "\n");
      appendCount(cursor, points);
      appendText(cursor, " ");
      appendCount(cursor, points);
      appendText(cursor, "\n\n");
      for (const geometry::ExactPoint& point : section.upper) appendPoint(cursor, "", point, ' ');
      appendText(cursor, "\n");
      for (const geometry::ExactPoint& point : section.lower) appendPoint(cursor, "", point, ' ');
      break;
    case Layout::kCsv:
      appendText(cursor, "surface,x,y\n");
      for (const geometry::ExactPoint& point : section.upper) {
        appendPoint(cursor, "upper,", point, ',');
      }
      for (const geometry::ExactPoint& point : section.lower) {
        appendPoint(cursor, "lower,", point, ',');
      }
      break;
  }
  text.resize(cursor.used);
  return !cursor.repeated;
}

int chordDecimals(const geometry::ExactSection& section) {
  const double chord =
      std::max(std::fabs(section.upper.back().x), std::fabs(section.lower.back().x));
  // Six significant digits: the last decimal at most a hundred-thousandth of the chord.
  int decimals = kDefaultDecimals;
  double scaled = chord * 1e6;
  while (decimals < kMostDecimals && scaled < 1e5) {
    ++decimals;
    scaled *= 10.0;
  }
  return decimals;
}

int buildDistinctCoordinateText(const geometry::ExactSection& section, std::string_view name,
                                Layout layout, int fewest, std::string& text) {
  for (int decimals = fewest; decimals <= kMostDecimals; ++decimals) {
    if (buildCoordinateText(section, name, layout, text, decimals)) return decimals;
  }
  return 0;
}

}  // namespace coordinates
