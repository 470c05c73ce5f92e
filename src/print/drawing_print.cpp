/*
 * Renders the drawing of a plot view onto a printer or another painter. DrawDrawing builds a
 * second PlotView over the screen's element store, with a PainterCanvas as its target, copies the
 * current view's state into it and scales that copy, so the screen's zoom and origin stay as they
 * were. PrintDrawingFitted and PrintDrawingToScale differ only in how they work out the scale
 * factor before handing it to the shared print routine. PrintPicture prints a finished image
 * instead.
 */
#include "print/drawing_print.h"

#include <QImage>
#include <QPainter>
#include <QPrinter>
#include <cmath>

#include "engine/context.h"
#include "print/painter_canvas.h"
#include "view/plot_view.h"

namespace varnek {

namespace {

// A print job of the drawing with the screen's view scaled by `factor`, the Prompt field saying
// `sending` before and `sent` after.
bool printDrawing(QPrinter& printer, PlotView& screen, double factor, const char* sending, const char* sent) {
  Context& ctx = screen.context();
  QPainter painter;
  // When the printer cannot be opened, the Prompt field is left as it was.
  if (!painter.begin(&printer)) return false;
  ctx.ui.SetPrompt(sending);
  const int width = printer.width();
  // The minimum pen width is 0.005 inch in printer pixels, for example 3 pixels at 600 pixels per
  // inch.
  const double pixelsPerInch = width / (printer.widthMM() / 25.4);
  DrawDrawing(painter, width, printer.height(), screen, factor, RedrawLimit::VisibleLayers,
              ctx.format.printMono, 0.005 * pixelsPerInch);
  painter.end();
  ctx.ui.SetPrompt(sent);
  return true;
}

}  // namespace

void DrawDrawing(QPainter& painter, int width, int height, PlotView& screen, double factor, RedrawLimit limit,
                 bool mono, double minPenWidth) {
  Context& ctx = screen.context();
  PainterCanvas canvas(painter, width, height, minPenWidth, mono);
  PlotView paper(ctx, &canvas, screen.store());
  ViewSet& views = paper.views();
  const ViewSet& shown = screen.views();
  const int view = shown.current();
  views.SetView(view);
  views.SetAngles(shown.angleX(), shown.angleY(), shown.angleZ());
  ViewState& s = views.state(view);
  // The whole state is copied first and then scaled; the origin is rounded to a whole pixel after
  // scaling.
  s = shown.state(view);
  s.scaleH *= factor;
  s.scaleV *= factor;
  s.originH = RoundPixel(static_cast<double>(s.originH) * factor);
  s.originV = RoundPixel(static_cast<double>(s.originV) * factor);
  // The clip rectangle becomes the full page rather than the screen window, so nothing is cut off
  // at the old window edge.
  s.clipLeft = 0;
  s.clipTop = 0;
  s.clipRight = width;
  s.clipBottom = height;
  // The axes go first, so the elements are drawn over them.
  if (screen.axisCross()) paper.DrawAxisCross();
  paper.DrawElements(limit);
}

bool PrintDrawingFitted(QPrinter& printer, PlotView& screen) {
  const int windowWidth = screen.views().windowWidth();
  // A window without width gives no factor to fit, so nothing is printed.
  if (windowWidth <= 0) return false;
  printer.setDocName(QStringLiteral("Drawing"));
  // A page 4800 pixels wide over a window 960 pixels wide gives a factor of 5.
  const double factor = static_cast<double>(printer.width()) / windowWidth;
  return printDrawing(printer, screen, factor, "Sending CAD to Printer", "CAD Sent to Printer");
}

bool PrintDrawingToScale(QPrinter& printer, PlotView& screen, double scale) {
  const double viewScale = std::fabs(screen.views().state(screen.views().current()).scaleH);
  // A view scale of zero would divide by zero in the factor below.
  if (scale == 0.0 || !std::isfinite(scale) || viewScale == 0.0) return false;
  const double pixelsPerInch = printer.width() / (printer.widthMM() / 25.4);
  // A drawing unit is an inch, or a millimetre on a metric machine.
  const double unitInches = screen.context().format.metric ? 1.0 / 25.4 : 1.0;
  // Turns the screen's pixels per unit into the wanted printer pixels per unit: scale 0.5 on an
  // inch machine at 600 pixels per inch needs 300 pixels per unit, so a view at 60 pixels per unit
  // gets a factor of 5.
  const double factor = scale * unitInches * pixelsPerInch / viewScale;
  return printDrawing(printer, screen, factor, "Sending to Printer", "Sent Scale CAD to Printer");
}

bool PrintPicture(QPrinter& printer, const QImage& picture, bool invert) {
  // A null or zero-width picture returns false before the printer is opened, which also guards the
  // division below.
  if (picture.isNull() || picture.width() <= 0) return false;
  // The conversion gives a separate image, so inverting leaves the caller's picture unchanged.
  QImage image = picture.convertToFormat(QImage::Format_RGB32);
  if (invert) image.invertPixels();
  QPainter painter;
  if (!painter.begin(&printer)) return false;
  const double width = printer.width();
  // The height keeps the picture's proportions: 800 x 600 on a page 4800 pixels wide becomes 4800
  // x 3600.
  const double height = width * image.height() / image.width();
  painter.drawImage(QRectF(0, 0, width, height), image);
  painter.end();
  return true;
}

}  // namespace varnek
