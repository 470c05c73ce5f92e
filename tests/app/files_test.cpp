// Opening, saving, merging and closing with the real editors.
#include <QAction>
#include <QApplication>
#include <QDateTime>
#include <QFileInfo>
#include <QLabel>
#include <QMenu>
#include <QtTest>

#include "app/nc_editor.h"
#include "app/scintilla_buffer.h"
#include "gui_fixture.h"

using namespace varnek;
using namespace varnek::testing_gui;

namespace {

// Returns line n of the given editor slot, read as Latin-1 so each byte becomes one character.
QString line(TVnForm1& w, int slot, int n) {
  const std::string_view l = w.Buffer(slot)->GetLine(n);
  return QString::fromLatin1(l.data(), static_cast<qsizetype>(l.size()));
}

// Writes a file and gives it the modification time `at`.
void writeAt(const QString& path, const QByteArray& bytes, const QDateTime& at) {
  // Writes the bytes first, then reopens the file to set its modification time;
  // QFileDevice::setFileTime needs the file open.
  Session::write(path, bytes);
  QFile f(path);
  QVERIFY(f.open(QIODevice::ReadWrite));
  QVERIFY(f.setFileTime(at, QFileDevice::FileModificationTime));
}

// The text a user types into the focused editor.
void typeInto(NcEditor* editor, const QString& text) {
  editor->setFocus();
  QTest::keyClicks(editor, text);
}

}  // namespace

class FilesTest : public QObject {
  Q_OBJECT

private slots:
  // CR LF, LF and CR each end a line, so the four breaks give lines A1, B2, C3 and D4. The closing
  // CR LF adds no empty fifth line.
  void openReadsEveryLineBreak() {
    Session s;
    TVnForm1& w = s.start();
    Session::write(s.path("nc/mixed.nc"), QByteArray("A1\r\nB2\nC3\rD4\r\n"));
    s.dialogs->files = {s.path("nc/mixed.nc")};
    w.OpenNC();
    QCOMPARE(s.dialogs->fileTitles, QStringList{"Open NC"});
    QCOMPARE(w.Buffer(1)->LineCount(), 4);
    QCOMPARE(line(w, 1, 3), QStringLiteral("C3"));
    QCOMPARE(line(w, 1, 4), QStringLiteral("D4"));
    QCOMPARE(fieldText(w, StatusField::Prompt), QStringLiteral(" Loaded: ") + s.path("nc/mixed.nc"));
    // A loaded file goes to the front of the recent list.
    QCOMPARE(QString::fromStdString(w.recentFiles().front()), s.path("nc/mixed.nc"));
    // The caption shows an empty drawing in brackets and the NC path in parentheses.
    QCOMPARE(w.windowTitle(), "  [] (" + s.path("nc/mixed.nc") + ")");
    QCOMPARE(w.windowIconText(), QStringLiteral("mixed.nc"));
    QVERIFY(!w.Buffer(1)->IsModified());
    // The load itself cannot be undone.
    QVERIFY(!w.Editor(1)->isUndoAvailable());
  }

  // The FileSaveStyle value written to mill.ini for each case: 1 for CR LF, 2 for CR, 3 for LF.
  // Each case has the bytes the save must produce, with a break after the last line too.
  void saveWritesBackupAndLineBreakStyle_data() {
    QTest::addColumn<QString>("style");
    QTest::addColumn<QByteArray>("bytes");
    QTest::newRow("CR LF") << "1" << QByteArray("G0 X9\r\nG1 X2\r\n");
    QTest::newRow("CR") << "2" << QByteArray("G0 X9\rG1 X2\r");
    QTest::newRow("LF") << "3" << QByteArray("G0 X9\nG1 X2\n");
  }

