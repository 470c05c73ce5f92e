// The plug-in list and the external links of the window: the "Plug-Ins" dialog (statuses and
// their colours, OK storing the list, Cancel not), the menu items of the valid entries, running a
// program with its parameter as arguments in its own folder (no shell), the "APT Edit" window and
// its commands, the script host's plug-in, the Server menu, and "DNC..." without a server.
#include <Qsci/qsciscintilla.h>

#include <QAction>
#include <QMenu>
#include <QProcess>
#include <QTableWidget>
#include <QtTest>

#include "app/apt_edit_window.h"
#include "app/dnc_commands.h"
#include "app/macro_toolbox.h"
#include "app/nc_editor.h"
#include "app/plug_in_commands.h"
#include "app/plug_ins_dialog.h"
#include "app/script_window.h"
#include "automation/dnc_link.h"
#include "automation/service_file.h"
#include "files/text_file.h"
#include "gui_fixture.h"

using namespace varnek;
using namespace varnek::testing_gui;

namespace {

// A program that records its working folder and its arguments (one "[...]" a line) into
// record.txt beside itself; the file appears whole, once.
constexpr const char* kRecorder =
    "#!/bin/sh\n"
    "d=$(dirname \"$0\")\n"
    "{ pwd; for a in \"$@\"; do echo \"[$a]\"; done; } > \"$d/record.tmp\" && mv \"$d/record.tmp\" "
    "\"$d/record.txt\"\n";

// The file is owner-only; with executable false the owner loses ExeOwner, giving an entry whose
// file exists but cannot be started.
void writeProgram(const QString& path, const QByteArray& text, bool executable = true) {
  Session::write(path, text);
  QFile f(path);
  f.setPermissions(executable ? (QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner)
                              : (QFile::ReadOwner | QFile::WriteOwner));
}

// Starts the session once (to seed the user data folder), then again with `section` as the
// "Plug-Ins" section of varnek.ini and the given extra sections.
TVnForm1& startWith(Session& s, const QString& section, const QString& extra = {}) {
  // The first start creates varnek.ini in the user data folder, and closing the window lets that
  // file be edited before the second start reads it.
  s.start();
  s.window->close();
  IniFile ini;
  ini.Load(ToCore(s.path(QStringLiteral("varnek.ini"))));
  IniFile plugIns;
  // "[Plug-Ins]" is put in front of section, so section holds only "Name=value" lines; extra may
  // add whole sections of its own, as "[DNC]" does below.
  plugIns.Parse(ToCore(QStringLiteral("[Plug-Ins]\n") + section + extra));
  // Each key is copied into the loaded file one by one, so sections the text does not name, such
  // as MachineINI, keep their contents.
  for (const std::string& name : plugIns.ReadSections())
    for (const std::string& key : plugIns.ReadSection(name))
      ini.WriteString(name, key, plugIns.ReadString(name, key, ""));
  ini.Save(ToCore(s.path(QStringLiteral("varnek.ini"))));
  return s.start();
}

PlugInCommands* commands(TVnForm1& w) {
  // The lookup uses the object name, and the result is null if no such child exists.
  return w.findChild<PlugInCommands*>(QStringLiteral("plugInCommands"));
}

// Pixels of a cell drawn mainly in one colour channel (0 red, 1 green, 2 blue).
int cellPixels(QTableWidget* grid, int row, int column, int channel) {
  // The viewport is grabbed, so the pixels are the ones the delegate actually painted rather than
  // the item's data.
  const QImage image = grid->viewport()->grab().toImage();
  const QRect rect = grid->visualItemRect(grid->item(row, column));
  int n = 0;
  for (int y = rect.top(); y <= rect.bottom(); ++y) {
    for (int x = rect.left(); x <= rect.right(); ++x) {
      const QColor c = image.pixelColor(x, y);
      const int v[3] = {c.red(), c.green(), c.blue()};
      // A pixel counts only when its channel beats the stronger of the other two by more than 60:
      // green (0, 128, 0) in channel 1 gives other 0, and 128 > 60 counts; grey (200, 200, 200)
      // gives 200 > 260, which fails, so white, grey and black never count.
      const int other = std::max(v[(channel + 1) % 3], v[(channel + 2) % 3]);
      n += v[channel] > other + 60;
    }
  }
  return n;
}

QStringList visibleItems(TVnForm1& w) {
  QStringList names;
  // Items are numbered from 1; hidden ones are left out, so "3:New" shows both the slot and that
  // slot 2 is hidden.
  for (int i = 1; i <= kMaxPlugIns; ++i)
    if (commands(w)->item(i)->isVisible())
      names << QStringLiteral("%1:%2").arg(i).arg(commands(w)->item(i)->text());
  return names;
}

}  // namespace

