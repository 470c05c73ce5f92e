/*
 * Turns a machine-file colour into a QColor by way of its 0xRRGGBB form.
 */
#include "render/qt_colour.h"

#include "prefs/shell.h"

namespace varnek {

QColor StoredColour(int value) { return RgbColour(StoredColourRgb(value)); }

}  // namespace varnek
