#pragma once

#include <string>

namespace varnek {

class Context;

// Draws the kept tool path of the last plot into a picture of `width` x `height` pixels in a view
// (1 Top, 2 Front, 3 Right, 4 User; a view the machine does not allow gives the Top view),
// zoomed to the extents of the path, and writes it as PNG. False when the file cannot be written.
bool WritePlotPicture(Context& ctx, const std::string& path, int width, int height, int view);

}  // namespace varnek
