/*
 * Keeps copies of the NC editors' unsaved texts and offers them back at the next start, along with
 * the last crash report and, on a first start, the shipped examples. A RecoveryKeeper timer calls
 * SaveNow, which for each of the two slots writes slotN.path (the editor's file name) and slotN.nc
 * (its text) into the recovery folder, or removes both when the editor is unmodified. Clear
 * removes all of them. At start, OfferRecoveryAtStart offers the crash report first, then finds
 * the keeper among the window's children and asks about each slot; the files go whatever the
 * answer, so each text is offered once.
 */
#include "app/recovery.h"

#include <Qsci/qsciscintilla.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QPlainTextEdit>
#include <QSaveFile>

#include "app/crash_handler.h"
#include "app/dialogs.h"
#include "app/main_window.h"
#include "app/plot_area.h"
#include "app/qt_ui.h"
#include "app/scintilla_buffer.h"

namespace varnek {

namespace {

// Slots 1 and 2, as the window's Buffer(slot) numbers them.
constexpr int kSlots = 2;
// The example a first start opens, inside the shipped and the user's "examples" folders.
constexpr const char* kFirstExample = "mill_plate.nc";

QString slotFile(const QString& folder, int slot, const char* extension) {
  // For example, folder ".../recovery", slot 2 and "nc" give ".../recovery/slot2.nc".
  return folder + QStringLiteral("/slot%1.%2").arg(slot).arg(QLatin1String(extension));
}

bool writeWhole(const QString& path, const QByteArray& bytes) {
  // QSaveFile writes to a temporary file and replaces the target only on commit, so a crash in
  // mid-write leaves the previous copy whole.
  QSaveFile file(path);
  if (!file.open(QIODevice::WriteOnly)) return false;
  file.write(bytes);
  return file.commit();
}

QByteArray readWhole(const QString& path) {
  QFile file(path);
  // A missing or unreadable file gives empty bytes, which callers take as an empty text or an
  // unnamed program.
  return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

void offerCrashReport(TVnForm1& window) {
  const QString folder = FromCore(window.userDataFolder());
  // The user data folder is joined without a slash, so its text is taken to end with one; Folder
  // does the same.
  const QString report = folder + QLatin1String(kCrashReportFile);
  if (!QFile::exists(report)) return;
  // Offered once: the report keeps its text under another name.
  const QString offered = folder + QLatin1String(kOfferedCrashReportFile);
  // Removed first because QFile::rename does not overwrite an existing file.
  QFile::remove(offered);
  QFile::rename(report, offered);
  const QString text = QStringLiteral(
                           "Varnek stopped unexpectedly the last time it ran. A report was written to %1.\n\n"
                           "Show the report?")
                           .arg(offered);
  if (window.dialogs().Ask(&window, QStringLiteral("Crash Report"), text, Dialogs::YesNo) != Dialogs::Yes)
    return;
  // Parented to the main window but shown as a separate window, and deleted when it is closed.
  auto* view = new QPlainTextEdit(&window);
  view->setWindowFlags(Qt::Window);
  view->setAttribute(Qt::WA_DeleteOnClose);
  view->setObjectName(QStringLiteral("crashReportWindow"));
  view->setWindowTitle(QStringLiteral("Crash Report"));
  view->setReadOnly(true);
  view->setPlainText(QString::fromUtf8(readWhole(offered)));
  view->resize(720, 480);
  view->show();
}

void offerRecoveredText(TVnForm1& window, RecoveryKeeper& keeper) {
  const QString folder = keeper.Folder();
  for (int slot = 1; slot <= kSlots; ++slot) {
    const QString textPath = slotFile(folder, slot, "nc");
    if (!QFile::exists(textPath)) continue;
    const QByteArray text = readWhole(textPath);
    // The path was written as UTF-8 by SaveNow, so it is read back the same way.
    const QString original = QString::fromUtf8(readWhole(slotFile(folder, slot, "path")));
    const QString name = original.isEmpty() ? QStringLiteral("an unnamed program") : original;
    const QString question =
        QStringLiteral("Changes to %1 in editor %2 were not saved when Varnek stopped.\n\nRestore them?")
            .arg(name)
            .arg(slot);
    const bool restore = window.dialogs().Ask(&window, QStringLiteral("Recovered Text"), question,
                                              Dialogs::YesNo) == Dialogs::Yes;
    // Removed before restoring, so a "No" discards the text and it is never offered twice.
    QFile::remove(textPath);
    QFile::remove(slotFile(folder, slot, "path"));
    ScintillaBuffer* buffer = window.Buffer(slot);
    if (!restore || buffer == nullptr) continue;
    // The program is opened from its file first, so that saving writes it back there.
    if (slot == 1 && !original.isEmpty() && QFile::exists(original)) window.LoadNcFile(ToCore(original));
    // The recovered text replaces what LoadNcFile read, and SetModified(true) keeps it unsaved
    // even though it now differs from no undo history.
    buffer->editor()->setText(QString::fromUtf8(text));
    buffer->SetModified(true);
  }
}

}  // namespace

// Parented to the window, which is how OfferRecoveryAtStart finds it with findChild and how it is
// destroyed with the window.
RecoveryKeeper::RecoveryKeeper(TVnForm1& window) : QObject(&window), m_window(window) {
  setObjectName(QStringLiteral("recoveryKeeper"));
  // The environment is read once, when the keeper is made.
  m_timer.setInterval(IntervalMs());
  connect(&m_timer, &QTimer::timeout, this, &RecoveryKeeper::SaveNow);
  m_timer.start();
}

int RecoveryKeeper::IntervalMs() {
  bool ok = false;
  const int seconds = qEnvironmentVariableIntValue("VARNEK_RECOVERY_SECONDS", &ok);
  // For example, "5" gives 5000 ms; "0", "7200" or a non-number gives 60000.
  return ok && seconds >= 1 && seconds <= 3600 ? seconds * 1000 : kIntervalMs;
}

QString RecoveryKeeper::Folder() const {
  return FromCore(m_window.userDataFolder()) + QStringLiteral("recovery");
}

void RecoveryKeeper::SaveNow() {
  // With no user data folder, Folder would be the relative path "recovery", so nothing is written.
  if (m_window.userDataFolder().empty()) return;
  const QString folder = Folder();
  for (int slot = 1; slot <= kSlots; ++slot) {
    ScintillaBuffer* buffer = m_window.Buffer(slot);
    // An unmodified or missing editor has its stale copies removed, so saving a file also clears
    // its copy at the next tick.
    if (buffer == nullptr || !buffer->IsModified()) {
      QFile::remove(slotFile(folder, slot, "nc"));
      QFile::remove(slotFile(folder, slot, "path"));
      continue;
    }
    // The folder is made only when there is a text to write.
    QDir().mkpath(folder);
    // The file's path first: the text is what the next start looks for, so a crash between the two
    // writes never leaves a text without the file it belongs to.
    writeWhole(slotFile(folder, slot, "path"), FromCore(m_window.editorFile(slot)).toUtf8());
    writeWhole(slotFile(folder, slot, "nc"), buffer->editor()->text().toUtf8());
  }
}

void RecoveryKeeper::Clear() {
  for (int slot = 1; slot <= kSlots; ++slot) {
    QFile::remove(slotFile(Folder(), slot, "nc"));
    QFile::remove(slotFile(Folder(), slot, "path"));
  }
}

void OfferRecoveryAtStart(TVnForm1& window) {
  offerCrashReport(window);
  // Without a keeper only the crash report is offered.
  if (auto* keeper = window.findChild<RecoveryKeeper*>()) offerRecoveredText(window, *keeper);
}

void OpenFirstExample(TVnForm1& window) {
  const QString shipped = FromCore(window.shippedDataFolder()) + QStringLiteral("examples");
  const QString target = FromCore(window.userDataFolder()) + QStringLiteral("examples");
  QDir().mkpath(target);
  // Only files directly in the shipped folder are copied, not subfolders.
  for (const QFileInfo& file : QDir(shipped).entryInfoList(QDir::Files)) {
    const QString copy = target + QLatin1Char('/') + file.fileName();
    // An existing copy is kept, so the user's edits to an example survive.
    if (QFile::exists(copy)) continue;
    QFile::copy(file.absoluteFilePath(), copy);
    // A copy of a read-only installed file is the user's own to change.
    QFile::setPermissions(copy, QFile::permissions(copy) | QFileDevice::WriteOwner);
  }
  const QString example = target + QLatin1Char('/') + QLatin1String(kFirstExample);
  // A missing example or a failed load leaves the window as it was, with no plot.
  if (!QFile::exists(example) || !window.LoadNcFile(ToCore(example))) return;
  window.ResetNc();
  window.Plot(PlotMode::All);
  window.plotArea()->ZoomAll();
}

}  // namespace varnek
