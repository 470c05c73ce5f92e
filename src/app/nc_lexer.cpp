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
  const long firstLine = ed->SendScintilla(QsciScintillaBase::SCI_LINEFROMPOSITION, static_cast<unsigned long>(start));
  const long lastLine = ed->SendScintilla(QsciScintillaBase::SCI_LINEFROMPOSITION, static_cast<unsigned long>(end));
  const long lineStart = ed->SendScintilla(QsciScintillaBase::SCI_POSITIONFROMLINE, static_cast<unsigned long>(firstLine));
  startStyling(static_cast<int>(lineStart));
  for (long line = firstLine; line <= lastLine; ++line) {
    const long from = ed->SendScintilla(QsciScintillaBase::SCI_POSITIONFROMLINE, static_cast<unsigned long>(line));
    const long to = ed->SendScintilla(QsciScintillaBase::SCI_GETLINEENDPOSITION, static_cast<unsigned long>(line));
    const long next = ed->SendScintilla(QsciScintillaBase::SCI_POSITIONFROMLINE, static_cast<unsigned long>(line + 1));
    const size_t size = static_cast<size_t>(to - from);
    m_text.resize(size + 1);
    m_styles.resize(size + 1);
    ed->SendScintilla(QsciScintillaBase::SCI_GETTEXTRANGE, from, to, m_text.data());
    ColorNcLine(std::string_view(m_text.data(), size), m_rules, &m_lexer, m_enabled, m_styles.data());
    // Runs of one style at a time.
    size_t i = 0;
    while (i < size) {
      size_t j = i + 1;
      while (j < size && m_styles[j] == m_styles[i]) ++j;
      setStyling(static_cast<int>(j - i), m_styles[i]);
      i = j;
    }
    // The line break.
    const long breakEnd = next > to ? next : to;
    if (breakEnd > to) setStyling(static_cast<int>(breakEnd - to), 0);
  }
}

}  // namespace varnek
