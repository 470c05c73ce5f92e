/*
 * Prints an NC listing. It starts the painter and derives the page metrics, font and ink from the
 * job, with one-column jobs getting the printer font. It then builds a pageStarted callback that
 * draws the stamp and header. Twin turrets go through printTurrets, which uses LayOutTurrets.
 * Other jobs feed each line to a ListingWriter. When Escape is pressed the printer job is aborted
 * and 0 is returned. The Command and Prompt fields are cleared on every return.
 */
#include "print/nc_listing.h"

#include <QFont>
#include <QFontMetricsF>
#include <QPainter>
#include <QPrinter>
#include <algorithm>

#include "base/ui.h"
#include "print/listing_writer.h"
#include "render/qt_colour.h"

namespace varnek {

namespace {

// A stamp longer than this is not printed.
constexpr size_t kMaxStamp = 30;

// Each byte maps to one character.
QString latin1(const std::string& text) {
  return QString::fromLatin1(text.data(), static_cast<qsizetype>(text.size()));
}

// The stamp across the page width in bold Arial, as tall as fits (at most a quarter of the
// page), once at a quarter of the page height and once a third of the page further down.
void drawStamp(QPainter& painter, const QRect& page, const std::string& stamp, int colour) {
  QFont font(QStringLiteral("Arial"));
  font.setBold(true);
  // Starts at a quarter of the page height. Example: a text 6000 wide on a page 4800 wide shrinks
  // 1650 px to 1320.
  font.setPixelSize(std::max(1, page.height() / 4));
  const QString text = latin1(stamp);
  const double width = QFontMetricsF(font).horizontalAdvance(text);
  if (width > page.width())
    font.setPixelSize(std::max(1, static_cast<int>(font.pixelSize() * page.width() / width)));
  // Saves and restores the painter, so the bold stamp font and its colour do not stay on the
  // painter.
  painter.save();
  painter.setFont(font);
  painter.setPen(StoredColour(colour));
  // Example: a page 6600 high gives the positions 1650 and 3850, each lowered by half the ascent.
  for (double y : {page.height() / 4.0, page.height() / 4.0 + page.height() / 3.0}) {
    painter.drawText(QPointF(0, y + QFontMetricsF(font).ascent() / 2), text);
  }
  painter.restore();
}

// Two turrets: turret A's line n on the left half, turret B's on the right, under the headings.
// Returns the pages printed, 0 when Escape cancelled the job.
int printTurrets(QPrinter& printer, QPainter& painter, const ListingJob& job, const PageMetrics& m,
                 const std::function<void(int)>& pageStarted, Ui& ui) {
  const std::vector<PlacedLine> placed = LayOutTurrets(job.lines, job.turretB, m.linesPerPage);
  // An empty layout still prints one page with the headers and headings.
  const int pages = placed.empty() ? 1 : placed.back().page;
  auto baseline = [&m](int row) { return (row + 1) * m.lineHeight; };
  size_t next = 0;
  for (int pageNo = 1; pageNo <= pages; ++pageNo) {
    if (pageNo > 1) printer.newPage();
    pageStarted(pageNo);
    painter.setPen(QPen(Qt::black, m.penWidth));
    // One separator splits the page between the two turrets.
    painter.drawLine(QPointF(m.columnWidth + m.margin / 2, 0),
                     QPointF(m.columnWidth + m.margin / 2, printer.height()));
    // The headings stand on row 2, and the turret lines start on row 3.
    painter.drawText(QPointF(m.margin, baseline(2)), latin1(std::string(kTurretAHeading)));
    painter.drawText(QPointF(m.columnWidth + m.margin, baseline(2)), latin1(std::string(kTurretBHeading)));
    // next carries on across pages, so this loop relies on placed being in page order.
    for (; next < placed.size() && placed[next].page == pageNo; ++next) {
      // Returns 0 in the middle of a page, and PrintListing then aborts the printer.
      if (ui.CheckEscape()) return 0;
      const PlacedLine& p = placed[next];
      const QPointF at(p.column * m.columnWidth + m.margin, baseline(p.row + 3));
      if (job.options.highlight && HighlightedLine(p.text, job.commentChar, job.directives))
        painter.fillRect(
            QRectF(at.x(), at.y() - m.lineHeight * 0.8, m.columnWidth - m.margin / 2, m.lineHeight),
            Qt::yellow);
      painter.drawText(at, latin1(p.text));
    }
  }
  return pages;
}

}  // namespace

int PrintListing(QPrinter& printer, const ListingJob& job, Ui& ui) {
  const ListingOptions& o = job.options;
  // Two turrets always print in two columns, whatever the columns option says.
  const int columns = job.twinTurrets ? 2 : std::clamp(o.columns, 1, 4);
  if (columns == 1) ui.SetCommand("PRINT NC");
  ui.SetPrompt("Printing NC");
  printer.setPageOrientation(QPageLayout::Portrait);
  printer.setDocName(latin1(job.fileName));
  QPainter painter;
  // If the painter cannot start, the fields are cleared and no pages are reported.
  if (!painter.begin(&printer)) {
    ui.ClearCommand();
    ui.ClearPrompt();
    return 0;
  }
  const QRect page(0, 0, printer.width(), printer.height());
  // Example: 210 mm gives about 8.27 inches.
  const double widthInches = printer.widthMM() / 25.4;
  const int points = ListingFontSize(columns, job.fontSize);
  const PageMetrics m =
      ListingMetrics(page.width(), page.height(), widthInches, points, job.marginLines, columns);

  QFont font(columns == 1 ? latin1(job.fontName) : QStringLiteral("Arial"));
  // Example: 10 points at 600 pixels per inch give 83 pixels, and the size is never below 1.
  font.setPixelSize(std::max(1, static_cast<int>(points * m.pixelsPerInch / 72.0)));
  // Bold, italic and the font colour apply only to one column; several columns print in black
  // Arial.
  if (columns == 1) {
    font.setBold(job.fontBold);
    font.setItalic(job.fontItalic);
  }
  const QColor ink = columns == 1 ? StoredColour(job.fontColour) : QColor(Qt::black);
  // The stamp prints only when the option is on and the text has 1 to 30 characters.
  const bool stamp = o.stamp && !job.stamp.empty() && job.stamp.size() <= kMaxStamp;
  // The header stands in row 1 of every page, the stamp behind the page.
  auto pageStarted = [&](int pageNo) {
    // The stamp is drawn first, so the header and the lines paint over it.
    if (stamp) drawStamp(painter, page, job.stamp, job.stampColour);
    painter.setFont(font);
    painter.setPen(ink);
    const std::string header = pageNo == 1 ? FirstPageHeader(job.fileName, pageNo, job.dateTime, job.chars)
                                           : PageHeader(job.fileName, pageNo);
    painter.drawText(QPointF(m.margin, m.lineHeight), latin1(header));
  };

  bool done = true;
  int pages = 0;
  if (job.twinTurrets) {
    pages = printTurrets(printer, painter, job, m, pageStarted, ui);
    done = pages > 0;
  } else {
    ListingWriter writer(printer, painter, m, columns, ui);
    writer.pageStarted = pageStarted;
    writer.font = font;
    writer.ink = ink;
    writer.commentLines = o.commentLines;
    // The writer points into job, which outlives it within this call.
    writer.pictures = o.pictures ? &job.pictures : nullptr;
    writer.Begin();
    for (const std::string& line : job.lines) {
      // With no comment character no line counts as a comment, so in comment-lines mode every row
      // stays blank.
      const bool hasComment = job.commentChar != '\0' && line.find(job.commentChar) != std::string::npos;
      if (o.commentLines && !hasComment) {
        // The line keeps its row but prints nothing, not even its pictures.
        if (!(done = writer.Line(std::string_view(), false, false))) break;
        continue;
      }
      const bool yellow = o.highlight && HighlightedLine(line, job.commentChar, job.directives);
      if (!(done = writer.Line(line, yellow))) break;
    }
    pages = writer.pages();
  }
  // The job is aborted before the painter ends, so a cancelled listing is not output.
  if (!done) printer.abort();
  painter.end();
  ui.ClearCommand();
  ui.ClearPrompt();
  return done ? pages : 0;
}

}  // namespace varnek
