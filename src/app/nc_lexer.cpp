#include "app/nc_lexer.h"

#include <Qsci/qsciscintilla.h>

#include "format/machine_format.h"
#include "prefs/shell.h"
#include "render/qt_colour.h"

namespace varnek {

NcLexer::NcLexer(QObject* parent, const Lexer& lexer) : QsciLexerCustom(parent), m_lexer(lexer) {
  m_rules.letters.fill(' ');
}

QString NcLexer::description(int style) const {
  static const char* const kNames[] = {"Default", "String", "Comment", "Identifier", "Integer",
                                        "Float", "Reserved words", "Delimeters", "Defines", "Assembler"};
  if (style < 0 || style > 9) return QString();
  return QString::fromLatin1(kNames[style]);
}

void NcLexer::ApplyHighlight(const MachineFormat& format, bool on, const QFont& font, const QColor& text) {
  m_rules = ColouringRulesFrom(format);
  m_enabled = on;
  setDefaultFont(font);
  setDefaultColor(text);
  setDefaultPaper(QColor(Qt::white));
  for (int style = 0; style <= 9; ++style) {
    QFont f = font;
    QColor colour = text;
    if (style >= 1) {
      const HighlightRule& rule = format.highlight[static_cast<size_t>(style - 1)];
      if (rule.color >= 1 && rule.color <= 5) colour = RgbColour(HighlightRgb(rule.color));
      f.setBold(rule.bold);
    }
    setFont(f, style);
    setColor(colour, style);
    setPaper(QColor(Qt::white), style);
  }
  if (editor() != nullptr) {
    editor()->recolor();
  }
}

void NcLexer::styleText(int start, int end) {
  QsciScintilla* ed = editor();
  if (ed == nullptr) return;
  using Sci = QsciScintillaBase;
  const long lineCount = ed->SendScintilla(Sci::SCI_GETLINECOUNT);
  const long firstLine = ed->SendScintilla(Sci::SCI_LINEFROMPOSITION, static_cast<unsigned long>(start));
  const long lastLine = ed->SendScintilla(Sci::SCI_LINEFROMPOSITION, static_cast<unsigned long>(end));
  const long from = ed->SendScintilla(Sci::SCI_POSITIONFROMLINE, static_cast<unsigned long>(firstLine));
  // Whole lines with their breaks: the end of the last line's break, or of the text.
  const long to = lastLine + 1 < lineCount
                      ? ed->SendScintilla(Sci::SCI_POSITIONFROMLINE, static_cast<unsigned long>(lastLine + 1))
                      : ed->SendScintilla(Sci::SCI_GETLENGTH);
  if (to <= from) return;
  const size_t size = static_cast<size_t>(to - from);
  // The lines are read in place (no copy) and their styles set in one message: scrolling to the
  // end of a long program styles everything above it, and a message per run of one style (each
  // one a change notification) would cost more than the colouring itself.
  const char* text = reinterpret_cast<const char*>(
      ed->SendScintilla(Sci::SCI_GETRANGEPOINTER, static_cast<unsigned long>(from), static_cast<long>(size)));
  if (text == nullptr) return;
  m_styles.assign(size + 1, 0);
  for (long line = firstLine; line <= lastLine; ++line) {
    const long lineFrom =
        line == firstLine ? from : ed->SendScintilla(Sci::SCI_POSITIONFROMLINE, static_cast<unsigned long>(line));
    const long lineTo = ed->SendScintilla(Sci::SCI_GETLINEENDPOSITION, static_cast<unsigned long>(line));
    if (lineTo <= lineFrom) continue;
    const size_t offset = static_cast<size_t>(lineFrom - from);
    ColorNcLine(std::string_view(text + offset, static_cast<size_t>(lineTo - lineFrom)), m_rules, &m_lexer, m_enabled,
                m_styles.data() + offset);
  }
  startStyling(static_cast<int>(from));
  ed->SendScintilla(Sci::SCI_SETSTYLINGEX, static_cast<uintptr_t>(size), reinterpret_cast<const char*>(m_styles.data()));
}

}  // namespace varnek
