/*
 * Finds where a run reads its data. Shipped data comes from an installed share folder beside the
 * program, or else from a build-time source folder or the program's own folder. User data comes
 * from VARNEK_DATA or the platform's data location.
 */
#include "app/data_folders.h"

#include <QCoreApplication>
#include <QDir>
#include <QStandardPaths>
#include <QWidget>

#include "app/qt_ui.h"
#include "prefs/preferences.h"

namespace varnek {

std::string ShippedDataFolder() {
  const QString installed = QCoreApplication::applicationDirPath() + QStringLiteral("/../share/varnek");
  if (QDir(installed).exists()) return ToCore(QDir(installed).canonicalPath()) + "/";
#ifdef VARNEK_SOURCE_DATA
  return std::string(VARNEK_SOURCE_DATA) + "/";
#else
  return ToCore(QCoreApplication::applicationDirPath()) + "/";
#endif
}

std::string UserDataFolderOfThisRun() {
  const QByteArray value = qgetenv("VARNEK_DATA");
  QString platform = QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation);
  // Without a platform location, ~/.local/share is used.
  if (platform.isEmpty()) platform = QDir::homePath() + QStringLiteral("/.local/share");
  return UserDataFolder(std::string(value.constData(), static_cast<size_t>(value.size())),
                        ToCore(platform) + "/varnek");
}

}  // namespace varnek
