#pragma once

#include <string>
#include <string_view>

#include "base/canvas.h"

namespace varnek {

// The "Save Bitmap" dialog: its title, its filter (filter 3, PNG, selected at first) and the
// rules for the name typed into it.
inline constexpr std::string_view kSaveBitmapTitle = "Save Bitmap";
inline constexpr std::string_view kSaveBitmapFilter =
    "Bitmap Files (*.GIF)|*.GIF|BMP files (*.BMP)|*.BMP| PNG files (*.PNG)|*.PNG| ALL files (*.*)|*.*";
inline constexpr int kSaveBitmapDefaultFilter = 3;

// A name without extension gets ".GIF" with filter 1, ".PNG" with filter 3, ".bmp" otherwise.
std::string PictureFileName(std::string_view name, int filterIndex);
// The kind of picture a name asks for: GIF, PNG, anything else BMP (extension in any case).
PictureFormat PictureFormatOf(std::string_view name);

// Saved screen views: the file in the pictures folder and the picture of slot n beside it.
inline constexpr std::string_view kScreenViewFile = "vnpic.ini";
std::string ScreenViewPicture(std::string_view folder, int slot);

}  // namespace varnek
