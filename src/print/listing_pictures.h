#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "cad/drawing_state.h"

namespace varnek {

// The pictures a listing line asks for when pictures are printed.
enum class PictureKind {
  Tool,      // "TL ": the tool drawing of the named tool
  Bitmap,    // "TPB ": a bitmap
  Inverted,  // "TPI ": a bitmap printed inverted when the plot background is black
  Metafile,  // "TPM ": a metafile picture
  Drawing,   // "PCDL ": a drawing file
};

struct LinePicture {
  PictureKind kind = PictureKind::Tool;
  std::string name;  // the tool name, or the picture's file name (extension completed)
};

// Where the pictures of a listing come from and how they are drawn.
struct PictureSource {
  char commentChar = '(';
  char endCommentChar = ')';
  char multiCommentChar = ';';
  std::string toolFolder;     // tool drawings
  std::string pictureFolder;  // TPB, TPI, TPM and PCDL pictures (ends with "/")
  int solidLayer = 0;
  bool reverseX = false;         // "Print Tools Reverse X": tool drawings mirrored
  bool blackBackground = false;  // TPI pictures print inverted
};

// The pictures of a line, tool drawing first: a line holding the comment start character and
// "TL " (or the directive separator and "TL") names a tool; the comment start character followed
// by "TPB ", "TPI ", "TPM " or "PCDL " names a picture file. A picture's name is the comment
// without its first five characters and its end character, trimmed; without "." it gets ".bmp"
// (TPB, TPI), ".emf" (TPM) or ".cdl" (PCDL).
std::vector<LinePicture> PicturesOfLine(std::string_view line, const PictureSource& source);

// The caption under a tool drawing in comment-lines mode: comment start, "R=" radius, " X=" and
// " Z=" when either centre value is above 0, " ANG=" when the angle is above 0, " OR=" when
// there is an orientation, " W=" when the width is above 0, comment end.
std::string ToolCaption(const ToolNose& tool, char commentChar, char endCommentChar);

// The rows a picture file takes: 20, corrected by the difference between its printed height and
// width counted in rows (a taller picture takes more, a wider one fewer), at least 1.
int PictureRows(double printedWidth, double printedHeight, double lineHeight);

}  // namespace varnek
