// The adapter's screen as it is handed down to be shown: the framebuffer with the active mode's
// palette, the characters standing in the text cells, the cell size and the text cursor.
#pragma once

#include "display/screen_image.h"
#include "graphics/video_adapter.h"

namespace graphics {

// The image points into the adapter's own arrays: it is valid while the adapter is and shows
// later drawing too. In the text mode it has no pixels and no cells (all sizes 0).
display::ScreenImage screenImage(const VideoAdapter& adapter);

}  // namespace graphics
