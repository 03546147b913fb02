#include "graphics/screen_image.h"

#include "graphics/glyphs.h"
#include "graphics/mode_table.h"

namespace graphics {

display::ScreenImage screenImage(const VideoAdapter& adapter) {
  display::ScreenImage image;
  image.width = adapter.width;
  image.height = adapter.height;
  image.pixels = adapter.pixels.data();
  image.palette = findMode(adapter.mode)->palette;
  image.columns = adapter.columns;
  image.rows = adapter.rows;
  image.cellWidth = kCellWidth;
  image.cellHeight = adapter.cellHeight;
  image.cells = adapter.cells.data();
  image.glyphs = glyphTable(adapter.cellHeight);
  image.cursorColumn = adapter.cursorColumn;
  image.cursorRow = adapter.cursorRow;
  return image;
}

}  // namespace graphics
