#pragma once

#include <QObject>
#include <functional>
#include <memory>

#include "cam/plugin_notify.h"

class QAction;

namespace varnek {

class CamSession;
class ContourDialog;
class TVnForm1;

// The CAM menu, the CAM and Insert tool bars and the mouse in the plot area while a tool-path
// command is active: a thin layer over the core CAM session, next to the CAD commands whose
// picks it shares.
class CamCommands : public QObject {
  Q_OBJECT

public:
  explicit CamCommands(TVnForm1& window);
  ~CamCommands() override;

  CamSession& session() { return *m_session; }
  ContourDialog* contourDialog() { return m_contour; }
  // The plug-in told about CAM picks: its notify id is set through the automation interface.
  PluginNotifier& pluginNotifier() { return m_notifier; }
  int notifyId() const { return m_notifier.notifyId(); }
  void SetNotifyId(int id) { m_notifier.SetNotifyId(id); }
  // The automation members PickContour and PickEndContour: the notify id is set, then the
  // contour dialog (shown when it is not) starts "Pick Contour" or "End Entity".
  void PickContour(int notifyId);
  void PickEndContour(int notifyId);

  // The number dialogs; tests replace them. False when cancelled.
  using ValueAsker = std::function<bool(const QString& caption, const QString& text, double& value)>;
  void SetValueAsker(ValueAsker asker) { m_askValue = std::move(asker); }

  // "Tool Radius Offset": the current turret's tool offset.
  void ChangeOffset();
  // "Corner Radius".
  void ChangeCornerRadius();

protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

private:
  void wireMenu();
  void wireToolBars();
  void showOffsetHint();

  TVnForm1& m_window;
  std::unique_ptr<CamSession> m_session;
  PluginNotifier m_notifier;
  ContourDialog* m_contour = nullptr;
  QAction* m_offsetButton = nullptr;
  ValueAsker m_askValue;
};

}  // namespace varnek
