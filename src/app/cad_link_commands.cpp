#include "app/cad_link_commands.h"

#include <QAction>
#include <QApplication>
#include <QDialog>
#include <QProcess>

#include "app/main_window.h"
#include "app/plot_area.h"
#include "automation/solid_links.h"
#include "prefs/preferences.h"
#include "view/plot_view.h"

namespace varnek {

namespace {

// The arguments of the Scheme program: split as a command line is, without a shell.
std::vector<std::string> arguments(const std::string& text) {
  std::vector<std::string> out;
  for (const QString& a : QProcess::splitCommand(QString::fromStdString(text)))
    out.push_back(a.toStdString());
  return out;
}

}  // namespace

CadLinkCommands::CadLinkCommands(TVnForm1& window) : QObject(&window), m_window(window) {
  setObjectName(QStringLiteral("cadLinkCommands"));
  m_link = new QAction(QStringLiteral("Link AutoCad"), this);
  m_link->setObjectName(QStringLiteral("actionLinkAutoCad"));
  connect(m_link, &QAction::triggered, this, [this] {
    // The dialog the button was pressed in, if any.
    auto* dialog = qobject_cast<QDialog*>(QApplication::activeModalWidget());
    if (LinkCad() == 1.0 && dialog != nullptr) dialog->accept();
  });
  window.SetCadLinker([this](const std::string&) { return LinkCad(); });
  Configure(Preferences{});
}

CadLinkCommands::~CadLinkCommands() {
  m_window.SetCadLinker(nullptr);
}

void CadLinkCommands::Configure(const Preferences& prefs) {
  SolidLinkSettings settings;
  settings.cadLinkService = prefs.acadObject;
  settings.solidWorksService = prefs.solidWorksObject;
  settings.schemeProgram = prefs.schemeProgram;
  settings.schemeArguments = arguments(prefs.schemeArguments);
  m_links.reset();
  m_links = std::make_unique<SolidLinks>(m_window.context(), std::move(settings));
  // The cuts sweep the tool as the plot shows it.
  m_links->SetSilhouetteSource([this](int channel) -> const ToolSilhouette& {
    static const ToolSilhouette kNone;
    PlotView* view = m_window.plotArea() != nullptr ? m_window.plotArea()->view() : nullptr;
    return view != nullptr ? view->toolShape(channel).silhouette : kNone;
  });
}

double CadLinkCommands::LinkCad() {
  const double answer = m_links->LinkCad();
  if (answer == -1.0) return answer;
  // Animation is off while linked: its switch shows it.
  if (QAction* animation = m_window.findChild<QAction*>(QStringLiteral("tool_animation")))
    animation->setChecked(false);
  return answer;
}

}  // namespace varnek