  // The first start and close leave a mill.ini that setKey can edit. The second start reads the
  // new line-break style and opens part.nc by its bare name from the nc folder.
  void saveWritesBackupAndLineBreakStyle() {
    QFETCH(QString, style);
    QFETCH(QByteArray, bytes);
    Session s;
    s.start();
    s.window->close();
    Session::setKey(s.path("mill.ini"), QStringLiteral("FileSaveStyle"), style);
    Session::write(s.path("nc/part.nc"), "G0 X1\nG1 X2\n");
    TVnForm1& w = s.start({QStringLiteral("part.nc")});
    QVERIFY(w.context().format.Use(kOptSaveBackup));
    // Typed into the editor: the mill turns letters into capitals.
    w.Buffer(1)->SetCaret(1, 5);
    w.Editor(1)->SendScintilla(QsciScintillaBase::SCI_DELETEBACK);
    typeInto(w.Editor(1), QStringLiteral("9"));
    QCOMPARE(line(w, 1, 1), QStringLiteral("G0 X9"));
    QCOMPARE(fieldText(w, StatusField::Modified), QStringLiteral("modified"));
    QVERIFY(w.SaveNC());
    QCOMPARE(Session::read(s.path("nc/part.nc")), bytes);
    // The backup keeps the old bytes exactly, LF breaks included, whatever style the new file is
    // written in.
    QCOMPARE(Session::read(s.path("nc/part.bak")), QByteArray("G0 X1\nG1 X2\n"));
    QCOMPARE(fieldText(w, StatusField::Modified), QStringLiteral(" "));
    QCOMPARE(fieldText(w, StatusField::Prompt), QStringLiteral(" Saved NC:") + s.path("nc/part.nc"));
    // The save starts the timer during which change notices for the file are ignored; see
    // changeNotificationIgnoredWhileSaving.
    QVERIFY(w.abortTimer().isActive());
  }

  // With Use Revisions on, each save writes the next numbered copy (part.0.nc, part.1.nc,
  // part.2.nc) and makes it the current file. The file first opened is never overwritten.
  void revisionsAndDateStamp() {
    Session s;
    s.start();
    s.window->close();
    // The 24th flag is Use Revisions, as the trailing comment says; the other flags are left as
    // the test sets them.
    Session::setKey(s.path("mill.ini"), QStringLiteral("Use"),
                    QStringLiteral("1,1,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,1,0,0,0,0,0,1,"));  // 24 Use Revisions
    QByteArray text = "%\nO100\n(TDT old)\n";
    for (int i = 4; i <= 20; ++i) text += i == 12 ? "(TDT old)\n" : "G1 X" + QByteArray::number(i) + "\n";
    Session::write(s.path("nc/part.nc"), text);
    TVnForm1& w = s.start({QStringLiteral("part.nc")});
    for (int i = 0; i < 3; ++i) QVERIFY(w.SaveNC());
    for (const char* name : {"nc/part.0.nc", "nc/part.1.nc", "nc/part.2.nc"})
      QVERIFY2(QFile::exists(s.path(name)), name);
    QCOMPARE(QString::fromStdString(w.ncFile()), s.path("nc/part.2.nc"));
    QCOMPARE(w.windowTitle(), "  [] (" + s.path("nc/part.2.nc") + ")");
    QCOMPARE(w.windowIconText(), QStringLiteral("part.2.nc"));
    const QList<QByteArray> lines = Session::read(s.path("nc/part.2.nc")).split('\n');
    QVERIFY(lines[2].startsWith("(TDT 20"));  // line 3: date and time
    // Saved with CR LF, so splitting on LF leaves each line ending in CR.
    QVERIFY(lines[2].endsWith(")\r"));
    QCOMPARE(lines[11], QByteArray("(TDT old)\r"));       // line 12: left alone
    QCOMPARE(Session::read(s.path("nc/part.nc")), text);  // the first file is never overwritten
  }

  // Save As with no extension appends .nc and writes CR LF. Its prompt has a space after the
  // colon, unlike SaveNC's. A read-only target is refused with a message, and the file, the
  // current name and the modified state all stay.
  void saveAsAddsTheExtensionAndReadOnlyTargetsAreRefused() {
    Session s;
    TVnForm1& w = s.start();
    w.Buffer(1)->InsertLine(1, "G0 X1");
    s.dialogs->files = {s.path("nc/newname")};
    QVERIFY(w.SaveAs());
    QCOMPARE(QString::fromStdString(w.ncFile()), s.path("nc/newname.nc"));
    QCOMPARE(Session::read(s.path("nc/newname.nc")), QByteArray("G0 X1\r\n"));
    QCOMPARE(fieldText(w, StatusField::Prompt), QStringLiteral(" Saved NC: ") + s.path("nc/newname.nc"));
    // A read-only target: message, nothing written, the old name stays.
    Session::write(s.path("nc/locked.nc"), "KEEP\r\n");
    // Without any write permission the existing file counts as read-only.
    QFile::setPermissions(s.path("nc/locked.nc"), QFile::ReadOwner | QFile::ReadGroup);
    w.Buffer(1)->SetLine(1, "G0 X2");
    s.dialogs->files = {s.path("nc/locked.nc")};
    QVERIFY(!w.SaveAs());
    QCOMPARE(s.dialogs->informed, QStringList{"Existing File is Read Only\nMust Save by Different Name"});
    QCOMPARE(Session::read(s.path("nc/locked.nc")), QByteArray("KEEP\r\n"));
    QCOMPARE(QString::fromStdString(w.ncFile()), s.path("nc/newname.nc"));
    QVERIFY(w.Buffer(1)->IsModified());
  }

