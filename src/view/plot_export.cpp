/*
 * Renders the kept plot into a temporary pixel canvas of the given size, in the chosen view zoomed
 * to its extents, and saves it as PNG.
 */
#include "view/plot_export.h"

#include "engine/context.h"
#include "view/pixel_canvas.h"
#include "view/plot_view.h"

namespace varnek {

bool WritePlotPicture(Context& ctx, const std::string& path, int width, int height, int view) {
  if (width < 1 || height < 1) return false;
  PixelCanvas canvas(width, height);
  // The view is never attached, so it draws into the canvas without taking engine events.
  PlotView plot(ctx, &canvas);
  plot.SetView(view);
  plot.ZoomToExtents();
  return canvas.WritePicture(path, PictureFormat::Png);
}

}  // namespace varnek
