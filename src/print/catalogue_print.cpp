/*
 * Prints the tool catalogue through the shared listing writer. Page metrics are computed for three
 * columns of 8-point Arial, the writer lays out the lines and calls back at each page start to
 * draw the header, and this code feeds it two lines per tool. The Prompt field shows the job while
 * it runs and is cleared on both ways out.
 */
#include "print/catalogue_print.h"

#include <QPainter>
#include <QPrinter>

#include "base/ui.h"
#include "print/listing_layout.h"
#include "print/listing_writer.h"

namespace varnek {

namespace {

constexpr int kCatalogueColumns = 3;
constexpr int kCataloguePoints = 8;

}  // namespace

std::string CatalogueHeader(int page, const std::string& dateTime) {
  // Only the first page carries the date and time; later headers put three blanks before "Page".
  if (page == 1) return "Tool Catalog  Page 1 " + dateTime;
  return "Tool Catalog   Page " + std::to_string(page);
}

int PrintToolCatalogue(QPrinter& printer, const CatalogueJob& job, Ui& ui) {
  ui.SetPrompt("Printing NC");
  printer.setPageOrientation(QPageLayout::Portrait);
  printer.setDocName(QStringLiteral("Tool Catalog"));
  QPainter painter;
  if (!painter.begin(&printer)) {
    ui.ClearPrompt();
    return 0;
  }
  const PageMetrics m = ListingMetrics(printer.width(), printer.height(), printer.widthMM() / 25.4,
                                       kCataloguePoints, job.marginLines, kCatalogueColumns);
  QFont font(QStringLiteral("Arial"));
  // Points become pixels: 8 pt at 600 pixels per inch is 8 * 600 / 72 = 66 pixels, and at least 1
  // on a coarse page.
  font.setPixelSize(std::max(1, static_cast<int>(kCataloguePoints * m.pixelsPerInch / 72.0)));
  ListingWriter writer(printer, painter, m, kCatalogueColumns, ui);
  writer.font = font;
  writer.commentLines = true;
  writer.pictures = &job.pictures;
  writer.pageStarted = [&](int page) {
    painter.setFont(font);
    painter.setPen(Qt::black);
    painter.drawText(QPointF(m.margin, m.lineHeight),
                     QString::fromLatin1(CatalogueHeader(page, job.dateTime)));
  };
  writer.Begin();
  bool done = true;
  std::string comment;
  for (const CatalogueCategory& category : job.catalogue.categories) {
    for (const CatalogueTool& tool : category.tools) {
      comment.clear();
      // Without a comment character the tool line is a bare "TL " directive.
      if (job.pictures.commentChar != '\0') comment += job.pictures.commentChar;
      comment += "TL " + tool.file;
      // Each tool's line is followed by its category's name; a false from Line (a cancelled job)
      // stops both loops.
      done = writer.Line(comment, false) && writer.Line(category.name, false);
      if (!done) break;
    }
    if (!done) break;
  }
  // A cancelled job is aborted at the printer and reports 0 pages even when some were drawn.
  if (!done) printer.abort();
  painter.end();
  ui.ClearPrompt();
  return done ? writer.pages() : 0;
}

}  // namespace varnek
