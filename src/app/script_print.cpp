#include "app/script_print.h"

#include <QDateTime>
#include <QLocale>
#include <cmath>
#include <cstdlib>

#include "app/main_window.h"
#include "app/print_commands.h"
#include "app/qt_ui.h"
#include "print/script_printer.h"
#include "script/script_port.h"

namespace varnek {

namespace {

std::string arg(const ScriptCall& call, size_t n) {
  return n < call.args.size() ? call.args[n] : std::string();
}

int intArg(const ScriptCall& call, size_t n) {
  // Arguments arrive as text; a number with decimals counts by its rounded value.
  const double value = std::strtod(arg(call, n).c_str(), nullptr);
  return std::isfinite(value) && std::fabs(value) < 1e6 ? static_cast<int>(std::lround(value)) : 0;
}

}  // namespace

bool ScriptPrint(TVnForm1& window, ScriptCall& call) {
  const std::string& k = call.keyword;
  auto* commands = window.findChild<PrintCommands*>(QStringLiteral("printCommands"));
  if (commands == nullptr) return false;
  if (k == "RESET") {
    commands->scriptPrinter().Reset();
    return false;
  }
  if (k.rfind("PRINT", 0) != 0) return false;
  ScriptPrinter& p = commands->scriptPrinter();
  // The row argument (position 2) is optional; a positive row is taken first.
  const int row = intArg(call, 1);
  if (k == "PRINTBEGIN") {
    if (commands->Ready()) p.Begin();
  } else if (k == "PRINTEND") {
    p.End();
  } else if (k == "PRINTFF") {
    p.FormFeed();
  } else if (k == "PRINTMARG") {
    p.SetMargin(intArg(call, 0));
  } else if (k == "PRINTSIZE") {
    p.SetSize(intArg(call, 0));
  } else if (k == "PRINTFONT") {
    p.SetFont(arg(call, 0));
  } else if (!p.running() && !commands->Ready()) {
    // No printer and no PDF file chosen: nothing to print on.
  } else if (k == "PRINTDATE") {
    p.Text(ToCore(QLocale::c().toString(QDate::currentDate(), QStringLiteral("MM/dd/yyyy"))), row, false,
           false);
  } else {
    const bool highlighted = k == "PRINTH" || k == "PRINTLNH";
    const bool newLine = k == "PRINTLN" || k == "PRINTLNH";
    p.Text(arg(call, 0), row, highlighted, newLine);
  }
  return true;
}

}  // namespace varnek