class PlugInsTest : public QObject {
  Q_OBJECT

private slots:
  void dialogShowsStatusesAndOkStoresTheList() {
    Session s;
    writeProgram(s.path(QStringLiteral("bin/quill")), kRecorder);
    const QString quill = s.path(QStringLiteral("bin/quill"));
    // Gone points to a path that does not exist, which hides its menu item while Quill takes slot
    // 1.
    TVnForm1& w = startWith(s, QStringLiteral("Quill=%1,-a,b\nGone=/no/such/program,x\n").arg(quill));
    QCOMPARE(visibleItems(w), QStringList{QStringLiteral("1:Quill")});  // Gone hides its item

    QAction* install = w.Action(QStringLiteral("actionPlugInsInstall"));
    QVERIFY(install != nullptr && install->isEnabled());
    install->trigger();
    auto* dialog = w.findChild<TPlugInsDialog*>(QStringLiteral("TPlugInsDialog"));
    QVERIFY(dialog != nullptr && dialog->isVisible());
    QCOMPARE(dialog->windowTitle(), QStringLiteral("Plug-Ins"));
    QTableWidget* grid = dialog->grid();
    // The grid has more rows than stored entries, and the blank rows take new entries.
    QCOMPARE(grid->rowCount(), 7);
    QCOMPARE(grid->horizontalHeaderItem(1)->text(), QStringLiteral("Path\\Filename"));
    // The parameter is everything after the path's comma, so "-a,b" stays whole.
    QCOMPARE(grid->item(0, 2)->text(), QStringLiteral("-a,b"));
    const int status = TPlugInsDialog::kColumnStatus;
    QCOMPARE(grid->item(0, status)->text(), QStringLiteral("OK"));
    QCOMPARE(grid->item(1, status)->text(), QStringLiteral("Not Found"));
    QCOMPARE(grid->item(2, status)->text(), QString());
    // Drawn green, blue, and nothing coloured in the empty row.
    QVERIFY(cellPixels(grid, 0, status, 1) > 0);
    QCOMPARE(cellPixels(grid, 0, status, 2), 0);
    QVERIFY(cellPixels(grid, 1, status, 2) > 0);
    QCOMPARE(cellPixels(grid, 1, status, 1), 0);
    QCOMPARE(cellPixels(grid, 2, status, 1) + cellPixels(grid, 2, status, 2), 0);

    // The status follows the typing.
    grid->item(2, 0)->setText(QStringLiteral("New"));
    QCOMPARE(grid->item(2, status)->text(), QStringLiteral("Not Found"));
    grid->item(2, 1)->setText(quill);
    grid->item(2, 2)->setText(QStringLiteral("p, q"));
    QCOMPARE(grid->item(2, status)->text(), QStringLiteral("OK"));
    // A path with no name leaves the status blank, and the accept below does not store this row.
    grid->item(3, 1)->setText(quill);  // a program without a name: not stored
    QCOMPARE(grid->item(3, status)->text(), QString());

    dialog->accept();
    IniFile ini;
    ini.Load(ToCore(s.path(QStringLiteral("varnek.ini"))));
    // Gone is kept even though its program is not found, and the entries stay in row order.
    QCOMPARE(ini.ReadSection("Plug-Ins"), (std::vector<std::string>{"Quill", "Gone", "New"}));
    // The stored value is the path, a comma and the parameter exactly as typed, blank included.
    QCOMPARE(ini.ReadString("Plug-Ins", "New", ""), ToCore(quill) + ",p, q");
    QVERIFY(ini.SectionExists("MachineINI"));  // the rest of the file stays
    // New takes slot 3 because it is in the third row; Gone still holds slot 2 with its item
    // hidden.
    QCOMPARE(visibleItems(w), (QStringList{QStringLiteral("1:Quill"), QStringLiteral("3:New")}));
  }

