/*
 * Builds and reads picture file names. A name typed into the Save Bitmap dialog gets an extension
 * chosen by the selected filter, a name's extension picks the picture format, and a saved screen
 * view's picture is named after its slot inside a folder.
 */
#include "view/picture_files.h"

#include "base/text.h"
#include "files/paths.h"

namespace varnek {

std::string PictureFileName(std::string_view name, int filterIndex) {
  std::string result(name);
  // A name that already has any extension is kept as typed, whatever filter is selected.
  if (!FileExtension(name).empty()) return result;
  if (filterIndex == 1) return result + ".GIF";
  if (filterIndex == 3) return result + ".PNG";
  return result + ".bmp";
}

PictureFormat PictureFormatOf(std::string_view name) {
  const std::string_view ext = FileExtension(name);
  if (EqualsNoCase(ext, ".gif")) return PictureFormat::Gif;
  if (EqualsNoCase(ext, ".png")) return PictureFormat::Png;
  return PictureFormat::Bmp;
}

std::string ScreenViewPicture(std::string_view folder, int slot) {
  return WithTrailingSlash(folder) + std::to_string(slot) + ".gif";
}

}  // namespace varnek
