// The picture of a screen image that the pixel presentations (sixel, kitty) send: the screen
// as a 4:3 monitor showed it (as wide as the image, three quarters as tall), shrunk when the
// terminal is smaller. Rows and columns are repeated to stretch; to shrink, a picture pixel
// takes the highest colour index of its block, so that a lit pixel never vanishes.
#pragma once

#include <array>
#include <cstdint>
#include <span>

#include "display/screen_image.h"

namespace display {

// The widest picture sent; wider screens are shrunk to it.
constexpr int kMaxPictureWidth = 1024;

// How picture pixels map onto image pixels. Picture column x covers image columns
// columnStart[x] up to columnStart[x + 1] (at least one column).
struct PictureScale {
  int imageWidth = 0;
  int imageHeight = 0;
  int width = 0;  // picture size in pixels
  int height = 0;
  int lastIndex = 1;  // highest colour index shown; higher indices show this one's colour
  std::array<int, kMaxPictureWidth + 1> columnStart{};
  // When no picture column covers more than two image columns (narrowColumns), picture
  // column x shows entry pick[x] of a row followed by the maxima of its neighbouring pairs:
  // image column c alone is entry c, columns c and c + 1 together are entry width + c.
  bool narrowColumns = false;
  std::array<std::uint16_t, kMaxPictureWidth> pick{};
};

// The picture at the given size (each at least 1, width at most kMaxPictureWidth).
// Requires: image.width > 0 and image.height > 0.
void scalePicture(const ScreenImage& image, int width, int height, PictureScale& scale);

// The picture at its monitor size, shrunk with its proportions kept until it fits in
// availableWidth x availableHeight pixels (never enlarged).
// Requires: image.width > 0 and image.height > 0.
void fitPicture(const ScreenImage& image, int availableWidth, int availableHeight,
                PictureScale& scale);

// One picture row as colour indices, clamped to lastIndex.
// Requires: 0 <= row < scale.height and row.size() >= scale.width.
void pictureRow(const ScreenImage& image, const PictureScale& scale, int row,
                std::span<std::uint8_t> out);

// The colour of an index: the palette's, the last palette colour past its end, and black and
// white for indices 0 and 1 and up when the image has no palette.
Rgb indexColour(const ScreenImage& image, int index);

// The first picture column (row) that shows image column imageX (row imageY); an image
// pixel that a shrunk picture merges into its neighbour's block gives that block's pixel.
int pictureX(const PictureScale& scale, int imageX);
int pictureY(const PictureScale& scale, int imageY);

}  // namespace display