  void cancelStoresNothing() {
    Session s;
    TVnForm1& w = startWith(s, QStringLiteral("Old=/no/such,1\n"));
    // The whole file is read before the dialog opens, so an equal read afterwards shows that
    // reject wrote nothing.
    const QByteArray before = Session::read(s.path(QStringLiteral("varnek.ini")));
    TPlugInsDialog* dialog = commands(w)->Install();
    dialog->grid()->item(0, 0)->setText(QStringLiteral("Changed"));
    dialog->reject();
    QCOMPARE(Session::read(s.path(QStringLiteral("varnek.ini"))), before);
  }

  void programStartsWithItsArgumentsInItsOwnFolder() {
    Session s;
    // The blank in the folder name checks that the path is passed as one piece.
    const QString program = s.path(QStringLiteral("my tools/recorder"));
    writeProgram(program, kRecorder);
    // The program starts without a shell, and the parameter is split only at blanks outside
    // quotes: [one], [two words], [$HOME;touch], [x]. $HOME stays literal, and the missing file x
    // shows that touch never ran.
    TVnForm1& w = startWith(s, QStringLiteral("Recorder=%1,one \"two words\" $HOME;touch x\n").arg(program));
    QCOMPARE(visibleItems(w), QStringList{QStringLiteral("1:Recorder")});
    commands(w)->item(1)->trigger();
    const QString record = s.path(QStringLiteral("my tools/record.txt"));
    // The program runs asynchronously; the test polls for up to 60 seconds, and the recorder's
    // rename makes the file appear only once it is complete.
    QTRY_VERIFY_WITH_TIMEOUT(QFile::exists(record), 60000);
    const QString folder = QFileInfo(program).absolutePath();
    // The first line is pwd, which proves the working folder is the program's own folder.
    QCOMPARE(QString::fromUtf8(Session::read(record)),
             folder + QStringLiteral("\n[one]\n[two words]\n[$HOME;touch]\n[x]\n"));
    QVERIFY(!QFile::exists(s.path(QStringLiteral("my tools/x"))));
    QVERIFY(s.dialogs->informed.isEmpty());
  }

