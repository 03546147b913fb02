// The picture of a screen image that the pixel presentations (sixel, kitty) send: the screen
// as a 4:3 monitor showed it (as wide as the image, three quarters as tall), inside a dark
// margin, with the text cursor drawn in. A screen shown at its own size keeps its colour
// indices; any other size is made by area averaging: each picture pixel is the mean brightness
// of the screen pixels it covers, in kGreyLevels grey levels, so that thin strokes of the plot
// thin out evenly instead of vanishing or swelling. A shrunk picture's text is drawn again over
// the averaged plot in a bitmap font whose cells fit the shrunk cells, so that every character
// keeps the strokes that tell it from the others.
#pragma once

#include <array>
#include <cstdint>
#include <vector>

#include "display/screen_image.h"

namespace display {

// The largest picture sent, margin included; larger rooms get a picture of this size.
constexpr int kMaxPictureWidth = 1024;
constexpr int kMaxPictureHeight = 768;
// The largest screen image a picture is made of.
constexpr int kMaxScreenWidth = 2048;
constexpr int kMaxScreenHeight = 2048;
// Dark pixels around the screen on every side, so that a frame drawn along the screen's edge
// stays visible on a light terminal background.
constexpr int kMarginPixels = 4;
// Brightness levels of an averaged picture: black, 14 greys, white.
constexpr int kGreyLevels = 16;

// Where the screen goes in the picture: shown at width x height pixels at (margin, margin).
// exact: one picture pixel for each screen pixel, with the screen's own colours.
struct PictureLayout {
  int screenWidth = 0;
  int screenHeight = 0;
  int width = 0;
  int height = 0;
  int margin = kMarginPixels;
  bool exact = false;
};

// A picture as colour indices, row-major, top row first, with the colour of each index.
// pixels keeps kPictureSlack bytes past the last row, so that encoders may read whole blocks.
struct Picture {
  int width = 0;  // margin included
  int height = 0;
  int colourCount = 0;  // indices 0 .. colourCount - 1 are used
  std::array<Rgb, 256> colours{};
  std::vector<std::uint8_t> pixels;
};
constexpr int kPictureSlack = 16;

// The picture for a room of availableWidth x availableHeight pixels: the monitor's size when
// the room holds it (never enlarged), else shrunk with its proportions kept. A whole-number
// shrink (1:2, 1:3, ...) is taken when the room's largest fit is less than an eighth bigger
// than it, since every character then looks the same wherever it stands.
// Requires: image.width > 0 and image.height > 0.
PictureLayout layoutPicture(const ScreenImage& image, int availableWidth, int availableHeight);

// The screen shown at width x height pixels inside the margin, whatever its proportions.
// Requires: image.width > 0, image.height > 0.
PictureLayout layoutPictureAt(const ScreenImage& image, int width, int height);

// Reserves the largest picture once, so that making pictures allocates nothing.
void reservePicture(Picture& picture);

// Makes the picture of image in layout: the margin in colour 0, the screen inside it. When the
// picture is narrower than the screen and the image's glyphs are known, the characters of its
// text cells are taken out of the screen before it is averaged and drawn again in the largest
// font that fits the shrunk cells (fitPictureFont), each glyph centred on its cell (a short
// word's evenly apart), in the grey of its own colour; the plot's pixels, in text cells too,
// stay averaged. Without such a font the text is averaged with the rest.
// Requires: layout was made for image; image is at most kMaxScreenWidth x kMaxScreenHeight.
void makePicture(const ScreenImage& image, const PictureLayout& layout, Picture& picture);

// Draws the text cursor into the picture: an underline over the bottom eighth of its cell, on
// the picture pixels that show most of it (at least one), in the picture's brightest colour,
// as the adapter's text cursor stands. Nothing when the image has no text cells.
// Requires: picture was made for image in layout.
void drawPictureCursor(const ScreenImage& image, const PictureLayout& layout, Picture& picture);

// A terminal cell, 1-based.
struct TerminalCell {
  int row = 1;
  int column = 1;
};

// The terminal cell that shows the middle of the picture's cursor, for the picture put at the
// terminal's top left corner in cells of cellWidth x cellHeight pixels: where typed answers are
// echoed. Where that cell's row begins above the cursor's text row (terminal rows taller than
// the shrunk text rows), so that the echo would cover the glyphs of the row above, the cell
// below it. The cell of the screen's top left corner when the image has no text cells.
// Requires: cellWidth > 0, cellHeight > 0.
TerminalCell cursorTerminalCell(const ScreenImage& image, const PictureLayout& layout,
                                int cellWidth, int cellHeight);

// The colour of an index: the palette's, the last palette colour past its end, and black and
// white for indices 0 and 1 and up when the image has no palette.
Rgb indexColour(const ScreenImage& image, int index);

}  // namespace display
