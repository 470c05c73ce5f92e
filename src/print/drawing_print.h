#pragma once

#include "cad/element_display.h"

class QImage;
class QPainter;
class QPrinter;

namespace varnek {

class PlotView;

// Draws the screen's drawing onto a painter of width x height pixels with the current view's
// scale and origin multiplied by `factor`: the axes when shown, then the elements of `limit`, in
// their own colours (black with `mono`), lines at least `minPenWidth` wide. A second view over
// the same store does the drawing, so the screen's view keeps its zoom.
void DrawDrawing(QPainter& painter, int width, int height, PlotView& screen, double factor, RedrawLimit limit,
                 bool mono, double minPenWidth);

// Prints the drawing of the plot view as the screen shows it, with the view enlarged so that the
// plot window's width fills the page width: the axes when shown, then every element on a visible
// layer. The screen's view is not touched. Returns false when the job could not start.
bool PrintDrawingFitted(QPrinter& printer, PlotView& screen);

// Prints the drawing at `scale`: one drawing unit measures `scale` inches on paper, or `scale`
// millimetres when the machine format is metric. A scale of 0 (or not a finite number) prints
// nothing and returns false.
bool PrintDrawingToScale(QPrinter& printer, PlotView& screen, double scale);

// Prints a picture of the plot stretched to the page width, keeping its proportions; a picture
// of a plot whose background is not white is printed inverted.
bool PrintPicture(QPrinter& printer, const QImage& picture, bool invert);

}  // namespace varnek