  void aptEditLoadsSavesAndRunsIntoEditorOne() {
    Session s;
    // The file is not executable, and the entry's name alone is what makes Run open the APT Edit
    // window.
    writeProgram(s.path(QStringLiteral("bin/CNC QUILL-V")), "", false);  // found by its name
    Session::write(s.path(QStringLiteral("nc/part.nc")), "G0 X1\nG1 X2\nM30\n");
    Session::write(s.path(QStringLiteral("apt/part.apt")), "GOTO/1,2,0\r\nGOTO/3,4,0\r\n");
    TVnForm1& w =
        startWith(s, QStringLiteral("CNC QUILL-V=%1,\n").arg(s.path(QStringLiteral("bin/CNC QUILL-V"))));
    QVERIFY(w.LoadNcFile(ToCore(s.path(QStringLiteral("nc/part.nc")))));
    QVERIFY(commands(w)->Run(1));
    TAptEdit* apt = commands(w)->aptEditor();
    QVERIFY(apt != nullptr && apt->isVisible());
    QCOMPARE(apt->windowTitle(), QStringLiteral("APT Edit"));
    QVERIFY(apt->windowFlags().testFlag(Qt::WindowStaysOnTopHint));
    QStringList menus;
    for (QMenu* m : apt->findChildren<QMenu*>()) menus << m->title();
    QVERIFY(menus.contains(QStringLiteral("File")) && menus.contains(QStringLiteral("Run")));

    s.dialogs->files.push_back(s.path(QStringLiteral("apt/part.apt")));
    apt->findChild<QAction*>(QStringLiteral("actionAptLoad"))->trigger();
    // The CRLF line breaks load as plain newlines, and no empty last line is kept.
    QCOMPARE(apt->editor()->text(), QStringLiteral("GOTO/1,2,0\nGOTO/3,4,0"));

    const QStringList start = {QStringLiteral("G0 X1"), QStringLiteral("G1 X2"), QStringLiteral("M30")};
    const QStringList apt2 = {QStringLiteral("GOTO/1,2,0"), QStringLiteral("GOTO/3,4,0")};
    // With the caret inside the second line, Insert puts the APT lines before that line rather
    // than at the column.
    w.Buffer(1)->SetCaret(2, 3);
    apt->findChild<QAction*>(QStringLiteral("actionAptInsert"))->trigger();
    QCOMPARE(editorLines(w), QStringList() << start[0] << apt2 << start[1] << start[2]);
    // A single undo removes the whole insertion.
    w.Editor(1)->undo();
    QCOMPARE(editorLines(w), start);  // one undo step
    apt->findChild<QAction*>(QStringLiteral("actionAptAppend"))->trigger();
    QCOMPARE(editorLines(w), start + apt2);
    // Not while a plot reads the editor.
    w.context().plot.running = true;
    apt->findChild<QAction*>(QStringLiteral("actionAptReplace"))->trigger();
    w.context().plot.running = false;
    QCOMPARE(editorLines(w), start + apt2);
    apt->findChild<QAction*>(QStringLiteral("actionAptReplace"))->trigger();
    QCOMPARE(editorLines(w), apt2);
    w.Editor(1)->undo();
    QCOMPARE(editorLines(w), start + apt2);

    // Save As, then Save to the same file, lines ending as the machine's programs do.
    apt->editor()->setText(QStringLiteral("GOTO/5,6,0\nFINI\n"));
    s.dialogs->files.push_back(s.path(QStringLiteral("apt/out.apt")));
    apt->findChild<QAction*>(QStringLiteral("actionAptSaveAs"))->trigger();
    // The expected line ending comes from the same fileSaveStyle the window uses, so the check
    // holds for any configured style.
    const QByteArray eol(LineBreakText(LineBreakStyleFrom(w.context().format.fileSaveStyle)).data());
    QCOMPARE(Session::read(s.path(QStringLiteral("apt/out.apt"))), "GOTO/5,6,0" + eol + "FINI" + eol);
    apt->editor()->setText(QStringLiteral("FINI"));
    apt->findChild<QAction*>(QStringLiteral("actionAptSave"))->trigger();
    QCOMPARE(Session::read(s.path(QStringLiteral("apt/out.apt"))), "FINI" + eol);
    // Only Load and Save As asked for a file name; Save reused the name from Save As.
    QCOMPARE(s.dialogs->fileTitles.size(), 2);  // Save did not ask
    // A file that cannot be read is reported and leaves the text.
    s.dialogs->files.push_back(s.path(QStringLiteral("apt/missing.apt")));
    apt->findChild<QAction*>(QStringLiteral("actionAptLoad"))->trigger();
    // The missing file gives exactly one message, and the editor keeps its previous text.
    QCOMPARE(s.dialogs->informed.size(), 1);
    QCOMPARE(apt->editor()->text(), QStringLiteral("FINI"));
  }

