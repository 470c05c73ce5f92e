#pragma once

#include <QObject>
#include <QWidget>
#include <string>

class QToolButton;

namespace varnek {

class TVnForm1;
class ToolPreview;

// The tool picture window: a borderless stay-on-top window of 132 x 112 pixels with a white paint
// box. While the pointer is over a numbered button of the Sequence bar (lathe and EDM machines),
// the tool drawing its "TL " line names is drawn in it and the window stands next to the bar;
// releasing the left button on "Seq" while it is shown hides it instead of rebuilding the list.
class ToolPictureWindow : public QWidget {
  Q_OBJECT

public:
  static constexpr int kWidth = 132;
  static constexpr int kHeight = 112;

  explicit ToolPictureWindow(TVnForm1& window);

  // The pointer came over the numbered button of entry `entry` (1-based). False when nothing is
  // shown: a mill, an entry that is no "TL " line, a drawing that cannot be read.
  bool ShowEntry(int entry, const QWidget* near);
  ToolPreview* preview() const { return m_preview; }
  const std::string& shownPath() const { return m_path; }

protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

private:
  TVnForm1& m_window;
  ToolPreview* m_preview = nullptr;
  QWidget* m_seq = nullptr;
  std::string m_path;
};

}  // namespace varnek
