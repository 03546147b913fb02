#include "display/sixel.h"

#include <algorithm>
#include <array>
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

void appendRun(char sixel, int count, std::string& out) {
  if (count >= kShortestRepeat) {
    out.push_back('!');
    appendDecimal(count, out);
    out.push_back(sixel);
  } else {
    out.append(static_cast<std::size_t>(count), sixel);
  }
}

// One colour's sixels of a band, trailing empty sixels left out.
// Columns handled together, so that the compiler can compare them as one vector.
constexpr int kBlock = 16;
static_assert(kMaxPictureWidth % kBlock == 0);

using BandRows = std::array<std::array<std::uint8_t, kMaxPictureWidth>, kBandRows>;

// Marks the colours of the band's rows in present. Most of a plot is background, so a word of
// eight background pixels is checked at once.
void markColours(const BandRows& band, int rows, int width, std::array<bool, 256>& present) {
  for (int r = 0; r < rows; ++r) {
    const std::uint8_t* row = band[r].data();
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
      const std::uint8_t* row = band[r].data() + x;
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
  std::size_t x = 0;
  while (x < end) {
    std::size_t runEnd = x + 1;
    while (runEnd < end && bits[runEnd] == bits[x]) ++runEnd;
    // A sixel is '?' plus six bits, the band's top row in bit 0.
    appendRun(static_cast<char>('?' + bits[x]), static_cast<int>(runEnd - x), out);
    x = runEnd;
  }
}

}  // namespace

void encodeSixel(const ScreenImage& image, const PictureScale& scale, std::string& out) {
  const int width = scale.width;
  // P2 = 1: pixels left unpainted keep what is under them; every pixel is painted anyway.
  out.append("\x1bP0;1;0q\"1;1;");
  appendDecimal(width, out);
  out.push_back(';');
  appendDecimal(scale.height, out);
  for (int index = 0; index <= scale.lastIndex; ++index) {
    const Rgb colour = indexColour(image, index);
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
  for (int top = 0; top < scale.height; top += kBandRows) {
    const int rows = std::min(kBandRows, scale.height - top);
    for (int r = 0; r < rows; ++r) pictureRow(image, scale, top + r, band[r]);
    std::array<bool, 256> present{};
    markColours(band, rows, width, present);
    if (top > 0) out.push_back('-');  // next band
    bool firstColour = true;
    for (int colour = 0; colour <= scale.lastIndex; ++colour) {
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
