#pragma once

#include <QPainter>
#include <string>
#include <string_view>

class QPrinter;

namespace varnek {

// The printer of the script print commands: a job that stays open from PRINTBEGIN to PRINTEND,
// a current row (1-based) and x position, a left margin in line heights and the font. The line
// height is the font size in points times the pixels per inch (page width over the printer's
// physical width) divided by 72.
class ScriptPrinter {
public:
  ScriptPrinter(QPrinter& printer, std::string fontName, int fontSize);
  ~ScriptPrinter();
  ScriptPrinter(const ScriptPrinter&) = delete;
  ScriptPrinter& operator=(const ScriptPrinter&) = delete;

  // The script's Reset: row 1.
  void Reset() { m_row = 1; }
  // PRINTBEGIN: the metrics, and a job unless one is running; false when it cannot start.
  bool Begin();
  // PRINTEND: ends the running job.
  void End();
  // PRINTFF: a new page, row 1, x at the margin.
  void FormFeed();
  // PRINTMARG, PRINTSIZE (at least 6 points), PRINTFONT.
  void SetMargin(int lines);
  void SetSize(int points);
  void SetFont(std::string_view name);
  // PRINT / PRINTH / PRINTLN / PRINTLNH / PRINTDATE: the text at x on the row (a positive row is
  // taken first), on yellow when highlighted, else on white; x moves to its end. With `newLine`
  // the row advances and x goes back to the margin. A job is begun when none runs.
  void Text(std::string_view text, int row, bool highlighted, bool newLine);

  bool running() const { return m_painter.isActive(); }
  int row() const { return m_row; }
  double x() const { return m_x; }
  double lineHeight() const { return m_lineHeight; }

private:
  void metrics();
  QFont font() const;

  QPrinter& m_printer;
  QPainter m_painter;
  std::string m_fontName;
  int m_size;
  int m_row = 1;
  int m_margin = 0;
  double m_x = 0;
  double m_pixelsPerInch = 72;
  double m_lineHeight = 11;
};

}  // namespace varnek
