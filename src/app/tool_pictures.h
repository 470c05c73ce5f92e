#pragma once

#include <QPixmap>

namespace varnek {

// The small pictures of the Lathe Tools dialog, drawn rather than read from files.
//
// Orientations 1 to 12: a 60 degree insert whose cutting tip (the red dot) points the way the
// tool cuts, seen with +X up and +Z to the right: 1 to 4 diagonally (1 up and right, then
// counter-clockwise), 5 to 8 straight (5 right, then counter-clockwise), 9 a round insert, 10 and
// 11 a grooving blade cutting down and up, 12 a threading tool.
QPixmap OrientationPicture(int orientation, int size = 24);
// The category pictures 13 to 19 (the New Category choice): turning, boring, grooving, threading,
// drilling, parting off and round inserts. A null pixmap for any other number (0: none).
QPixmap CategoryPicture(int picture, int size = 16);

// The directions of the cutting tips of orientations 1 to 8, degrees counter-clockwise from +Z;
// -1 for the others.
double OrientationTipAngle(int orientation);

}  // namespace varnek
