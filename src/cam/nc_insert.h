#pragma once

// NC output of the tool-path commands into an editor slot: the Insert buttons that write the
// last position into the line at the cursor, Auto Insert of each move as a new line, and the
// insertion of a whole contour. Every change goes through the program text access layer and is
// one undo step.

#include <string>
#include <string_view>
#include <vector>

#include "cad/geometry.h"

namespace varnek {

class Context;
class Lexer;

// The last move of a command: its target and its NC words (the whole G2/G3 block for arcs).
struct LastCamMove {
  bool valid = false;
  bool arc = false;
  Point2 position;
  std::string text;
};

// What an Insert button writes.
enum class InsertWord { X, Y, Z, XY, XZ, Arc };

// The line with the first word of `letter` in its code part set to `word` (the letter and its
// value text), or `word` appended to the code part when there is none; the comment stays.
std::string SetWordInLine(std::string_view line, std::string_view word, char commentChar);

// An Insert button: edits the line at the cursor of the slot with the last move; with
// `asNewLine` a new line is opened after the cursor line first (the X/Y and X/Z inserts then
// start with "G" fmt(G, 1)). Insert Arc replaces the line by the move's block, keeping the line's
// own N word first and F word last. False when there is no move or no editor.
bool InsertLastMove(Context& ctx, int slot, InsertWord what, const LastCamMove& last, bool asNewLine);

// Auto Insert: a new line after the cursor line holding the move: "G" fmt(G, 1) and the X/Y
// (Mill, EDM) or X/Z (Lathe) words, or the arc block.
bool AutoInsertMove(Context& ctx, int slot, const LastCamMove& last);

// The contour blocks as they are inserted: lines that are only "G1" or "G01" dropped, and "G"
// fmt(G, 0) in front of the first line unless it holds a G word.
std::vector<std::string> TidyContour(const std::vector<std::string>& blocks, const Lexer& lexer);
// Insert at Cursor: the tidied blocks and an empty line inserted before the cursor line; the
// cursor then stands after them. False when there is nothing to insert or no editor.
bool InsertContourText(Context& ctx, int slot, const std::vector<std::string>& blocks);

}  // namespace varnek
