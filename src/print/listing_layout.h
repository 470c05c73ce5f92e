#pragma once

#include <array>
#include <string>
#include <string_view>
#include <vector>

#include "nc/program_text.h"

namespace varnek {

// What a listing prints and how.
struct ListingOptions {
  int columns = 1;  // 1 to 4
  bool highlight = false;
  bool stamp = false;
  bool pictures = false;      // tool drawings and picture files above their lines
  bool commentLines = false;  // only lines with a comment printed (each line still takes its row)
};

// The measures of a listing page in printer pixels.
struct PageMetrics {
  double pixelsPerInch = 0;
  double penWidth = 0;
  double lineHeight = 0;
  int linesPerPage = 1;
  double margin = 0;
  double columnWidth = 0;
};

// Pixels per inch from the page width in pixels and in inches; line height from the font size
// (times 1.1 for listings); lines per page leave room for the header; the left margin is
// `marginLines` line heights.
PageMetrics ListingMetrics(int pageWidth, int pageHeight, double pageWidthInches, double fontPoints,
                           int marginLines, int columns);

// The font size of a listing: the printer font with one column, else 10, 8 or 6 points.
int ListingFontSize(int columns, int printerFontSize);

// The lines a listing prints (1-based, inclusive): the selection, or the whole program when fewer
// than three lines are selected. `selFirst` 0 means nothing is selected.
LineRange ListingRange(int selFirst, int selLast, int lineCount);

// "PrintMargin" as the listing reads it: a whole number, else 10.
int ListingMargin(std::string_view text);

// Page headers: the first page with date, time and the program's character count.
std::string FirstPageHeader(std::string_view file, int page, std::string_view dateTime, long long chars);
std::string PageHeader(std::string_view file, int page);

// Whether a line is printed on yellow: an ordinary comment (the comment start character, nowhere
// directly followed by a blank, and no comment directive), a tool change ("M6" and "T"), or a
// line holding "A".
bool HighlightedLine(std::string_view line, char commentChar, const std::array<std::string, 42>& directives);

// One line's place in the listing.
struct PlacedLine {
  int page = 1;    // 1-based
  int column = 0;  // 0-based
  int row = 0;     // 0-based within the column's body
  std::string text;
  bool highlighted = false;
};

// Places lines column by column, top to bottom, `linesPerPage` per column, `columns` per page.
std::vector<PlacedLine> LayOutColumns(const std::vector<std::string>& lines, int linesPerPage, int columns);

// Two turrets side by side: turret A's line n on the left half and turret B's line n on the right
// half of the same row; a page holds `linesPerPage` rows below the two headings.
std::vector<PlacedLine> LayOutTurrets(const std::vector<std::string>& turretA,
                                      const std::vector<std::string>& turretB, int linesPerPage);

inline constexpr std::string_view kTurretAHeading = "************ TURRET A ***********";
inline constexpr std::string_view kTurretBHeading = "************ TURRET B ***********";

}  // namespace varnek
