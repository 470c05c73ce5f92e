// Typing aids, breakpoints, the plot-line key and the tool sequence bar of the main window.
#include <QToolButton>
#include <string>

#include "app/main_window.h"
#include "app/nc_editor.h"
#include "app/scintilla_buffer.h"
#include "engine/flow_support.h"
#include "engine/plot_driver.h"
#include "ncedit/letter_case.h"
#include "ncedit/typing_aids.h"

namespace varnek {

void TVnForm1::AutoSpaceCurrentLine(int slot) {
  if (slot != 1 || !m_ctx.format.autoSpaces) return;
  ScintillaBuffer& buffer = *m_buffers[1];
  const int line = buffer.CaretLine();
  if (line < 1 || line > buffer.LineCount()) return;
  const std::string text(buffer.GetLine(line));
  EditedLine out;
  if (!AutoSpaceLine(text, buffer.CaretColumn(), m_ctx.format, m_ctx.lexer, out) || out.text == text) return;
  buffer.SetLine(line, out.text);
  buffer.SetCaret(line, out.caret);
}

void TVnForm1::UndoAll() {
  m_ui.ClearCommand();
  NcEditor* editor = m_editors[currentNcSlot()];
  long long steps = 0;
  m_ui.SetProgressSource([&steps] { return "Undo All: " + std::to_string(steps) + " steps"; });
  while (editor->isUndoAvailable()) {
    editor->undo();
    ++steps;
    if (m_ui.CheckEscape()) break;
  }
  m_ui.EndProgress();
}

void TVnForm1::UpperCase() {
  m_ui.ClearCommand();
  const int slot = currentNcSlot();
  const int changed = UpperCaseRange(m_ctx.editors, slot, m_ctx.editors.WorkRange(slot), m_ctx.format);
  m_ui.SetPrompt("Upper Case: " + std::to_string(changed) + " lines");
}

void TVnForm1::MotionCode(int slot, int code) {
  ScintillaBuffer& buffer = *m_buffers[slot];
  const int line = buffer.CaretLine();
  if (line < 1 || line > buffer.LineCount()) return;
  const std::string text = MotionCodeLine(buffer.GetLine(line), code, m_ctx.lexer);
  m_ctx.editors.ReplaceLine(slot, line, text);
}

void TVnForm1::PlotLineUp(int slot) {
  // The plot line mark goes one line above the current line, without plotting; with twin
  // turrets in both turret editors.
  const int line = std::max(1, m_buffers[slot]->CaretLine() - 1);
  m_ctx.plot.plotLine = line;
  m_ctx.editors.ShowPlotLine(slot, line);
  if (m_ctx.format.twinTurrets) m_ctx.editors.ShowPlotLine(slot == 1 ? 2 : 1, line);
}

void TVnForm1::Plot(PlotMode mode) {
  if (m_ctx.plot.running) return;  // a step while a run is in progress is ignored
  m_ui.ClearCommand();             // a new command: the last one's name goes
  // A long run shows how far it got in the Prompt field, a few times a second.
  m_ui.SetProgressSource([this]() -> std::string {
    const PlotState& plot = m_ctx.plot;
    if (!plot.running || plot.endLine <= 0) return {};
    const char* caption = plot.mode == PlotMode::All        ? "Run All"
                          : plot.mode == PlotMode::Selected ? "Run Selected Text"
                                                            : nullptr;
    if (caption == nullptr) return {};
    return std::string(caption) + ": Line " + std::to_string(plot.plotLine) + " of " +
           std::to_string(plot.endLine);
  });
  const std::size_t segmentsBefore = m_ctx.engine.toolPath.size();
  RunPlot(m_ctx, mode);
  m_ui.EndProgress();
  // A run that drew nothing says why, when the program shows a reason.
  if (mode == PlotMode::All) {
    const std::string why = NoMoveMessage(m_ctx, WalkedSlot(m_ctx), segmentsBefore);
    if (!why.empty()) m_ui.SetPrompt(why);
  }
}

void TVnForm1::ResetNc() {
  // Resetting the plot is a way back to the idle state: the command state goes first.
  ResetCommandState();
  ResetPlot(m_ctx);
}

void TVnForm1::StopPlot() {
  PlotStop(m_ctx);
}

void TVnForm1::ToggleBreakpoint(int slot, int line) {
  m_ctx.editors.ToggleBreakpoint(slot, line);
  m_ui.SetPrompt("Breakpoint");
}

void TVnForm1::RebuildToolSequence() {
  ScintillaBuffer& buffer = *m_buffers[1];
  buffer.ClearMarks(ScintillaBuffer::kMarkSequence);
  m_sequence = BuildToolSequence(buffer, m_ctx.format.commentChar, m_ctx.format.endCommentChar);
  for (const ToolSequenceEntry& e : m_sequence.entries)
    buffer.AddMark(e.line, ScintillaBuffer::kMarkSequence);
  m_sequenceFirst = 1;
  ScrollSequence(0);
}

void TVnForm1::ScrollSequence(int direction) {
  const int count = static_cast<int>(m_sequence.entries.size());
  if (direction != 0) m_sequenceFirst = ScrollToolSequence(m_sequenceFirst, direction, count);
  for (size_t i = 0; i < m_sequenceButtons.size(); ++i) {
    const int entry = m_sequenceFirst + static_cast<int>(i);
    QToolButton* b = m_sequenceButtons[i];
    b->setText(QString::number(entry));
    const bool used = entry <= count;
    b->setEnabled(used);
    b->setToolTip(used ? FromCore(m_sequence.entries[static_cast<size_t>(entry - 1)].hint) : QString());
  }
}

void TVnForm1::GoToSequenceEntry(int button) {
  const int entry = m_sequenceFirst + button - 1;
  if (entry < 1 || entry > static_cast<int>(m_sequence.entries.size())) return;
  const int slot = currentNcSlot();
  ScintillaBuffer& buffer = *m_buffers[slot];
  const int line = FindLineWithText(buffer, m_sequence.entries[static_cast<size_t>(entry - 1)].text);
  if (line == 0) return;
  // The line found stands 5 lines below the top, and is marked.
  buffer.SetCaret(line, 0);
  buffer.SetTopVisibleLine(std::max(1, line - 5));
  buffer.AddMark(line, ScintillaBuffer::kMarkSequence);
}

}  // namespace varnek