  // A save into a folder removed after loading fails. The prompt starts with " Error Saving:", and
  // the editor keeps both the edited text and its "modified" mark.
  void vanishedFolderKeepsTheText() {
    Session s;
    Session::write(s.path("gone/p.nc"), "G0 X1\r\n");
    TVnForm1& w = s.start({s.path("gone/p.nc")});
    QCOMPARE(w.Buffer(1)->LineCount(), 1);
    w.Buffer(1)->SetLine(1, "G0 X5");
    QVERIFY(QDir(s.path("gone")).removeRecursively());
    QVERIFY(!w.SaveNC());
    QVERIFY(fieldText(w, StatusField::Prompt).startsWith(QStringLiteral(" Error Saving:")));
    QCOMPARE(line(w, 1, 1), QStringLiteral("G0 X5"));
    QCOMPARE(fieldText(w, StatusField::Modified), QStringLiteral("modified"));
  }

  // Bytes 0 to 255 with SkipNulls on: byte 0 is dropped. Byte 10 and byte 13 each end a line,
  // giving bytes 1-9 (9 bytes), then 11-12, then 14-255 ending in 255. The save writes CR LF after
  // each of the three lines, which is the expected buffer built below.
  void badFilesLoadOrAreReported() {
    Session s;
    TVnForm1& w = s.start();
    w.Buffer(1)->InsertLine(1, "KEEP");
    // Binary bytes and NUL characters load as they are (every byte kept).
    QByteArray binary;
    for (int i = 0; i < 256; ++i) binary.append(static_cast<char>(i));
    Session::write(s.path("nc/binary.nc"), binary);
    QVERIFY(w.LoadNcFile(ToCore(s.path("nc/binary.nc"))));
    QVERIFY(w.context().format.Use(kOptSkipNulls));  // the mill drops NUL characters
    QCOMPARE(w.Buffer(1)->LineCount(), 3);           // breaks at 10 and 13
    QCOMPARE(w.Buffer(1)->GetLine(1).size(), size_t(9));
    QCOMPARE(static_cast<unsigned char>(w.Buffer(1)->GetLine(3).back()), 255u);
    QVERIFY(w.SaveNC());
    QByteArray expected = binary.mid(1);
    expected.replace("\n\x0b\x0c\r", "\r\n\x0b\x0c\r\n");
    expected += "\r\n";
    QCOMPARE(Session::read(s.path("nc/binary.nc")), expected);
    // A folder is no file: the system's reason is shown and the editor keeps its text.
    QDir().mkpath(s.path("nc/folder.nc"));
    QVERIFY(!w.LoadNcFile(ToCore(s.path("nc/folder.nc"))));
    QCOMPARE(s.dialogs->informed.size(), 1);
    QVERIFY(s.dialogs->informed.first().contains(QStringLiteral("folder.nc")));
    QCOMPARE(fieldText(w, StatusField::Prompt), QStringLiteral(" Cant Load: ") + s.path("nc/folder.nc"));
    QCOMPARE(w.Buffer(1)->LineCount(), 3);
  }

