// varnek: the desktop program.
#include <QApplication>
#include <QDir>
#include <QIcon>
#include <QTimer>
#include <clocale>
#include <cstring>
#include <filesystem>

#include "app/automation_host.h"
#include "app/crash_handler.h"
#include "app/data_folders.h"
#include "app/main_window.h"
#include "app/recovery.h"

int main(int argc, char** argv) {
  // --regserver / --unregserver: install or remove the D-Bus activation file, open no window.
  for (int i = 1; i < argc; ++i) {
    const bool install = std::strcmp(argv[i], "--regserver") == 0;
    if (install || std::strcmp(argv[i], "--unregserver") == 0) {
      std::error_code ec;
      const auto self = std::filesystem::read_symlink("/proc/self/exe", ec);
      return varnek::RegisterServer(install, ec ? std::string(argv[0]) : self.string());
    }
  }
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
  // A crash from here on leaves a report in the user data folder.
  const std::string userData = varnek::UserDataFolderOfThisRun();
  QDir().mkpath(QString::fromStdString(userData));
  varnek::InstallCrashHandler(userData);
  varnek::TVnForm1 window;
  window.Start(args);
  window.show();
  // Other programs reach the window through the session bus.
  varnek::StartAutomation(window);
  // Once the window is up: what the last run left behind, or the example of a first start.
  const bool firstStart = window.firstStart() && args.isEmpty();
  QTimer::singleShot(0, &window, [&window, firstStart] {
    varnek::OfferRecoveryAtStart(window);
    if (firstStart) varnek::OpenFirstExample(window);
  });
  if (!screenshot.isEmpty()) {
    QTimer::singleShot(800, &window, [&window, screenshot] {
      const bool ok = window.SaveScreenshot(screenshot);
      QApplication::exit(ok ? 0 : 1);
    });
  }
  return QApplication::exec();
}