  void scriptHostAndToolListEntries() {
    Session s;
    const QString host = s.path(QStringLiteral("vn/vnscript"));
    writeProgram(host, kRecorder);
    // This file is not executable, yet the entry named PRINT TOOL LIST is run without starting
    // anything and without a message.
    writeProgram(s.path(QStringLiteral("bin/toollist.exe")), kRecorder, false);  // would fail to start
    writeProgram(s.path(QStringLiteral("bin/VNSCRIPT.EXE")), "", false);         // not a program
    TVnForm1& w = startWith(s, QStringLiteral("Script=%1\nPRINT TOOL LIST=%2,x\nBroken=%3\n")
                                   .arg(host, s.path(QStringLiteral("bin/toollist.exe")),
                                        s.path(QStringLiteral("bin/VNSCRIPT.EXE"))));
    QVERIFY(commands(w)->Run(2));  // nothing is started, nothing reported
    QVERIFY(s.dialogs->informed.isEmpty());

    // The Script entry's path becomes the script host's interpreter, and the host is then started
    // on the script text.
    QVERIFY(commands(w)->Run(1));
    auto* scripts = w.findChild<ScriptCommands*>(QStringLiteral("scriptCommands"));
    QCOMPARE(scripts->host().Interpreter(), ToCore(host));
    // The host got the text's file, run in the script folder.
    const QString record = s.path(QStringLiteral("vn/record.txt"));
    QTRY_VERIFY_WITH_TIMEOUT(QFile::exists(record), 60000);
    const QStringList lines = QString::fromUtf8(Session::read(record)).split(QLatin1Char('\n'));
    // The split gives 3 items: pwd, one argument, and an empty string after the final newline.
    QCOMPARE(lines.size(), 3);
    // Both paths are canonicalised because pwd may report a path that differs in form, for example
    // through a symbolic link.
    QCOMPARE(QDir(lines[0]).canonicalPath(),
             QDir(FromCore(w.context().format.scriptPathName)).canonicalPath());
    QVERIFY(lines[1].endsWith(QStringLiteral("vnscript.txt]")));

    // This entry's file is empty and not executable, so Run fails with a message.
    QVERIFY(!commands(w)->Run(3));
    QCOMPARE(s.dialogs->informed, QStringList{QStringLiteral("Unable to Link to Vnscript")});
  }

  void serverMenuRegistersAndUnregisters() {
    Session s;
    QTemporaryDir xdg;
    // Pointing XDG_DATA_HOME at a temporary folder makes the service file land there, as the
    // startsWith check below confirms, rather than in the real user's data folder.
    qputenv("XDG_DATA_HOME", xdg.path().toLocal8Bit());
    TVnForm1& w = s.start();
    commands(w)->SetServerProgram(QStringLiteral(VARNEK_PROGRAM));
    TPlugInsDialog* dialog = commands(w)->Install();
    const QString file = FromCore(ServiceFilePath());
    QVERIFY(file.startsWith(xdg.path()));
    // The helper triggers the dialog action, takes the newest QProcess child, expects exactly one
    // argument and exit code 0, and deletes the process so the next call's last() is the new one.
    auto runSwitch = [&](const char* action) {
      dialog->findChild<QAction*>(QString::fromLatin1(action))->trigger();
      const QList<QProcess*> running = commands(w)->findChildren<QProcess*>();
      QVERIFY(!running.isEmpty());
      QProcess* p = running.last();
      QCOMPARE(p->arguments().size(), 1);
      QVERIFY(p->waitForFinished(60000));
      QCOMPARE(p->exitCode(), 0);
      delete p;
    };
    runSwitch("actionRegisterServer");
    QVERIFY(QFile::exists(file));
    // The registered file must name the program set by SetServerProgram.
    QVERIFY(Session::read(file).contains(VARNEK_PROGRAM));
    runSwitch("actionUnregisterServer");
    QVERIFY(!QFile::exists(file));
    qunsetenv("XDG_DATA_HOME");
  }

  void dncWithoutServerCannotLink() {
    Session s;
    // The plug-in section is left empty; the DNC section names a service that no server provides.
    TVnForm1& w = startWith(s, QString(), QStringLiteral("[DNC]\nObject=org.example.NoDncServerHere\n"));
    auto* dnc = w.findChild<DncCommands*>(QStringLiteral("dncCommands"));
    QVERIFY(dnc != nullptr);
    QCOMPARE(dnc->link().service(), std::string("org.example.NoDncServerHere"));
    QAction* open = w.Action(QStringLiteral("actionDncOpen"));
    QVERIFY(open != nullptr && open->isEnabled() && open->isCheckable());
    open->trigger();
    // A failed link leaves Open unchecked.
    QVERIFY(!open->isChecked());
    QVERIFY(!dnc->linked());
    QCOMPARE(s.dialogs->informed, QStringList{QStringLiteral("Unable to Link to DNC Server")});
    w.Action(QStringLiteral("actionDncSend"))->trigger();
    // Send without a link adds a second message.
    QCOMPARE(s.dialogs->informed.size(), 2);
    w.Action(QStringLiteral("actionDncClose"))->trigger();
    QVERIFY(!open->isChecked());
  }
};

QTEST_MAIN(PlugInsTest)
#include "plug_ins_test.moc"