  void mergeAndDropWithAlt() {
    Session s;
    Session::write(s.path("nc/main.nc"), "A\nB\nC\n");
    Session::write(s.path("nc/sub.nc"), "S1\r\nS2\r\n");
    TVnForm1& w = s.start({QStringLiteral("main.nc")});
    w.Buffer(1)->SetCaret(2, 0);
    s.dialogs->files = {s.path("nc/sub.nc")};
    w.Merge();
    QCOMPARE(QString::fromStdString(w.Buffer(1)->Text()), QStringLiteral("A\nB\nS1\nS2\nC"));
    QCOMPARE(s.dialogs->fileTitles.last(), QStringLiteral("Merge NC File"));
    // A drop with Alt merges after the current line; a plain drop loads.
    w.Buffer(1)->SetCaret(1, 0);
    w.DropFiles(1, {s.path("nc/sub.nc")}, true);
    QCOMPARE(QString::fromStdString(w.Buffer(1)->Text()), QStringLiteral("A\nS1\nS2\nB\nS1\nS2\nC"));
    QCOMPARE(QString::fromStdString(w.ncFile()), s.path("nc/main.nc"));
    // The buffer is modified by the merges, so the plain drop asks first. No loads sub.nc without
    // saving.
    s.dialogs->answers = {Dialogs::No};
    w.DropFiles(1, {s.path("nc/sub.nc")}, false);
    QCOMPARE(QString::fromStdString(w.ncFile()), s.path("nc/sub.nc"));
    QCOMPARE(QString::fromStdString(w.Buffer(1)->Text()), QStringLiteral("S1\nS2"));
    // A missing merge file.
    QVERIFY(!w.MergeFileNamed("nothere", false));
    QCOMPARE(s.dialogs->informed.last(), s.path("nc/nothere.nc") + QStringLiteral("\nNot Found"));
  }

  // Closing a modified file asks one Quit question with this exact text and shows " QUIT" in the
  // command field. Cancel keeps the window and text; No closes without writing.
  void quitCancelKeepsTheWindowAndText() {
    Session s;
    Session::write(s.path("nc/p.nc"), "G0 X1\r\n");
    TVnForm1& w = s.start({QStringLiteral("p.nc")});
    w.Buffer(1)->SetLine(1, "G0 X7");
    s.dialogs->answers = {Dialogs::Cancel};
    QVERIFY(!w.close());
    QVERIFY(w.isVisible());
    QCOMPARE(line(w, 1, 1), QStringLiteral("G0 X7"));
    QCOMPARE(s.dialogs->asked.size(), 1);
    QCOMPARE(s.dialogs->asked[0].title, QStringLiteral("Quit"));
    QCOMPARE(s.dialogs->asked[0].text, QStringLiteral("Warning - file not saved.\nNC File: ") +
                                           s.path("nc/p.nc") + QStringLiteral("\nDo you want to save?"));
    QCOMPARE(fieldText(w, StatusField::Command), QStringLiteral(" QUIT"));
    QCOMPARE(Session::read(s.path("nc/p.nc")), QByteArray("G0 X1\r\n"));
    // No: closes without saving.
    s.dialogs->answers = {Dialogs::No};
    QVERIFY(w.close());
    QCOMPARE(Session::read(s.path("nc/p.nc")), QByteArray("G0 X1\r\n"));
  }

  // Yes tries to save first. When the file is read-only the save fails and close returns false.
  // Once write permission is back, Yes saves and closes.
  void quitYesSavesAndAFailedSaveKeepsTheWindow() {
    Session s;
    Session::write(s.path("nc/p.nc"), "G0 X1\r\n");
    TVnForm1& w = s.start({QStringLiteral("p.nc")});
    w.Buffer(1)->SetLine(1, "G0 X8");
    QFile::setPermissions(s.path("nc/p.nc"), QFile::ReadOwner);
    s.dialogs->answers = {Dialogs::Yes};
    QVERIFY(!w.close());  // read-only: the save fails and the window stays
    QFile::setPermissions(s.path("nc/p.nc"), QFile::ReadOwner | QFile::WriteOwner);
    s.dialogs->answers = {Dialogs::Yes};
    QVERIFY(w.close());
    QVERIFY(Session::read(s.path("nc/p.nc")).startsWith("G0 X8\r\n"));
  }

