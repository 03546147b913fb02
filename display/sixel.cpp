#include "display/sixel.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cstdint>
#include <cstring>
#include <span>

#include "display/decimal.h"

namespace display {
namespace {

constexpr int kBandRows = 6;
constexpr int kShortestRepeat = 4;  // shorter runs are cheaper written out

// Sixel colour components are percentages.
int percent(std::uint8_t component) { return (component * 100 + 127) / 255; }

// One colour's line of a band as text: at most two characters a sixel ("!4?" for four).
using LineText = std::array<char, 2 * kMaxPictureWidth + 8>;

// Writes a run of count sixels at line[at]; returns the position after it.
std::size_t putRun(char sixel, int count, LineText& line, std::size_t at) {
  if (count >= kShortestRepeat) {
    line[at++] = '!';
    const auto written = std::to_chars(line.data() + at, line.data() + line.size(), count);
    at = static_cast<std::size_t>(written.ptr - line.data());
    line[at++] = sixel;
  } else {
    for (int k = 0; k < count; ++k) line[at++] = sixel;
  }
  return at;
}

// One colour's sixels of a band, trailing empty sixels left out.
// Columns handled together, so that the compiler can compare them as one vector.
constexpr int kBlock = 16;
static_assert(kMaxPictureWidth % kBlock == 0);

// The band's rows, each readable kBlock - 1 bytes past the picture's width (the picture's
// slack, or the next row).
using BandRows = std::array<const std::uint8_t*, kBandRows>;
static_assert(kPictureSlack >= kBlock);

// Marks the colours of the band's rows in present. Most of a plot is background, so a word of
// eight background pixels is checked at once.
void markColours(const BandRows& band, int rows, int width, std::array<bool, 256>& present) {
  for (int r = 0; r < rows; ++r) {
    const std::uint8_t* row = band[r];
    int x = 0;
    for (; x + 8 <= width; x += 8) {
      std::uint64_t word = 0;
      std::memcpy(&word, row + x, sizeof word);
      if (word == 0) {
        present[0] = true;
      } else {
        for (int k = 0; k < 8; ++k) present[row[x + k]] = true;
      }
    }
    for (; x < width; ++x) present[row[x]] = true;
  }
}

// The band's sixels for one colour: bit r of a column's sixel is set when row r has the
// colour. Whole blocks are computed; columns past width are not looked at afterwards.
void colourSixels(const BandRows& band, int rows, int width, std::uint8_t colour,
                  std::array<std::uint8_t, kMaxPictureWidth>& bits) {
  for (int x = 0; x < width; x += kBlock) {
    std::array<std::uint8_t, kBlock> sixels{};
    for (int r = 0; r < rows; ++r) {
      const std::uint8_t* row = band[r] + x;
      const auto bit = static_cast<std::uint8_t>(1 << r);
      for (int k = 0; k < kBlock; ++k) {
        // All ones where the pixel has the colour, masked down to the row's bit.
        const auto same = static_cast<std::uint8_t>(-static_cast<int>(row[k] == colour));
        sixels[k] = static_cast<std::uint8_t>(sixels[k] | (same & bit));
      }
    }
    std::memcpy(bits.data() + x, sixels.data(), kBlock);
  }
}

void appendColourLine(std::span<const std::uint8_t> bits, std::string& out) {
  std::size_t end = bits.size();
  while (end > 0 && bits[end - 1] == 0) --end;
  LineText line;
  std::size_t at = 0;
  std::size_t x = 0;
  while (x < end) {
    std::size_t runEnd = x + 1;
    if (bits[x] == 0) {
      // Most of a colour's line is empty: eight empty sixels are passed at once.
      std::uint64_t word = 0;
      while (runEnd + 8 <= end && (std::memcpy(&word, &bits[runEnd], sizeof word), word == 0)) {
        runEnd += 8;
      }
    }
    while (runEnd < end && bits[runEnd] == bits[x]) ++runEnd;
    // A sixel is '?' plus six bits, the band's top row in bit 0.
    at = putRun(static_cast<char>('?' + bits[x]), static_cast<int>(runEnd - x), line, at);
    x = runEnd;
  }
  out.append(line.data(), at);
}

}  // namespace

void encodeSixel(const Picture& picture, std::string& out) {
  const int width = picture.width;
  // P2 = 1: pixels left unpainted keep what is under them; every pixel is painted anyway.
  out.append("\x1bP0;1;0q\"1;1;");
  appendDecimal(width, out);
  out.push_back(';');
  appendDecimal(picture.height, out);
  for (int index = 0; index < picture.colourCount; ++index) {
    const Rgb colour = picture.colours[index];
    out.push_back('#');
    appendDecimal(index, out);
    out.append(";2;");
    appendDecimal(percent(colour.red), out);
    out.push_back(';');
    appendDecimal(percent(colour.green), out);
    out.push_back(';');
    appendDecimal(percent(colour.blue), out);
  }

  BandRows band{};
  std::array<std::uint8_t, kMaxPictureWidth> bits{};
  for (int top = 0; top < picture.height; top += kBandRows) {
    const int rows = std::min(kBandRows, picture.height - top);
    for (int r = 0; r < rows; ++r) {
      band[r] = picture.pixels.data() + static_cast<std::ptrdiff_t>(top + r) * width;
    }
    std::array<bool, 256> present{};
    markColours(band, rows, width, present);
    if (top > 0) out.push_back('-');  // next band
    bool firstColour = true;
    for (int colour = 0; colour < picture.colourCount; ++colour) {
      if (!present[colour]) continue;
      colourSixels(band, rows, width, static_cast<std::uint8_t>(colour), bits);
      if (!firstColour) out.push_back('$');  // back to the band's start
      firstColour = false;
      out.push_back('#');
      appendDecimal(colour, out);
      appendColourLine(std::span<const std::uint8_t>(bits.data(), static_cast<std::size_t>(width)),
                       out);
    }
  }
  out.append("\x1b\\");
}

}  // namespace display
