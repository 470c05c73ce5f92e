/*
 * Prints the body of a listing through a QPainter. A page, column and row cursor decides where
 * each line goes. Begin must run before Line: startPage makes page 1 and calls pageStarted for the
 * header. Each Line first draws the pictures the line names, and each picture may move the cursor
 * on a column. It then prints the text at the cursor row and advances one row. A full column moves
 * to the next column, and after the last column a new page starts. Rows count within the body;
 * bodyRow offsets them below the header.
 */
#include "print/listing_writer.h"

#include <QFile>
#include <QImage>
#include <QPainter>
#include <QPrinter>
#include <QSvgRenderer>
#include <algorithm>

#include "base/ui.h"
#include "cadfiles/tool_drawing.h"
#include "print/tool_picture.h"

namespace varnek {

namespace {

QString latin1(std::string_view text) {
  return QString::fromLatin1(text.data(), static_cast<qsizetype>(text.size()));
}

// The picture file of a name: the name itself when it has a folder, else in the picture folder.
QString picturePath(const std::string& name, const PictureSource& source) {
  // Backslashes become slashes. A name with any separator is used as given, and a bare name is
  // joined to the picture folder.
  std::string path = name;
  std::replace(path.begin(), path.end(), '\\', '/');
  if (path.find('/') == std::string::npos) path = source.pictureFolder + path;
  return latin1(path);
}

}  // namespace

ListingWriter::ListingWriter(QPrinter& printer, QPainter& painter, const PageMetrics& metrics, int columns,
                             Ui& ui)
    : m_printer(printer), m_painter(painter), m_m(metrics), m_columns(std::clamp(columns, 1, 4)), m_ui(ui) {}

void ListingWriter::Begin() {
  startPage();
}

void ListingWriter::startPage() {
  // A new page is requested only after the first, so page 1 is the printer's current page.
  if (m_page > 0) m_printer.newPage();
  ++m_page;
  m_column = 0;
  m_row = 0;
  // The callback runs before the separators are drawn, so the separators paint over any stamp.
  if (pageStarted) pageStarted(m_page);
  m_painter.setPen(QPen(Qt::black, m_m.penWidth));
  const double height = m_printer.height();
  for (int c = 1; c < m_columns; ++c) {
    // Example: with a column width of 1000 and a margin of 80, the first separator stands at x =
    // 1040.
    const double x = c * m_m.columnWidth + m_m.margin / 2;
    m_painter.drawLine(QPointF(x, 0), QPointF(x, height));
  }
}

void ListingWriter::EndColumn() {
  m_row = 0;
  // When the last column ends a new page starts, and startPage resets the column and row.
  if (++m_column >= m_columns) startPage();
}

void ListingWriter::nextColumnIfFull() {
  if (m_row >= m_m.linesPerPage) EndColumn();
}

bool ListingWriter::fitOrEndColumn(int first, int remaining, bool& moved) {
  // A picture moves once; at the top of a column it is drawn whatever room is left.
  if (moved || m_row == 0 || m_m.linesPerPage - (m_row + first) >= remaining) return false;
  EndColumn();
  moved = true;
  return true;
}

void ListingWriter::toolPicture(const LinePicture& picture, bool& moved) {
  ToolDrawing drawing;
  const std::string path = ToolDrawingPath(picture.name, pictures->toolFolder);
  // An unreadable or empty drawing takes no rows.
  if (!ReadToolDrawing(path, pictures->solidLayer, drawing) || drawing.segments == 0) return;
  // The drawing takes 2k rows: 6 normally, or 12 in comment-lines mode plus 2 caption rows.
  const int k = commentLines ? 6 : 3;
  nextColumnIfFull();
  fitOrEndColumn(k, k + 1, moved);
  const double lh = m_m.lineHeight;
  const double left = columnLeft() + m_m.margin;
  // The width is capped at 3k line heights. Example: k = 3 and a line height of 40 give a box at
  // most 360 wide and 220 tall.
  const double width = std::min(m_m.columnWidth - m_m.margin, 3.0 * k * lh);
  DrawToolDrawing(m_painter, drawing, QRectF(left, rowTop(m_row), width, 2 * k * lh - lh * 0.5),
                  pictures->reverseX, m_m.penWidth, false);
  m_row += 2 * k;
  if (!commentLines) return;
  m_painter.setPen(QPen(Qt::black, m_m.penWidth));
  // The rule runs between the drawing (which ends half a row above) and the caption.
  const double y = rowTop(m_row);
  const double ruleY = y - 0.25 * lh;
  m_painter.drawLine(QPointF(columnLeft() + m_m.margin, ruleY),
                     QPointF(columnLeft() + m_m.columnWidth, ruleY));
  m_painter.setFont(font);
  m_painter.setPen(ink);
  // The caption baseline sits 0.8 of a row below the caption row's top.
  m_painter.drawText(QPointF(left, y + lh * 0.8),
                     latin1(ToolCaption(drawing.nose, pictures->commentChar, pictures->endCommentChar)));
  m_row += 2;
}

void ListingWriter::filePicture(const LinePicture& picture, bool& moved) {
  QString path = picturePath(picture.name, *pictures);
  QImage image;
  QSvgRenderer metafile;
  ToolDrawing drawing;
  // Stays 1.0 when a metafile fails to load, so its empty rows cover a square box.
  double aspect = 1.0;  // height / width
  switch (picture.kind) {
    case PictureKind::Bitmap:
    case PictureKind::Inverted:
      // An unreadable bitmap takes no rows.
      if (!image.load(path)) return;
      if (image.width() <= 0) return;
      if (picture.kind == PictureKind::Inverted && pictures->blackBackground) image.invertPixels();
      aspect = static_cast<double>(image.height()) / image.width();
      break;
    case PictureKind::Metafile:
      // A missing ".emf" file is retried with the same stem and ".wmf".
      if (!QFile::exists(path) && path.endsWith(QStringLiteral(".emf"), Qt::CaseInsensitive))
        path = path.left(path.size() - 4) + QStringLiteral(".wmf");
      // A metafile that is missing, or cannot be drawn, leaves its rows empty.
      if (metafile.load(path) && metafile.defaultSize().width() > 0)
        aspect = static_cast<double>(metafile.defaultSize().height()) / metafile.defaultSize().width();
      break;
    case PictureKind::Drawing:
      if (!ReadToolDrawing(ToolDrawingPath(picture.name, pictures->pictureFolder), pictures->solidLayer,
                           drawing) ||
          drawing.segments == 0)
        return;
      break;
    case PictureKind::Tool:
      // Tool drawings go through toolPicture, so this case takes no rows.
      return;
  }
  nextColumnIfFull();
  fitOrEndColumn(10, 11, moved);
  // With one column a picture takes half the column width, otherwise the full width.
  const double width = m_columns == 1 ? m_m.columnWidth / 2 : m_m.columnWidth;
  const double height = width * aspect;
  const QRectF box(columnLeft(), rowTop(m_row), width, height);
  // Only one source is filled for a given kind, so at most one branch draws.
  if (!image.isNull()) {
    m_painter.drawImage(box, image);
  } else if (metafile.isValid()) {
    metafile.render(&m_painter, box);
  } else if (drawing.segments > 0) {
    DrawToolDrawing(m_painter, drawing, box, false, m_m.penWidth, false);
  }
  // Example: width 800, aspect 0.75 gives a height of 600. With a line height of 40 that is 20 - 5
  // = 15 rows.
  m_row += PictureRows(width, height, m_m.lineHeight);
}

bool ListingWriter::Line(std::string_view text, bool highlighted, bool printText) {
  // Checked before anything is drawn, so a cancelled line leaves the cursor where it was.
  if (m_ui.CheckEscape()) return false;
  if (pictures != nullptr) {
    for (const LinePicture& p : PicturesOfLine(text, *pictures)) {
      // Reset for each picture, so every picture may push to a new column once.
      bool moved = false;
      if (p.kind == PictureKind::Tool)
        toolPicture(p, moved);
      else
        filePicture(p, moved);
    }
  }
  // Checked after the pictures, so pictures that fill the column push the text to the next column.
  nextColumnIfFull();
  if (printText) {
    const double x = columnLeft() + m_m.margin;
    // The baseline is the bottom of the row. Example: row 0, bodyRow 2 and a line height of 40
    // give 120.
    const double baseline = (m_row + bodyRow + 1) * m_m.lineHeight;
    if (highlighted) {
      m_painter.fillRect(
          QRectF(x, baseline - m_m.lineHeight * 0.8, m_m.columnWidth - m_m.margin / 2, m_m.lineHeight),
          Qt::yellow);
    }
    m_painter.setFont(font);
    m_painter.setPen(ink);
    m_painter.drawText(QPointF(x, baseline), latin1(text));
  }
  // The row advances even when printText is false, so a hidden line keeps its place.
  ++m_row;
  return true;
}

}  // namespace varnek