  // The recent menu lists the newest first with accelerators &1 to &9, &0 for the tenth and &A for
  // the eleventh. Opening r1 from the eleventh entry moves it to the front. On close the list is
  // stored in varnek.ini with r1 as Recent1 and r2 pushed down to Recent11.
  void recentListShowsAcceleratorsAndOpens() {
    Session s;
    TVnForm1& w = s.start();
    for (int i = 1; i <= 11; ++i) {
      Session::write(s.path(QStringLiteral("nc/r%1.nc").arg(i)), "N" + QByteArray::number(i) + "\n");
      QVERIFY(w.LoadNcFile(ToCore(s.path(QStringLiteral("nc/r%1.nc").arg(i)))));
    }
    const QList<QAction*> entries = w.RecentMenu()->actions();
    QCOMPARE(entries.size(), 11);
    QCOMPARE(entries[0]->text(), QStringLiteral("&1 ") + s.path("nc/r11.nc"));
    QCOMPARE(entries[9]->text(), QStringLiteral("&0 ") + s.path("nc/r2.nc"));
    QCOMPARE(entries[10]->text(), QStringLiteral("&A ") + s.path("nc/r1.nc"));
    entries[10]->trigger();
    QCOMPARE(QString::fromStdString(w.ncFile()), s.path("nc/r1.nc"));
    QCOMPARE(line(w, 1, 1), QStringLiteral("N1"));
    QCOMPARE(fieldText(w, StatusField::Command), QStringLiteral(" Load NC: ") + s.path("nc/r1.nc"));
    QVERIFY(w.close());
    IniFile prefs;
    QVERIFY(prefs.Load(ToCore(s.path("varnek.ini"))));
    QCOMPARE(QString::fromStdString(prefs.ReadString("Recent", "Recent1", "")), s.path("nc/r1.nc"));
    QCOMPARE(QString::fromStdString(prefs.ReadString("Recent", "Recent11", "")), s.path("nc/r2.nc"));
  }

  // OpenRecent puts " Load NC: path" in the command field before each command is triggered. With
  // no paths queued, each file dialog returns nothing.
  void laterCommandsClearTheCommandField() {
    Session s;
    Session::write(s.path("nc/r1.nc"), "G0 X1\n");
    TVnForm1& w = s.start();
    QVERIFY(w.LoadNcFile(ToCore(s.path("nc/r1.nc"))));  // now in the recent list
    // Each later command, by its button or menu entry, clears what "Load NC: " left there.
    for (const char* action : {"tool_plot_reset", "tool_plot_run", "tool_plot_step", "actionSaveNC",
                               "actionLoadNC", "actionMerge", "actionNew"}) {
      w.OpenRecent(1);
      QCOMPARE(fieldText(w, StatusField::Command), QStringLiteral(" Load NC: ") + s.path("nc/r1.nc"));
      w.Action(QString::fromLatin1(action))->trigger();  // the file dialogs are cancelled
      QVERIFY2(fieldText(w, StatusField::Command).trimmed().isEmpty(), action);
    }
  }

  // NotifyEditor=1 turns on folder-change notices. Each writeAt gives a modification time one
  // second later than the one before, so every write counts as a new change without waiting.
  void changeNotificationIgnoredWhileSaving() {
    Session s;
    s.start();
    s.window->close();
    Session::setKey(s.path("mill.ini"), QStringLiteral("NotifyEditor"), QStringLiteral("1"));
    Session::write(s.path("nc/p.nc"), "G0 X1\r\n");
    TVnForm1& w = s.start({QStringLiteral("p.nc")});
    w.Buffer(1)->SetLine(1, "G0 X2");
    QVERIFY(w.SaveNC());
    // Another program writes the file within 4 s of the save: nothing is asked. Each write is
    // given a time later than the one before, so no test waits for the clock.
    const QDateTime saved = QFileInfo(s.path("nc/p.nc")).lastModified();
    // Still within the window started by the save, so the notice asks nothing.
    writeAt(s.path("nc/p.nc"), "G0 X3\r\n", saved.addSecs(1));
    w.FolderChanged();
    QVERIFY(s.dialogs->asked.isEmpty());
    // After the saving window the next change is asked about; Yes reloads.
    w.AbortTimerFired();
    writeAt(s.path("nc/p.nc"), "G0 X4\r\n", saved.addSecs(2));
    s.dialogs->answers = {Dialogs::Yes};
    w.FolderChanged();
    QCOMPARE(s.dialogs->asked.size(), 1);
    QCOMPARE(s.dialogs->asked[0].title, QStringLiteral("Varnek File Changed"));
    QCOMPARE(line(w, 1, 1), QStringLiteral("G0 X4"));
    // No remembers the age: the same change is not asked again.
    writeAt(s.path("nc/p.nc"), "G0 X5\r\n", saved.addSecs(3));
    // No records the file's time, so the second notice for the same write asks nothing: two
    // questions in all, and the text stays at X4.
    s.dialogs->answers = {Dialogs::No};
    w.FolderChanged();
    w.FolderChanged();
    QCOMPARE(s.dialogs->asked.size(), 2);
    QCOMPARE(line(w, 1, 1), QStringLiteral("G0 X4"));
  }

