// The automation object: the window-message items. A client names an item (27..78) and passes
// its value; where a window message would carry the address of data, the data itself travels:
// a text item answers the text, a two-real item answers an array of two doubles and takes one.
#include <QDBusArgument>
#include <QTimer>

#include "automation/automation_shell.h"
#include "automation/convert.h"
#include "automation/varnekx.h"
#include "cadfiles/tool_library.h"
#include "engine/context.h"

namespace varnek {

using automation::FromCore;
using automation::ToCore;

namespace {

QDBusVariant Number(int value) {
  return QDBusVariant(value);
}

QDBusVariant Text(std::string_view text) {
  return QDBusVariant(FromCore(text));
}

QDBusVariant Pair(double a, double b) {
  return QDBusVariant(QVariant::fromValue(QList<double>{a, b}));
}

// The value of an item that takes a number: an integer, a real or a boolean; 0 for anything else.
double NumberOf(const QDBusVariant& value) {
  const QVariant v = value.variant();
  return automation::IsNumber(v) || v.metaType().id() == QMetaType::Bool ? v.toDouble() : 0.0;
}

}  // namespace

QDBusVariant Varnekx::WindowMessage(int item, const QDBusVariant& value) {
  Context& c = ctx();
  const int n = static_cast<int>(NumberOf(value));
  switch (item) {
    case 29:
      return Number(m_shell.MachineNumber());
    case 30: {
      const PlotAreaFacts f = m_shell.PlotFacts();
      return Pair(f.mouse[0], f.mouse[1]);
    }
    case 31: {
      const PlotAreaFacts f = m_shell.PlotFacts();
      return Pair(f.centre[0], f.centre[1]);
    }
    case 32: {
      QList<double> centre;
      if (!realsOf(value, centre, 2, 2, "WindowMessage 32")) return Number(0);
      m_shell.SetScreenCentre(centre[0], centre[1]);
      return Number(0);
    }
    case 33:
    case 49:
      return Number(m_shell.CurrentView());
    case 34:
      return Text(m_shell.NcFileName());
    case 35: {
      // The record's handle is its slot: a client reads it back through the slot's members.
      const CadElement* e = n >= 1 && n <= c.elements.count() ? c.elements.Get(n) : nullptr;
      return Number(e != nullptr && e->live() ? n : 0);
    }
    case 36:
      return Number(c.elements.count());
    case 37:
      return Text(c.drawing.cadFile);
    case 38:
      return Number(SystemType());
    case 39:
      c.flags.abort = n == 1;
      return Number(0);
    case 40:
      return Text(ToolFolder(c));
    case 41:
    case 42: {
      const PlotAreaFacts f = m_shell.PlotFacts();
      return Number(static_cast<int>(f.origin[item == 41 ? 0 : 1]));
    }
    case 43: {
      const PlotAreaFacts f = m_shell.PlotFacts();
      return Pair(f.scale[0], f.scale[1]);
    }
    case 44:
    case 50: {
      const PlotAreaFacts f = m_shell.PlotFacts();
      return Number(item == 44 ? f.width : f.height);
    }
    case 45:
      return Number(c.format.systemType == SystemType::Lathe && c.format.orientationVertical ? 1 : 0);
    case 46:
      return Number(c.engine.display->solidDisplay ? 1 : 0);
    case 48:
      return Number(m_cadType);
    case 51:
      return Number(static_cast<int>(m_shell.PlotFacts().background));
    case 52:
      return Number(n >= 0 && n <= 254 && c.elements.layers().IsVisible(n) ? 1 : 0);
    case 61:
    case 62:
    case 63:
      return QDBusVariant(m_clientValues[item - 61]);
    case 64:
    case 65:
    case 66:
      m_clientValues[item - 64] = NumberOf(value);
      return Number(0);
    case 75:
      return Text(c.format.ncPathName);
    case 76:
      return Text(c.format.ncExtension);
    case 77:
      return Text(c.format.scriptPathName);
    case 78: {
      if (value.variant().metaType().id() != QMetaType::QString) return Number(0);
      // Shown after the answer has gone out: the message box waits for the user, the client
      // should not.
      const std::string text = ToCore(value.variant().toString());
      QTimer::singleShot(0, this, [this, text] { ctx().ui.Inform(text); });
      return Number(0);
    }
    default:
      // 27 and 28 (drawing output to the printer) and the items without an answer of their own;
      // items outside 27..78 answer 0 as well.
      return Number(0);
  }
}

}  // namespace varnek
