#pragma once

#include <Qsci/qscilexercustom.h>

#include <vector>

#include "ncedit/colouring.h"

namespace varnek {

class Lexer;
struct MachineFormat;

// The NC editors' colouring: asks the core for the style of every character of each line the
// editor paints. Styles 1..9 take the colours of the highlight rules.
class NcLexer : public QsciLexerCustom {
  Q_OBJECT

public:
  NcLexer(QObject* parent, const Lexer& lexer);

  const char* language() const override { return "NC"; }
  QString description(int style) const override;
  void styleText(int start, int end) override;

  // Colours, weights and the rules from the machine format; `on` switches the colour display.
  void ApplyHighlight(const MachineFormat& format, bool on, const QFont& font, const QColor& text);
  bool enabled() const { return m_enabled; }

private:
  const Lexer& m_lexer;
  ColouringRules m_rules;
  bool m_enabled = false;
  std::vector<unsigned char> m_styles;
};

}  // namespace varnek
