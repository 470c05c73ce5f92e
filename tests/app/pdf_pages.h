#pragma once

// Printing to PDF in the tests and reading the files back: the text of each page (pdftotext), the words
// with their boxes in points (pdftotext -bbox) and a page rendered as a picture (pdftoppm).
#include <QImage>
#include <QPrinter>
#include <QProcess>
#include <QRegularExpression>
#include <QString>
#include <QStringList>
#include <vector>

#include "app/main_window.h"
#include "app/print_commands.h"

namespace varnek::testing_gui {

// The window's print commands, printing to the PDF file `pdf` on A4.
inline PrintCommands& printing(TVnForm1& w, const QString& pdf) {
  auto* p = w.findChild<PrintCommands*>(QStringLiteral("printCommands"));
  p->printer().setOutputFormat(QPrinter::PdfFormat);
  p->printer().setOutputFileName(pdf);
  p->printer().setPageSize(QPageSize(QPageSize::A4));
  return *p;
}

// The text of each page of a PDF file.
inline QStringList pdfPages(const QString& pdf) {
  QProcess p;
  p.start(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), pdf, QStringLiteral("-")});
  if (!p.waitForFinished(60000) || p.exitCode() != 0) return {};
  QStringList pages = QString::fromLatin1(p.readAllStandardOutput()).split(QLatin1Char('\f'));
  if (!pages.isEmpty() && pages.last().trimmed().isEmpty()) pages.removeLast();
  return pages;
}

// A page of a PDF file as a picture at `dpi` (grey unless `colour`).
inline QImage pdfPicture(const QString& pdf, int dpi, bool colour = false, int page = 1) {
  const QString stem = pdf + QStringLiteral("-page%1").arg(page);
  QStringList args{QStringLiteral("-r"),          QString::number(dpi),  QStringLiteral("-f"),
                   QString::number(page),         QStringLiteral("-l"),  QString::number(page),
                   QStringLiteral("-singlefile"), QStringLiteral("-png")};
  if (!colour) args << QStringLiteral("-gray");
  args << pdf << stem;
  QProcess p;
  p.start(QStringLiteral("pdftoppm"), args);
  if (!p.waitForFinished(60000) || p.exitCode() != 0) return {};
  return QImage(stem + QStringLiteral(".png"));
}

// One word of a PDF page with its box in points from the page's top left corner.
struct PdfWord {
  int page = 0;  // 1-based
  QString text;
  double xMin = 0, yMin = 0, xMax = 0, yMax = 0;
};

inline std::vector<PdfWord> pdfWords(const QString& pdf) {
  QProcess p;
  p.start(QStringLiteral("pdftotext"), {QStringLiteral("-bbox"), pdf, QStringLiteral("-")});
  if (!p.waitForFinished(60000) || p.exitCode() != 0) return {};
  const QString html = QString::fromUtf8(p.readAllStandardOutput());
  static const QRegularExpression tag(QStringLiteral(
      R"re(<page |<word xMin="([\d.]+)" yMin="([\d.]+)" xMax="([\d.]+)" yMax="([\d.]+)">([^<]*)</word>)re"));
  std::vector<PdfWord> words;
  int page = 0;
  for (auto it = tag.globalMatch(html); it.hasNext();) {
    const QRegularExpressionMatch m = it.next();
    if (m.captured(0).startsWith(QStringLiteral("<page"))) {
      ++page;
      continue;
    }
    words.push_back({page, m.captured(5).replace(QStringLiteral("&amp;"), QStringLiteral("&")),
                     m.captured(1).toDouble(), m.captured(2).toDouble(), m.captured(3).toDouble(),
                     m.captured(4).toDouble()});
  }
  return words;
}

// The first word with this text, or a word of page 0 when there is none.
inline PdfWord pdfWord(const std::vector<PdfWord>& words, const QString& text) {
  for (const PdfWord& w : words)
    if (w.text == text) return w;
  return {};
}

}  // namespace varnek::testing_gui
