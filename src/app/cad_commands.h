#pragma once

#include <QObject>
#include <QPoint>
#include <QStringList>
#include <functional>
#include <memory>

class QAction;
class QMenu;
class QWidget;
class QRubberBand;

namespace varnek {

class CadSession;
class TVnForm1;
struct RotateParams;

// The CAD menu, the Pick and Cad tool bars and the mouse in the plot area: a thin layer over
// the core command session. Menu entries start a command by its name; left clicks in the plot
// area are handed to the active command; the command's typed values are asked in small dialogs;
// Escape ends the command.
class CadCommands : public QObject {
  Q_OBJECT

public:
  explicit CadCommands(TVnForm1& window);
  ~CadCommands() override;

  CadSession& session() { return *m_session; }
  // Starts a command by its name and asks what it needs before the first pick.
  void Run(const QString& key);
  // Asks what the command waits for now (a value or text); called after each input.
  void AskPending();

  // Dialogs; tests replace them. A value asker gives false when cancelled.
  using ValueAsker = std::function<bool(const QString& caption, const QString& label, double& value)>;
  void SetValueAsker(ValueAsker asker) { m_askValue = std::move(asker); }
  using TextAsker = std::function<QStringList()>;
  void SetTextAsker(TextAsker asker) { m_askText = std::move(asker); }
  using RotateAsker = std::function<bool(RotateParams& params)>;
  void SetRotateAsker(RotateAsker asker);
  // The Key In dialog ("X:", "Y:", "Z:"; a lathe's Y is not asked); false when cancelled.
  using KeyInAsker = std::function<bool(double& x, double& y, double& z)>;
  void SetKeyInAsker(KeyInAsker asker) { m_askKeyIn = std::move(asker); }
  // Asks the Key In dialog and hands the point to the command waiting for one; false when
  // cancelled or nothing waits.
  bool KeyIn();
  // To Clipboard > Wmf-All / Wmf-Group: the elements drawn into an SVG picture of the plot
  // area's size, put on the clipboard. False when there was nothing to draw.
  bool CopyPicture(bool groupOnly);
  using AnalysisShower = std::function<void(const QStringList& lines)>;
  void SetAnalysisShower(AnalysisShower shower) { m_showAnalysis = std::move(shower); }
  const QStringList& lastAnalysis() const { return m_lastAnalysis; }

protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

private:
  void buildMenu(QMenu* cad);
  void connectToolBars();
  void changed();
  void mirror();
  void scale();
  void shift();
  void showAnalysis(const QStringList& lines);
  void wireClipboardMenu();

  TVnForm1& m_window;
  std::unique_ptr<CadSession> m_session;
  ValueAsker m_askValue;
  TextAsker m_askText;
  KeyInAsker m_askKeyIn;
  QWidget* m_markOverlay = nullptr;
  QAction* m_rampAction = nullptr;
  AnalysisShower m_showAnalysis;
  QStringList m_lastAnalysis;
  QRubberBand* m_band = nullptr;
  QPoint m_windowStart;
  bool m_windowDrag = false;
};

}  // namespace varnek
