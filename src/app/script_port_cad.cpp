// Script commands on the plot view and the drawing: temporary graphics (DRAW*), drawing the
// elements MAKE* added, the last point pick into the current line (INPUTX) and the point pick a
// script waits for (PICKPOINT).
#include <QDialog>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>
#include <array>
#include <cstdlib>

#include "app/cad_commands.h"
#include "app/main_window.h"
#include "app/plot_area.h"
#include "app/scintilla_buffer.h"
#include "app/script_port_handlers.h"
#include "app/script_window.h"
#include "base/text.h"
#include "cadedit/cad_session.h"
#include "engine/context.h"
#include "ncedit/find_replace.h"
#include "script/script_engine.h"
#include "script/script_port.h"
#include "view/plot_view.h"

namespace varnek {

namespace {

double numberOf(const ScriptCall& call, size_t k) {
  return k < call.args.size() ? std::strtod(call.args[k].c_str(), nullptr) : 0.0;
}

CadSession* cadSession(TVnForm1& window) {
  auto* cad = window.findChild<CadCommands*>(QStringLiteral("cadCommands"));
  return cad != nullptr ? &cad->session() : nullptr;
}

Tscript4* scriptWindow(TVnForm1& window) {
  auto* scripts = window.findChild<ScriptCommands*>(QStringLiteral("scriptCommands"));
  return scripts != nullptr ? scripts->Window() : nullptr;
}

// DRAWLINE, DRAWARC, DRAWPOINT: the numbers and the colour; drawn, not stored, so the next
// redraw of the view takes them away.
void drawTemporary(TVnForm1& window, const ScriptCall& call) {
  CadElement e;
  e.type = call.keyword == "DRAWARC"     ? ElementType::Arc
           : call.keyword == "DRAWPOINT" ? ElementType::Point
                                         : ElementType::Line;
  const size_t count = call.args.empty() ? 0 : call.args.size() - 1;
  for (size_t k = 0; k < count && k < e.p.size(); ++k) e.p[k] = numberOf(call, k);
  e.colour = static_cast<Rgb>(std::strtoul(call.args.empty() ? "0" : call.args.back().c_str(), nullptr, 10));
  e.view = e.type == ElementType::Arc ? 1 : window.context().elements.currentView();
  e.layer = static_cast<std::uint8_t>(window.context().elements.currentLayer());
  DrawTemporaryElement(window, e);
}

void inputValue(TVnForm1& window, const ScriptCall& call) {
  CadSession* session = cadSession(window);
  if (session == nullptr) return;
  const std::string kind = UpperText(call.args.empty() ? std::string() : call.args[0]);
  InsertKind k = InsertKind::X;
  if (kind == "Y")
    k = InsertKind::Y;
  else if (kind == "Z")
    k = InsertKind::Z;
  else if (kind == "XY")
    k = InsertKind::XY;
  else if (kind == "XZ")
    k = InsertKind::XZ;
  const Point2& p = session->pickState().lastPoint;
  InsertValue(window.context(), ScriptEngine::kNcSlot, k, p.x, p.y, p.z, false);
}

}  // namespace

void DrawTemporaryElement(TVnForm1& window, const CadElement& element) {
  PlotView* view = window.plotArea()->view();
  if (view == nullptr) return;
  for (int v = 1; v <= kViewCount; ++v)
    if (view->views().Visible(v)) view->DrawElement(v, element);
  window.plotArea()->update();
}

// The "Input Point" window of PICKPOINT: while it shows, the CAD session waits for a point pick
// (a click in the plot area by the current pick mode, or a point of the Key In dialog); the point
// becomes the last point pick and goes into the script's variables, the window closes and the
// run goes on after the PICKPOINT statement. Cancel closes it and leaves the run stopped.
class TInputPoint : public QDialog {
  Q_OBJECT

public:
  explicit TInputPoint(TVnForm1& window)
      : QDialog(&window, Qt::Tool | Qt::WindowStaysOnTopHint), m_window(window) {
    setObjectName(QStringLiteral("inputPoint"));
    setWindowTitle(QStringLiteral("Input Point"));
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(new QLabel(QStringLiteral("Pick a Point in the CAD Window"), this));
    auto* cancel = new QPushButton(QStringLiteral("Cancel"), this);
    cancel->setObjectName(QStringLiteral("Cancel"));
    cancel->setAutoDefault(false);
    layout->addWidget(cancel);
    connect(cancel, &QPushButton::clicked, this, [this] { stop(); });
  }

  void Start(const ScriptCall& call) {
    for (size_t k = 0; k < m_targets.size(); ++k) m_targets[k] = static_cast<int>(numberOf(call, k));
    Tscript4* script = scriptWindow(m_window);
    // The run goes on after the PICKPOINT only when the statement was the script's own line.
    m_resumeLine = 0;
    if (script != nullptr) {
      const int at = script->engine().pointer();
      if (UpperText(m_window.context().editors.GetLine(ScriptEngine::kScriptSlot, at)).find("PICKPOINT") !=
          std::string::npos)
        m_resumeLine = at + 1;
    }
    CadSession* session = cadSession(m_window);
    if (session == nullptr) return;
    show();
    raise();
    session->StartPointPick("PICK POINT", "Pick Point", [this](std::optional<CommandInput> in) {
      hide();
      if (in) picked(in->point);
    });
  }

private:
  void stop() {
    CadSession* session = cadSession(m_window);
    if (session != nullptr && session->activeKey() == "PICK POINT") session->Escape();
    hide();
  }

  void picked(const Point2& p) {
    Tscript4* script = scriptWindow(m_window);
    if (script == nullptr) return;
    ScriptEngine& engine = script->engine();
    const std::array<double, 3> values = {p.x, p.y, p.z};
    for (size_t k = 0; k < values.size(); ++k)
      if (m_targets[k] > 0) engine.SetVar(m_targets[k], values[k]);
    Context& ctx = m_window.context();
    if (m_resumeLine < 1 || m_resumeLine > ctx.editors.LineCount(ScriptEngine::kScriptSlot)) return;
    ctx.editors.GoToLine(ScriptEngine::kScriptSlot, m_resumeLine);
    script->Run();
  }

  TVnForm1& m_window;
  std::array<int, 3> m_targets{};
  int m_resumeLine = 0;
};

bool CallCadCommand(TVnForm1& window, ScriptCall& call) {
  const std::string& k = call.keyword;
  if (k == "DRAWLINE" || k == "DRAWARC" || k == "DRAWPOINT") {
    drawTemporary(window, call);
  } else if (k == "MAKELINE" || k == "MAKEARC" || k == "MAKEPOINT") {
    if (CadSession* session = cadSession(window)) session->DrawSlot(static_cast<int>(numberOf(call, 0)));
  } else if (k == "INPUTX") {
    inputValue(window, call);
  } else if (k == "PICKPOINT") {
    auto* wait = window.findChild<TInputPoint*>(QStringLiteral("inputPoint"));
    if (wait == nullptr) wait = new TInputPoint(window);
    wait->Start(call);
  } else {
    return false;
  }
  return true;
}

}  // namespace varnek

#include "script_port_cad.moc"
