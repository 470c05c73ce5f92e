/*
 * Writes and removes the D-Bus activation file that names the service Varnekx::kService and the
 * program that starts it; InstallServiceFile takes the path from ServiceFilePath and the text from
 * ServiceFileText.
 */
#include "automation/service_file.h"

#include <QDir>
#include <QFile>
#include <QSaveFile>

#include "automation/varnekx.h"

namespace varnek {

std::string ServiceFilePath() {
  QString base = qEnvironmentVariable("XDG_DATA_HOME");
  if (base.isEmpty()) base = QDir::homePath() + QStringLiteral("/.local/share");
  return (base + QStringLiteral("/dbus-1/services/") + QLatin1String(Varnekx::kService) +
          QStringLiteral(".service"))
      .toStdString();
}

std::string ServiceFileText(const std::string& executable) {
  // Exec takes the program's path; a path with blanks or quotes is quoted as the desktop entry
  // rules of D-Bus activation read it.
  std::string exec;
  // Example: /opt/my app/varnek becomes "/opt/my app/varnek", and any quote or backslash inside
  // gains a backslash before it.
  const bool quote = executable.find_first_of(" \t\"\\") != std::string::npos;
  if (quote) exec += '"';
  for (char c : executable) {
    if (quote && (c == '"' || c == '\\')) exec += '\\';
    exec += c;
  }
  if (quote) exec += '"';
  return std::string("[D-BUS Service]\nName=") + Varnekx::kService + "\nExec=" + exec + "\n";
}

bool InstallServiceFile(const std::string& executable, std::string& error) {
  const QString path = QString::fromStdString(ServiceFilePath());
  QDir().mkpath(QFileInfo(path).absolutePath());
  // QSaveFile writes to a temporary file and replaces the old one only on commit, so a failed
  // write leaves any earlier file as it was.
  QSaveFile file(path);
  const std::string text = ServiceFileText(executable);
  if (!file.open(QIODevice::WriteOnly) || file.write(text.data(), static_cast<qint64>(text.size())) < 0 ||
      !file.commit()) {
    error = file.errorString().toStdString();
    return false;
  }
  return true;
}

bool RemoveServiceFile() {
  const QString path = QString::fromStdString(ServiceFilePath());
  // A file that is already absent counts as removed.
  return !QFile::exists(path) || QFile::remove(path);
}

}  // namespace varnek
