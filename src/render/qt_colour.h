#pragma once

#include <QColor>

namespace varnek {

// A 0xRRGGBB value as a QColor.
inline QColor RgbColour(unsigned rgb) { return QColor((rgb >> 16) & 0xFF, (rgb >> 8) & 0xFF, rgb & 0xFF); }

// A colour as stored in machine files (0x00BBGGRR) as a QColor.
QColor StoredColour(int value);

}  // namespace varnek
