#pragma once

#include <QColor>
#include <QFont>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "print/listing_layout.h"
#include "print/listing_pictures.h"

class QPainter;
class QPrinter;

namespace varnek {

class Ui;

// Writes the body of a paged listing: lines column by column, top to bottom, with their pictures
// (tool drawings and picture files) above them, pages begun as they fill. Used by the NC listing
// and the tool catalogue.
class ListingWriter {
public:
  ListingWriter(QPrinter& printer, QPainter& painter, const PageMetrics& metrics, int columns, Ui& ui);

  // Called for each new page (after the page is cleared): the header and any stamp.
  std::function<void(int page)> pageStarted;
  QFont font;
  QColor ink = Qt::black;
  int bodyRow = 2;            // the row of the page where the columns begin (the header is row 0)
  bool commentLines = false;  // tool drawings taller and captioned
  const PictureSource* pictures = nullptr;  // null: no pictures

  // Starts page 1.
  void Begin();
  // Prints one line: its pictures, then (when `printText`) its text on yellow or not. False when
  // Escape was pressed (the caller cancels the job).
  bool Line(std::string_view text, bool highlighted, bool printText = true);
  // The next line goes to the top of the next column.
  void EndColumn();
  int pages() const { return m_page; }
  // Where the next line goes: column (0-based) and row within the column's body (0-based).
  int column() const { return m_column; }
  int row() const { return m_row; }

private:
  void startPage();
  void nextColumnIfFull();
  double rowTop(int row) const { return (row + bodyRow) * m_m.lineHeight + m_m.lineHeight * 0.2; }
  double columnLeft() const { return m_column * m_m.columnWidth; }
  // The column ends unless `first` rows plus `remaining` more still fit; true when it ended.
  bool fitOrEndColumn(int first, int remaining, bool& moved);
  void toolPicture(const LinePicture& picture, bool& moved);
  void filePicture(const LinePicture& picture, bool& moved);

  QPrinter& m_printer;
  QPainter& m_painter;
  PageMetrics m_m;
  int m_columns;
  Ui& m_ui;
  int m_page = 0;
  int m_column = 0;
  int m_row = 0;
};

}  // namespace varnek
