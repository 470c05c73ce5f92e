#pragma once

#include <QDir>
#include <QFile>
#include <QLabel>
#include <QStringList>
#include <QTemporaryDir>
#include <QtTest>
#include <deque>
#include <memory>

#include "app/dialogs.h"
#include "app/main_window.h"
#include "app/plot_area.h"
#include "app/qt_ui.h"
#include "app/scintilla_buffer.h"
#include "base/ini_file.h"
#include "render/qimage_canvas.h"

namespace varnek::testing_gui {

// Answers the window's questions and file dialogs from queues and keeps what was asked.
class ScriptedDialogs : public Dialogs {
public:
  struct Asked {
    QString title;
    QString text;
  };
  std::deque<Answer> answers;  // empty: OK / Yes
  std::deque<QString> files;   // empty: the dialog is cancelled
  QList<Asked> asked;
  QStringList informed;
  QStringList fileTitles;

  Answer Ask(QWidget*, const QString& title, const QString& text, Buttons buttons) override {
    asked.append({title, text});
    if (answers.empty()) return buttons == OkCancel ? Ok : Yes;
    const Answer a = answers.front();
    answers.pop_front();
    return a;
  }
  void Inform(QWidget*, const QString&, const QString& text) override { informed << text; }
  QString OpenFileName(QWidget*, const QString& title, const QString&, const QString&) override {
    return next(title);
  }
  QString SaveFileName(QWidget*, const QString& title, const QString&, const QString&) override {
    return next(title);
  }

private:
  QString next(const QString& title) {
    fileTitles << title;
    if (files.empty()) return QString();
    const QString f = files.front();
    files.pop_front();
    return f;
  }
};

// A fresh user data folder ($VARNEK_DATA) and a window started in it.
struct Session {
  // Long loops let events through at every kPumpEvery-th chance, whatever the clock says, so
  // that what a test sees during a run is the same on a fast and on a loaded machine.
  static constexpr int kPumpEvery = 64;
  QTemporaryDir data;
  ScriptedDialogs* dialogs = nullptr;
  long long chances = 0;
  std::unique_ptr<TVnForm1> window;

  Session() { qputenv("VARNEK_DATA", data.path().toLocal8Bit()); }
  QString path(const QString& name) const { return data.path() + QLatin1Char('/') + name; }

  // Starts the window with the command-line arguments.
  TVnForm1& start(const QStringList& args = {}) {
    window = std::make_unique<TVnForm1>();
    auto scripted = std::make_unique<ScriptedDialogs>();
    dialogs = scripted.get();
    window->SetDialogs(std::move(scripted));
    window->ui().SetPumpRule([this] { return ++chances % kPumpEvery == 0; });
    window->Start(args);
    window->show();
    return *window;
  }

  static void write(const QString& path, const QByteArray& bytes) {
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile f(path);
    QVERIFY(f.open(QIODevice::WriteOnly));
    f.write(bytes);
  }
  static QByteArray read(const QString& path) {
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly)) return QByteArray("<missing>");
    return f.readAll();
  }
  // Sets a key of the VARNEK section of a machine file.
  static void setKey(const QString& machineFile, const QString& key, const QString& value) {
    IniFile ini;
    ini.Load(ToCore(machineFile));
    ini.WriteString("VARNEK", ToCore(key), ToCore(value));
    QVERIFY(ini.Save(ToCore(machineFile)));
  }
};

// The lines of an editor, without the empty ones at its end.
inline QStringList editorLines(TVnForm1& w, int slot = 1) {
  QStringList lines;
  ScintillaBuffer* b = w.Buffer(slot);
  for (int n = 1; n <= b->LineCount(); ++n) lines << FromCore(b->GetLine(n));
  while (!lines.isEmpty() && lines.last().isEmpty()) lines.removeLast();
  return lines;
}

inline QString fieldText(TVnForm1& w, StatusField f) {
  return w.Field(f)->text();
}

// Pixels of the plot area's picture that are not the background (the colour of its first pixel).
inline int pathPixels(PlotArea& area) {
  const QImage& image = area.canvas()->image();
  const QRgb background = image.pixel(0, 0);
  int n = 0;
  for (int y = 0; y < image.height(); ++y) {
    const QRgb* row = reinterpret_cast<const QRgb*>(image.constScanLine(y));
    for (int x = 0; x < image.width(); ++x) n += row[x] != background;
  }
  return n;
}

}  // namespace varnek::testing_gui
