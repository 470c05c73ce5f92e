/*
 * Drives a QPrinter through a QPainter for the script's print commands, placing each run of text
 * at the current x on the current row. metrics() turns the font size in points into a line height
 * in device pixels, and the margin, x and each row's baseline are all multiples of that height.
 * The metrics are recomputed on construction, Begin, SetSize and SetFont, so they follow the
 * printer's resolution and the latest font. Text begins a job when none is running, and the
 * destructor ends any open job.
 */
#include "print/script_printer.h"

#include <QFontMetricsF>
#include <QPrinter>
#include <algorithm>

namespace varnek {

namespace {

// Sizes below this are raised to it, both here and in SetSize.
constexpr int kMinPoints = 6;

}  // namespace

ScriptPrinter::ScriptPrinter(QPrinter& printer, std::string fontName, int fontSize)
    : m_printer(printer), m_fontName(std::move(fontName)), m_size(std::max(kMinPoints, fontSize)) {
  metrics();
}

ScriptPrinter::~ScriptPrinter() {
  End();
}

void ScriptPrinter::metrics() {
  const double widthInches = m_printer.widthMM() / 25.4;
  // For example, 4960 pixels over 210 mm (8.27 inches) gives 600 pixels per inch; a zero physical
  // width falls back to 72.
  m_pixelsPerInch = widthInches > 0 ? m_printer.width() / widthInches : 72.0;
  // 12 points at 600 pixels per inch give a line height of 100 pixels; the lower bound of 1 keeps
  // the height from being zero.
  m_lineHeight = std::max(1.0, m_size * m_pixelsPerInch / 72.0);
}

QFont ScriptPrinter::font() const {
  QFont f(QString::fromLatin1(m_fontName.data(), static_cast<qsizetype>(m_fontName.size())));
  f.setPixelSize(std::max(1, static_cast<int>(m_lineHeight)));
  return f;
}

bool ScriptPrinter::Begin() {
  metrics();
  // The metrics are refreshed even when a job is already running, but x is reset only when a new
  // job starts.
  if (running()) return true;
  if (!m_painter.begin(&m_printer)) return false;
  m_x = m_margin * m_lineHeight;
  return true;
}

void ScriptPrinter::End() {
  if (running()) m_painter.end();
}

void ScriptPrinter::FormFeed() {
  if (running()) m_printer.newPage();
  m_row = 1;
  m_x = m_margin * m_lineHeight;
}

void ScriptPrinter::SetMargin(int lines) {
  // x follows the new margin only when it sits exactly on the old one, so a half-written line
  // keeps its position.
  const bool atMargin = m_x == m_margin * m_lineHeight;
  m_margin = std::max(0, lines);
  if (atMargin) m_x = m_margin * m_lineHeight;
}

void ScriptPrinter::SetSize(int points) {
  m_size = std::max(kMinPoints, points);
  metrics();
}

void ScriptPrinter::SetFont(std::string_view name) {
  if (!name.empty()) m_fontName = std::string(name);
  metrics();
}

void ScriptPrinter::Text(std::string_view text, int row, bool highlighted, bool newLine) {
  if (!running() && !Begin()) return;
  if (row > 0) m_row = row;
  const QString s = QString::fromLatin1(text.data(), static_cast<qsizetype>(text.size()));
  const QFont f = font();
  const QFontMetricsF fm(f);
  const double width = fm.horizontalAdvance(s);
  // Row 1's baseline lies one line height below the top, and the background rectangle starts at
  // the font's ascent above the baseline.
  const double baseline = m_row * m_lineHeight;
  m_painter.fillRect(QRectF(m_x, baseline - fm.ascent(), width, m_lineHeight),
                     highlighted ? Qt::yellow : Qt::white);
  m_painter.setFont(f);
  m_painter.setPen(Qt::black);
  m_painter.drawText(QPointF(m_x, baseline), s);
  m_x += width;
  if (newLine) {
    ++m_row;
    m_x = m_margin * m_lineHeight;
  }
}

}  // namespace varnek
