/*
 * Finds the pictures that a listing line asks for, writes the caption under a tool drawing, and
 * sizes picture files in rows. PicturesOfLine first looks for a tool directive after either
 * comment character and rebuilds it into one comment form for ToolNameOfComment. It then looks up
 * each picture keyword in the kPictures table, taking only the first match of each, and derives
 * the file name with pictureName. ListingWriter uses PictureRows to move its row cursor past a
 * printed picture file.
 */
#include "print/listing_pictures.h"

#include <algorithm>
#include <cmath>

#include "base/text.h"
#include "cadfiles/tool_drawing.h"

namespace varnek {

namespace {

struct PictureDirective {
  std::string_view keyword;
  PictureKind kind;
  std::string_view extension;
};

// The table's order sets the order of file pictures in the result, after any tool drawing.
constexpr PictureDirective kPictures[] = {{"TPB ", PictureKind::Bitmap, ".bmp"},
                                          {"TPI ", PictureKind::Inverted, ".bmp"},
                                          {"TPM ", PictureKind::Metafile, ".emf"},
                                          {"PCDL ", PictureKind::Drawing, ".cdl"}};

// The position of the comment start character directly followed by `keyword`, or npos.
size_t directiveAt(std::string_view line, char commentChar, std::string_view keyword) {
  // Every occurrence of the comment character is tried, so in "G0 (X) (TPB a)" the match is the
  // second "(".
  for (size_t i = line.find(commentChar); i != std::string_view::npos; i = line.find(commentChar, i + 1)) {
    if (line.substr(i + 1, keyword.size()) == keyword) return i;
  }
  return std::string_view::npos;
}

std::string pictureName(std::string_view comment, char endCommentChar, std::string_view extension) {
  // Drops five characters: the comment character and four more. With "(TPB a)" this leaves "a)".
  // With "(PCDL a)" it leaves " a)", and the blank loop below removes the blank.
  std::string_view rest = comment.size() > 5 ? comment.substr(5) : std::string_view();
  rest = TrimRight(rest);
  // The end character is removed only when it is last after trimming, so "a)" becomes "a" and then
  // "a.bmp".
  if (endCommentChar != '\0' && !rest.empty() && rest.back() == endCommentChar) rest.remove_suffix(1);
  while (!rest.empty() && (rest.front() == ' ' || rest.front() == '\t')) rest.remove_prefix(1);
  std::string name(TrimRight(rest));
  // The extension is added only when the name has no "." anywhere, and an empty name yields no
  // picture.
  if (!name.empty() && name.find('.') == std::string::npos) name += extension;
  return name;
}

}  // namespace

std::vector<LinePicture> PicturesOfLine(std::string_view line, const PictureSource& source) {
  std::vector<LinePicture> pictures;
  const char c = source.commentChar;
  // With no comment start character a line has no pictures, even when a directive separator is
  // set.
  if (c == '\0') return pictures;
  const bool tool = directiveAt(line, c, "TL ") != std::string_view::npos ||
                    (source.multiCommentChar != '\0' &&
                     directiveAt(line, source.multiCommentChar, "TL") != std::string_view::npos);
  if (tool) {
    // The text from the first "TL" on, with the comment start character in front ("TL" may be
    // followed directly by the name after the directive separator).
    std::string_view rest = line.substr(line.find("TL") + 2);
    while (!rest.empty() && rest.front() == ' ') rest.remove_prefix(1);
    // Both forms become the same text: with "(" as the comment character, ";TLfoo" becomes "(TL
    // foo".
    const std::string comment = std::string(1, c) + "TL " + std::string(rest);
    std::string name = ToolNameOfComment(comment, c, source.endCommentChar);
    if (!name.empty()) pictures.push_back({PictureKind::Tool, std::move(name)});
  }
  for (const PictureDirective& d : kPictures) {
    const size_t at = directiveAt(line, c, d.keyword);
    if (at == std::string_view::npos) continue;
    std::string name = pictureName(line.substr(at), source.endCommentChar, d.extension);
    if (!name.empty()) pictures.push_back({d.kind, std::move(name)});
  }
  return pictures;
}

std::string ToolCaption(const ToolNose& tool, char commentChar, char endCommentChar) {
  std::string text;
  if (commentChar != '\0') text += commentChar;
  text += "R=" + FormatPlain(tool.radius);
  if (tool.centreX > 0 || tool.centreZ > 0)
    text += " X=" + FormatPlain(tool.centreX) + " Z=" + FormatPlain(tool.centreZ);
  if (tool.angle > 0) text += " ANG=" + FormatPlain(tool.angle);
  if (tool.orientation >= 1) text += " OR=" + std::to_string(tool.orientation);
  if (tool.width > 0) text += " W=" + FormatPlain(tool.width);
  if (endCommentChar != '\0') text += endCommentChar;
  return text;
}

// Example: a width of 300, a height of 450 and a line height of 50 give a correction of 3, so 23
// rows. A width of 600 and a height of 150 give 20 - 9 = 11 rows.
int PictureRows(double printedWidth, double printedHeight, double lineHeight) {
  if (!(lineHeight > 0)) return 20;
  const double correction = (printedHeight - printedWidth) / lineHeight;
  if (!std::isfinite(correction)) return 20;
  // The clamp keeps lround within range for huge ratios, and max keeps at least one row.
  return std::max(1, 20 + static_cast<int>(std::lround(std::clamp(correction, -1e6, 1e6))));
}

}  // namespace varnek
