// varnek: the desktop program.
#include <QApplication>
#include <QIcon>
#include <QTimer>
#include <clocale>

#include "app/main_window.h"

int main(int argc, char** argv) {
  QApplication app(argc, argv);
  // Qt takes the user's locale for the C library too; NC numbers, settings files and messages
  // are always written with a decimal point, whatever the desktop language.
  std::setlocale(LC_NUMERIC, "C");
  QApplication::setApplicationName(QStringLiteral("varnek"));
  QApplication::setWindowIcon(QIcon(QStringLiteral(":/icons/varnek.svg")));
  QStringList args = QApplication::arguments().mid(1);
  // --screenshot FILE: start, show the window, save a picture of it and quit.
  QString screenshot;
  const qsizetype at = args.indexOf(QStringLiteral("--screenshot"));
  if (at >= 0 && at + 1 < args.size()) {
    screenshot = args.at(at + 1);
    args.remove(at, 2);
  }
  varnek::TVnForm1 window;
  window.Start(args);
  window.show();
  if (!screenshot.isEmpty()) {
    QTimer::singleShot(800, &window, [&window, screenshot] {
      const bool ok = window.SaveScreenshot(screenshot);
      QApplication::exit(ok ? 0 : 1);
    });
  }
  return QApplication::exec();
}
