/*
 * Works out the geometry and texts of printed program listings. ListingMetrics turns the page size
 * and font into pixels per inch, line height, lines per page, margin and column width.
 * LayOutColumns and LayOutTurrets use the lines-per-page count to give each line a page, column
 * and row. The other functions pick the font size, the range of lines printed, the margin and the
 * page headers, and decide which lines are highlighted.
 */
#include "print/listing_layout.h"

#include <algorithm>
#include <cmath>

#include "base/text.h"

namespace varnek {

PageMetrics ListingMetrics(int pageWidth, int pageHeight, double pageWidthInches, double fontPoints,
                           int marginLines, int columns) {
  PageMetrics m;
  // Without a physical width the page is taken as 72 pixels per inch.
  m.pixelsPerInch = pageWidthInches > 0 ? pageWidth / pageWidthInches : 72.0;
  m.penWidth = 0.005 * m.pixelsPerInch;
  // The line height is the font size in pixels plus 10%: 8 pt at 600 pixels per inch gives 66.7 *
  // 1.1 = 73.3 pixels.
  m.lineHeight = std::max(1.0, fontPoints * m.pixelsPerInch / 72.0 * 1.1);
  // At least one line per column, so a page always makes progress.
  m.linesPerPage = std::max(1, static_cast<int>(std::lround(pageHeight / m.lineHeight)) - 4);
  m.margin = std::max(0, marginLines) * m.lineHeight;
  // The margin is taken from the page width once, not once per column, and the column count is
  // clamped to 1..4 before dividing.
  m.columnWidth = (pageWidth - m.margin) / std::clamp(columns, 1, 4);
  return m;
}

int ListingFontSize(int columns, int printerFontSize) {
  switch (columns) {
    case 2:
      return 10;
    case 3:
      return 8;
    case 4:
      return 6;
    default:
      // One column, or any count other than 2 to 4, uses the printer font size, or 11 when that is
      // not set.
      return printerFontSize > 0 ? printerFontSize : 11;
  }
}

LineRange ListingRange(int selFirst, int selLast, int lineCount) {
  if (selFirst >= 1 && selLast - selFirst + 1 >= 3 && selLast <= lineCount) return {selFirst, selLast};
  return {1, lineCount};
}

int ListingMargin(std::string_view text) {
  return ParseInt(text, 10);
}

std::string FirstPageHeader(std::string_view file, int page, std::string_view dateTime, long long chars) {
  return PageHeader(file, page) + " " + std::string(dateTime) + " Chars=" + std::to_string(chars);
}

std::string PageHeader(std::string_view file, int page) {
  return "File:" + std::string(file) + "  Page " + std::to_string(page);
}

bool HighlightedLine(std::string_view line, char commentChar, const std::array<std::string, 42>& directives) {
  // A line with both "M6" and "T", or any "A", is highlighted whatever its comments hold.
  if (line.find("M6") != std::string_view::npos && line.find('T') != std::string_view::npos) return true;
  if (line.find('A') != std::string_view::npos) return true;
  if (commentChar == '\0' || line.find(commentChar) == std::string_view::npos) return false;
  for (size_t i = line.find(commentChar); i != std::string_view::npos; i = line.find(commentChar, i + 1)) {
    // A comment character followed by a blank marks a plain comment, which keeps the whole line
    // unhighlighted even when another comment on it would qualify.
    if (i + 1 < line.size() && line[i + 1] == ' ') return false;
  }
  for (const std::string& d : directives) {
    // Empty directive slots are skipped, because every line contains the empty string.
    if (!d.empty() && line.find(d) != std::string_view::npos) return false;
  }
  return true;
}

std::vector<PlacedLine> LayOutColumns(const std::vector<std::string>& lines, int linesPerPage, int columns) {
  const int perPage = std::max(1, linesPerPage);
  const int cols = std::clamp(columns, 1, 4);
  std::vector<PlacedLine> placed;
  placed.reserve(lines.size());
  for (size_t i = 0; i < lines.size(); ++i) {
    const int n = static_cast<int>(i);
    PlacedLine p;
    // Lines fill a column from top to bottom, then the next column, then the next page: with 50
    // lines per page and 3 columns, index 160 is page 2, column 0, row 10.
    p.page = n / (perPage * cols) + 1;
    p.column = (n / perPage) % cols;
    p.row = n % perPage;
    p.text = lines[i];
    placed.push_back(std::move(p));
  }
  return placed;
}

std::vector<PlacedLine> LayOutTurrets(const std::vector<std::string>& turretA,
                                      const std::vector<std::string>& turretB, int linesPerPage) {
  const int perPage = std::max(1, linesPerPage);
  std::vector<PlacedLine> placed;
  const size_t rows = std::max(turretA.size(), turretB.size());
  for (size_t i = 0; i < rows; ++i) {
    const int n = static_cast<int>(i);
    for (int side = 0; side < 2; ++side) {
      const auto& lines = side == 0 ? turretA : turretB;
      if (i >= lines.size()) continue;
      // Both turrets share a row number, A in column 0 and B in column 1; from the end of the
      // shorter list on, its side stays empty.
      placed.push_back({n / perPage + 1, side, n % perPage, lines[i], false});
    }
  }
  return placed;
}

}  // namespace varnek
