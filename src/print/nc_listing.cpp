#include "print/nc_listing.h"

#include <QFont>
#include <QFontMetricsF>
#include <QPainter>
#include <QPrinter>
#include <algorithm>

#include "base/ui.h"
#include "render/qt_colour.h"

namespace varnek {

namespace {

// A stamp longer than this is not printed.
constexpr size_t kMaxStamp = 30;

QString latin1(const std::string& text) {
  return QString::fromLatin1(text.data(), static_cast<qsizetype>(text.size()));
}

// The stamp across the page width in bold Arial, as tall as fits (at most a quarter of the
// page), once at a quarter of the page height and once a third of the page further down.
void drawStamp(QPainter& painter, const QRect& page, const std::string& stamp, int colour) {
  QFont font(QStringLiteral("Arial"));
  font.setBold(true);
  font.setPixelSize(std::max(1, page.height() / 4));
  const QString text = latin1(stamp);
  const double width = QFontMetricsF(font).horizontalAdvance(text);
  if (width > page.width())
    font.setPixelSize(std::max(1, static_cast<int>(font.pixelSize() * page.width() / width)));
  painter.save();
  painter.setFont(font);
  painter.setPen(StoredColour(colour));
  for (double y : {page.height() / 4.0, page.height() / 4.0 + page.height() / 3.0}) {
    painter.drawText(QPointF(0, y + QFontMetricsF(font).ascent() / 2), text);
  }
  painter.restore();
}

}  // namespace

int PrintListing(QPrinter& printer, const ListingJob& job, Ui& ui) {
  const ListingOptions& o = job.options;
  const int columns = job.twinTurrets ? 2 : std::clamp(o.columns, 1, 4);
  if (columns == 1) ui.SetCommand("PRINT NC");
  ui.SetPrompt("Printing NC");
  printer.setPageOrientation(QPageLayout::Portrait);
  printer.setDocName(latin1(job.fileName));
  QPainter painter;
  if (!painter.begin(&printer)) {
    ui.ClearCommand();
    ui.ClearPrompt();
    return 0;
  }
  const QRect page(0, 0, printer.width(), printer.height());
  const double widthInches = printer.widthMM() / 25.4;
  const int points = ListingFontSize(columns, job.fontSize);
  const PageMetrics m =
      ListingMetrics(page.width(), page.height(), widthInches, points, job.marginLines, columns);

  QFont font(columns == 1 ? latin1(job.fontName) : QStringLiteral("Arial"));
  font.setPixelSize(std::max(1, static_cast<int>(points * m.pixelsPerInch / 72.0)));
  if (columns == 1) {
    font.setBold(job.fontBold);
    font.setItalic(job.fontItalic);
  }
  const QColor ink = columns == 1 ? StoredColour(job.fontColour) : QColor(Qt::black);
  const bool stamp = o.stamp && !job.stamp.empty() && job.stamp.size() <= kMaxStamp;

  std::vector<PlacedLine> placed = job.twinTurrets ? LayOutTurrets(job.lines, job.turretB, m.linesPerPage)
                                                   : LayOutColumns(job.lines, m.linesPerPage, columns);
  if (o.highlight) {
    for (PlacedLine& p : placed) p.highlighted = HighlightedLine(p.text, job.commentChar, job.directives);
  }
  const int pages = placed.empty() ? 1 : placed.back().page;
  // The header stands in row 1, the body from row 3.
  auto rowBaseline = [&m](int row) { return (row + 1) * m.lineHeight; };
  const QPen separator(Qt::black, m.penWidth);
  size_t next = 0;
  bool cancelled = false;
  for (int pageNo = 1; pageNo <= pages && !cancelled; ++pageNo) {
    if (pageNo > 1) printer.newPage();
    if (stamp) drawStamp(painter, page, job.stamp, job.stampColour);
    painter.setFont(font);
    painter.setPen(ink);
    const std::string header = pageNo == 1 ? FirstPageHeader(job.fileName, pageNo, job.dateTime, job.chars)
                                           : PageHeader(job.fileName, pageNo);
    painter.drawText(QPointF(m.margin, rowBaseline(0)), latin1(header));
    painter.setPen(separator);
    for (int c = 1; c < columns; ++c) {
      const double x = c * m.columnWidth + m.margin / 2;
      painter.drawLine(QPointF(x, 0), QPointF(x, page.height()));
    }
    const int bodyRow = job.twinTurrets ? 3 : 2;
    if (job.twinTurrets) {
      painter.setPen(ink);
      painter.drawText(QPointF(m.margin, rowBaseline(2)), latin1(std::string(kTurretAHeading)));
      painter.drawText(QPointF(m.columnWidth + m.margin, rowBaseline(2)),
                       latin1(std::string(kTurretBHeading)));
    }
    for (; next < placed.size() && placed[next].page == pageNo; ++next) {
      if (ui.CheckEscape()) {
        cancelled = true;
        break;
      }
      const PlacedLine& p = placed[next];
      const double x = p.column * m.columnWidth + m.margin;
      const double y = rowBaseline(p.row + bodyRow);
      if (p.highlighted) {
        painter.fillRect(QRectF(x, y - m.lineHeight * 0.8, m.columnWidth - m.margin / 2, m.lineHeight),
                         Qt::yellow);
      }
      painter.setPen(ink);
      painter.drawText(QPointF(x, y), latin1(p.text));
    }
  }
  if (cancelled) {
    printer.abort();
    painter.end();
  } else {
    painter.end();
  }
  ui.ClearCommand();
  ui.ClearPrompt();
  return cancelled ? 0 : pages;
}

}  // namespace varnek