  // The Escape is posted, not sent, so it is handled only when the merge lets events run. The
  // merge still returns true, but it stops before reading all 200000 lines, sets the abort flag
  // and clears the command and prompt fields.
  void escapeStopsALongOperation() {
    Session s;
    QByteArray big;
    for (int i = 0; i < 200000; ++i) big += "G1 X" + QByteArray::number(i) + "\n";
    Session::write(s.path("nc/big.nc"), big);
    TVnForm1& w = s.start();
    w.context().ui.SetCommand("MERGE");
    w.context().ui.SetPrompt("merging");
    QKeyEvent* escape = new QKeyEvent(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
    QCoreApplication::postEvent(w.Editor(1), escape);
    QVERIFY(w.MergeFileNamed(ToCore(s.path("nc/big.nc")), true));
    QVERIFY(w.Buffer(1)->LineCount() < 200000);
    QVERIFY(w.context().flags.abort);
    QCOMPARE(fieldText(w, StatusField::Command), QStringLiteral(" "));
    QCOMPARE(fieldText(w, StatusField::Prompt), QStringLiteral(" "));
  }

  void escapeWhenIdleClearsTheCommand() {
    Session s;
    TVnForm1& w = s.start();
    w.activateWindow();
    w.Editor(1)->setFocus();
    // Window activation and focus arrive through the event loop, so this waits for them before
    // sending the key.
    QTRY_VERIFY(w.Editor(1)->hasFocus());
    w.context().ui.SetCommand("LINES");
    w.context().ui.SetPrompt("Pick first point");
    // With no operation running, Escape clears the command and prompt fields.
    QTest::keyClick(w.Editor(1), Qt::Key_Escape);
    QCOMPARE(fieldText(w, StatusField::Command), QStringLiteral(" "));
    QCOMPARE(fieldText(w, StatusField::Prompt), QStringLiteral(" "));
  }

  // Saving one editor's text to its own file leaves out the empty line, adds .nc and clears the
  // modified flag. Loading a file into the editor uses the "Open Edit1 NC" dialog.
  void perEditorFilesLeaveOutEmptyLines() {
    Session s;
    TVnForm1& w = s.start();
    w.Buffer(1)->InsertLine(1, "A");
    w.Buffer(1)->InsertLine(2, "");
    w.Buffer(1)->InsertLine(3, "B");
    s.dialogs->files = {s.path("nc/ed1")};
    QVERIFY(w.SaveEditorFileAs());
    QCOMPARE(s.dialogs->fileTitles.last(), QStringLiteral("Save Edit1 As"));
    QCOMPARE(Session::read(s.path("nc/ed1.nc")), QByteArray("A\r\nB\r\n"));
    QVERIFY(!w.Buffer(1)->IsModified());
    Session::write(s.path("nc/other.nc"), "X\nY\n");
    s.dialogs->files = {s.path("nc/other.nc")};
    w.LoadEditorFile();
    QCOMPARE(s.dialogs->fileTitles.last(), QStringLiteral("Open Edit1 NC"));
    QCOMPARE(QString::fromStdString(w.Buffer(1)->Text()), QStringLiteral("X\nY"));
  }

  void newClearsTheProgram() {
    Session s;
    Session::write(s.path("nc/p.nc"), "G0 X1\r\n");
    TVnForm1& w = s.start({QStringLiteral("p.nc")});
    w.Buffer(1)->SetLine(1, "G0 X3");
    s.dialogs->answers = {Dialogs::No};
    QStringList changes;
    QObject::connect(&w, &QWidget::windowIconTextChanged, &w,
                     [&](const QString& t) { changes << "name " + t; });
    QObject::connect(&w, &QWidget::windowTitleChanged, &w,
                     [&](const QString& t) { changes << "title " + t; });
    w.NewNC();
    QCOMPARE(s.dialogs->asked.last().title, QStringLiteral("Editor Modified"));
    QCOMPARE(w.Buffer(1)->LineCount(), 0);
    QVERIFY(w.ncFile().empty());
    QVERIFY(!w.Buffer(1)->IsModified());
    // The application title (the task bar's text) and the caption: the drawing and the NC file only.
    QCOMPARE(changes, (QStringList{"name Varnek", "title   [] ()"}));
    QCOMPARE(w.windowTitle(), QStringLiteral("  [] ()"));
    QCOMPARE(Session::read(s.path("nc/p.nc")), QByteArray("G0 X1\r\n"));
  }
};

QTEST_MAIN(FilesTest)
#include "files_test.moc"
