#pragma once

#include <QRectF>

class QPainter;

namespace varnek {

struct ToolDrawing;

// Draws a tool drawing fitted into `box` (keeping its proportions, centred): the insert's silhouette filled
// grey, the outline lines, arcs and circles seen along the tool axis. `mirrorX` changes the sign of every X
// coordinate (arcs mirrored with them); `markOrigin` marks the tool's control point with a small red cross.
void DrawToolDrawing(QPainter& painter, const ToolDrawing& drawing, const QRectF& box, bool mirrorX,
                     double penWidth, bool markOrigin);

}  // namespace varnek
