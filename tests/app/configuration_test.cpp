// The configuration dialog and the machines dialog: every page's controls drive their key through
// "&Save" into the machine file, garbage gets the field's rule, a file that cannot be written is
// left as it was; the machine list, the formats menu and the two-turret editors follow.
#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QMouseEvent>
#include <QPushButton>
#include <QToolBar>
#include <QtTest>

#include "app/configuration_dialog.h"
#include "app/machines_dialog.h"
#include "app/macro_toolbox.h"
#include "app/nc_editor.h"
#include "app/scintilla_buffer.h"
#include "gui_fixture.h"
#include "view/plot_view.h"

using namespace varnek;
using namespace varnek::testing_gui;

namespace {

const ConfigField& tableField(const QString& key, int item) {
  for (const ConfigField& f : ConfigurationFields())
    if (FromCore(f.key) == key && f.item == item) return f;
  qFatal("no field %s", qPrintable(key));
}

// The colour and font choosers answer with what the test wants the user to pick: a stored
// colour number, or a font as "name,size,bold,italic,underline,strike-out".
void pickWith(TConfiguration* dialog, const QString& value) {
  dialog->SetPickers(
      [value](QWidget*, const QColor&) {
        const int v = value.toInt();
        return QColor(v & 0xFF, (v >> 8) & 0xFF, (v >> 16) & 0xFF);
      },
      [value](QWidget*, QFont& font) {
        const QStringList parts = value.split(QLatin1Char(','));
        font = QFont(parts.value(0), parts.value(1).toInt());
        font.setBold(parts.value(2) == QStringLiteral("1"));
        font.setItalic(parts.value(3) == QStringLiteral("1"));
        return true;
      });
}

// Sets a field as a user would: types into a field, ticks a box, picks a combo entry, adds the
// ";"-separated items to a list, edits an entry of the numbered list, or picks a colour or font.
void setControl(TConfiguration* dialog, const QString& key, int item, const QString& value) {
  QWidget* control = dialog->Control(ToCore(key), item);
  QVERIFY2(control != nullptr, qPrintable(key));
  const ConfigField& field = tableField(key, item);
  if (auto* box = qobject_cast<QCheckBox*>(control)) {
    if (box->isChecked() != (value == QStringLiteral("1")))
      QTest::mouseClick(box, Qt::LeftButton, {}, QPoint(4, box->height() / 2));
  } else if (auto* combo = qobject_cast<QComboBox*>(control)) {
    combo->setCurrentIndex(combo->findData(value));
  } else if (auto* edit = qobject_cast<QLineEdit*>(control)) {
    edit->selectAll();
    QTest::keyClicks(edit, value);
  } else if (auto* list = qobject_cast<QListWidget*>(control); list && field.kind == FieldKind::Entry) {
    const QList<QListWidgetItem*> found = list->findItems(FromCore(field.label), Qt::MatchStartsWith);
    QVERIFY(!found.isEmpty());
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->visualItemRect(found.front()).center());
    auto* entry = dialog->findChild<QLineEdit*>(QStringLiteral("entryItem"));
    entry->selectAll();
    QTest::keyClicks(entry, value);
  } else if (list != nullptr) {
    // The list is emptied first, one "Delete" at a time, so that it holds what the test adds.
    auto* remove = dialog->findChild<QPushButton*>(control->objectName() + QStringLiteral("_delete"));
    for (int n = list->count(); n > 0; --n) {
      QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->visualItemRect(list->item(0)).center());
      QTest::mouseClick(remove, Qt::LeftButton);
    }
    QCOMPARE(list->count(), 0);
    auto* typed = dialog->findChild<QLineEdit*>(control->objectName() + QStringLiteral("_item"));
    auto* add = dialog->findChild<QPushButton*>(control->objectName() + QStringLiteral("_add"));
    for (const QString& part : value.split(QLatin1Char(';'))) {
      QTest::keyClicks(typed, part);
      QTest::mouseClick(add, Qt::LeftButton);
    }
  } else if (auto* button = qobject_cast<QPushButton*>(control)) {
    pickWith(dialog, value);
    QTest::mouseClick(button, Qt::LeftButton);
  }
}

// What a field shows: "1"/"0", the chosen stored text, the typed text, the list's items joined
// by ";", the entry's text, the stored colour number, the font text.
QString controlValue(TConfiguration* dialog, const QString& key, int item = 0) {
  QWidget* control = dialog->Control(ToCore(key), item);
  const ConfigField& field = tableField(key, item);
  if (auto* box = qobject_cast<QCheckBox*>(control))
    return box->isChecked() ? QStringLiteral("1") : QStringLiteral("0");
  if (auto* combo = qobject_cast<QComboBox*>(control)) return combo->currentData().toString();
  if (auto* edit = qobject_cast<QLineEdit*>(control)) return edit->text();
  if (auto* list = qobject_cast<QListWidget*>(control)) {
    QStringList items;
    for (int i = 0; i < list->count(); ++i) items << list->item(i)->text();
    if (field.kind == FieldKind::Entry) {
      const QString entry = list->findItems(FromCore(field.label), Qt::MatchStartsWith).value(0)->text();
      return entry.mid(FromCore(field.label).size());
    }
    return items.join(QLatin1Char(';'));
  }
  if (field.kind == FieldKind::Colour) {
    const QColor c = control->property("colour").value<QColor>();
    // The swatch on the button is that colour.
    const QImage swatch = static_cast<QPushButton*>(control)->icon().pixmap(32, 16).toImage();
    if (swatch.pixelColor(16, 8) != c) return QStringLiteral("<swatch differs>");
    return QString::number(c.red() | (c.green() << 8) | (c.blue() << 16));
  }
  if (field.kind == FieldKind::Font) return control->toolTip();
  return QStringLiteral("<none>");
}

QString machineKey(TVnForm1& w, const char* key) {
  IniFile ini;
  ini.Load(w.machines().Path(w.machineNumber()));
  return FromCore(ini.ReadString("VARNEK", key, "<missing>"));
}

}  // namespace

class ConfigurationTest : public QObject {
  Q_OBJECT

private slots:
  // One field of every page: changed, saved, the machine loaded again, the value is there.
  void everyPageSavesItsFields_data() {
    QTest::addColumn<QString>("page");
    QTest::addColumn<QString>("key");
    QTest::addColumn<int>("item");
    QTest::addColumn<QString>("value");
    QTest::addColumn<QString>("stored");  // the key's text in the file afterwards
    QTest::addColumn<QString>("shown");   // what the field shows when the dialog opens again
    QTest::newRow("Directories") << "Directories"
                                 << "NCExtension" << 0 << ".tap"
                                 << "tap"
                                 << "tap";
    QTest::newRow("Format") << "Format"
                            << "X" << 1 << "00.000"
                            << "00.000,1,0,0"
                            << "00.000";
    QTest::newRow("Plotting") << "Plotting"
                              << "Use" << 16 << "1"
                              << ""
                              << "1";
    QTest::newRow("Axis") << "Axis"
                          << "RotaryB" << 0 << "3"
                          << "3"
                          << "3";
    QTest::newRow("Macros") << "Macros"
                            << "Macro2" << 1 << "G"
                            << "G,.0,0"
                            << "G";
    QTest::newRow("Feedrates") << "Feedrates"
                               << "RapidCutoff" << 0 << "0.5"
                               << ".5"
                               << ".5";
    QTest::newRow("Time") << "Time"
                          << "MaxRPM" << 0 << "4500"
                          << "4500.0"
                          << "4500.0";
    QTest::newRow("Tools") << "Tools"
                           << "SolidLayer" << 0 << "12"
                           << "12"
                           << "12";
    QTest::newRow("Machine") << "Machine"
                             << "TwinTurrets" << 0 << "1"
                             << "1"
                             << "1";
    QTest::newRow("Screen") << "Screen"
                            << "ClipDraw" << 0 << "1"
                            << "1"
                            << "1";
    QTest::newRow("Editor") << "Editor"
                            << "NotifyEditor" << 0 << "1"
                            << "1"
                            << "1";
    QTest::newRow("Syntax") << "Syntax"
                            << "VarPrefix" << 0 << "@"
                            << "@"
                            << "@";
    QTest::newRow("Syntax codes sorted") << "Syntax"
                                         << "GCodes" << 0 << "g3;G1;G3;G10"
                                         << "G1,G3,G10,"
                                         << "G1;G3;G10";
    QTest::newRow("Syntax ignore list") << "Syntax"
                                        << "IgnoreStr" << 0 << "%;(;,"
                                        << "%,(,',"
                                        << "%;(;,";
    QTest::newRow("Screen colour") << "Screen"
                                   << "BackGroundColor" << 0 << "65280"
                                   << "65280"
                                   << "65280";
    QTest::newRow("Tools colour") << "Tools"
                                  << "StampColor" << 0 << "255"
                                  << "255"
                                  << "255";
    QTest::newRow("Editor font") << "Editor"
                                 << "FontName" << 0 << "Mono,10,1,0,0,0"
                                 << "Mono"
                                 << "Mono,10,1,0,0,0";
    QTest::newRow("Printer font") << "Editor"
                                  << "PrintFontName" << 0 << "Serif,14,0,1,0,0"
                                  << "Serif"
                                  << "Serif,14,0,1,0,0";
    QTest::newRow("Toolbox") << "Toolbox"
                             << "ToolBox3" << 0 << "PLOT RUN"
                             << "PLOT RUN"
                             << "PLOT RUN";
    QTest::newRow("Colors") << "Colors"
                            << "Highlight" << 2 << "3"
                            << ""
                            << "3";
    QTest::newRow("Views") << "Views"
                           << "FanucSyncStart" << 0 << "100"
                           << "100"
                           << "100";
  }
  void everyPageSavesItsFields() {
    QFETCH(QString, page);
    QFETCH(QString, key);
    QFETCH(int, item);
    QFETCH(QString, value);
    QFETCH(QString, stored);
    QFETCH(QString, shown);
    Session s;
    TVnForm1& w = s.start();
    w.OpenConfiguration(page);
    TConfiguration* dialog = w.configuration();
    QVERIFY(dialog != nullptr);
    QCOMPARE(dialog->CurrentPage(), page);
    QWidget* control = dialog->Control(ToCore(key), item);
    QVERIFY(control != nullptr);
    QVERIFY(control->isVisibleTo(dialog));
    setControl(dialog, key, item, value);
    QTest::mouseClick(dialog->findChild<QPushButton*>(QStringLiteral("buttonSave")), Qt::LeftButton);
    QVERIFY(w.configuration() == nullptr || !w.configuration()->isVisible());
    if (!stored.isEmpty()) QCOMPARE(machineKey(w, key.toLatin1().constData()), stored);
    // Loading the machine again and opening the dialog shows the saved value.
    w.LoadMachine(w.machineNumber(), false);
    w.OpenConfiguration(page);
    QCOMPARE(controlValue(w.configuration(), key, item), shown);
  }

  // Garbage typed into a field is saved as the field's rule says; the file stays readable.
  void garbageGetsTheFieldsRule() {
    Session s;
    TVnForm1& w = s.start();
    w.OpenConfiguration(QStringLiteral("Machine"));
    TConfiguration* dialog = w.configuration();
    setControl(dialog, QStringLiteral("MaxArcError"), 0, QStringLiteral("lots"));
    setControl(dialog, QStringLiteral("StartBlock"), 0, QStringLiteral("ten"));
    setControl(dialog, QStringLiteral("SolidLayer"), 0, QStringLiteral("999"));
    setControl(dialog, QStringLiteral("PlotSpeed"), 0, QStringLiteral("-5"));
    dialog->Save();
    QCOMPARE(machineKey(w, "MaxArcError"), QStringLiteral("0.0001"));
    QCOMPARE(machineKey(w, "StartBlock"), QStringLiteral("5"));
    QCOMPARE(machineKey(w, "SolidLayer"), QStringLiteral("255"));
    QCOMPARE(machineKey(w, "PlotSpeed"), QStringLiteral("100"));
    QCOMPARE(w.context().format.solidLayer, 255);
  }

  // A machine file that cannot be written keeps its old text whole; the message names it.
  void unwritableFileStaysOld() {
    Session s;
    TVnForm1& w = s.start();
    const QString path = FromCore(w.machines().Path(w.machineNumber()));
    const QByteArray before = Session::read(path);
    QVERIFY(QFile::remove(path));
    w.OpenConfiguration(QStringLiteral("Screen"));
    setControl(w.configuration(), QStringLiteral("ClipDraw"), 0, QStringLiteral("1"));
    w.configuration()->Save();
    QVERIFY(s.dialogs->informed.contains(QStringLiteral("Can't Open ini File: ") + path));
    QVERIFY(!QFile::exists(path));
    QVERIFY(w.context().format.clipDraw);  // the record keeps the user's change
    QVERIFY(w.configuration()->isVisible());
    Session::write(path, before);
    w.configuration()->Temporary();
    QCOMPARE(Session::read(path), before);
  }

  // The menu entry, a click on the Format field and a right click on "User View" open it.
  void openedFromMenuFormatFieldAndUserView() {
    Session s;
    TVnForm1& w = s.start();
    w.Action(QStringLiteral("actionConfiguration"))->trigger();
    QVERIFY(w.configuration() != nullptr && w.configuration()->isVisible());
    QCOMPARE(w.configuration()->windowTitle(), QStringLiteral("Configuration - mill.ini"));
    w.configuration()->reject();
    QTest::mouseClick(w.Field(StatusField::Format), Qt::LeftButton);
    QVERIFY(w.configuration() != nullptr && w.configuration()->isVisible());
    w.configuration()->reject();
    QToolBar* view = w.ToolBar(QStringLiteral("View"));
    QWidget* user = view->widgetForAction(w.findChild<QAction*>(QStringLiteral("tool_view_user")));
    QVERIFY(user != nullptr);
    emit user->customContextMenuRequested(QPoint(2, 2));
    QCOMPARE(w.configuration()->CurrentPage(), QStringLiteral("Views"));
    setControl(w.configuration(), QStringLiteral("Views"), 1, QStringLiteral("-33"));
    QCOMPARE(controlValue(w.configuration(), QStringLiteral("Views"), 1), QStringLiteral("-33"));
    QTest::mouseClick(w.configuration()->findChild<QPushButton*>(QStringLiteral("buttonDefault")),
                      Qt::LeftButton);
    QCOMPARE(controlValue(w.configuration(), QStringLiteral("Views"), 1), QStringLiteral("-70"));
    setControl(w.configuration(), QStringLiteral("Views"), 2, QStringLiteral("12"));
    w.configuration()->Temporary();
    QCOMPARE(w.context().format.views[0], -70.0);
    QCOMPARE(w.context().format.views[1], 12.0);
    QCOMPARE(w.context().format.views[2], -20.0);
    // "&Temporary" did not write the file; loading the machine again restores it.
    const QString views = machineKey(w, "Views");
    QVERIFY(!views.contains(QStringLiteral("12")));
    w.LoadMachine(w.machineNumber(), false);
    QVERIFY(w.context().format.views[1] != 12.0);
  }

  // "Delete" takes the selected item off a list; the next one is selected.
  void syntaxListDeletesTheSelectedItem() {
    Session s;
    TVnForm1& w = s.start();
    w.OpenConfiguration(QStringLiteral("Syntax"));
    TConfiguration* dialog = w.configuration();
    setControl(dialog, QStringLiteral("MCodes"), 0, QStringLiteral("M5;M3;M30"));
    auto* list = qobject_cast<QListWidget*>(dialog->Control("MCodes"));
    QVERIFY(list != nullptr);
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->visualItemRect(list->item(1)).center());
    QTest::mouseClick(dialog->findChild<QPushButton*>(QStringLiteral("cfg_MCodes_0_delete")), Qt::LeftButton);
    QCOMPARE(controlValue(dialog, QStringLiteral("MCodes")), QStringLiteral("M3;M30"));
    QCOMPARE(list->currentRow(), 1);
    dialog->Temporary();
    QCOMPARE(w.context().format.mCodes, std::string("M3,M30,"));
  }

  // An entry of the Toolbox page is edited in its "Toolbox Item:" field; the open tool-box
  // window shows the new command once applied.
  void toolboxEntryReachesTheToolBoxWindow() {
    Session s;
    TVnForm1& w = s.start();
    w.Action(QStringLiteral("actionToolBox"))->trigger();
    auto* box = w.findChild<TToolBox*>(QStringLiteral("toolBox"));
    QVERIFY(box != nullptr);
    w.OpenConfiguration(QStringLiteral("Toolbox"));
    TConfiguration* dialog = w.configuration();
    setControl(dialog, QStringLiteral("ToolBox2"), 0, QStringLiteral("M08"));
    auto* list = qobject_cast<QListWidget*>(dialog->Control("ToolBox2"));
    QCOMPARE(list->item(1)->text(), QStringLiteral("2=M08"));
    QCOMPARE(list->currentRow(), 1);
    // Choosing another entry shows its text in the field.
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->visualItemRect(list->item(0)).center());
    QCOMPARE(dialog->findChild<QLineEdit*>(QStringLiteral("entryItem"))->text(),
             FromCore(w.context().format.toolBox[0]));
    dialog->Temporary();
    QCOMPARE(box->Button(2)->text(), QStringLiteral("M08"));
    // Opened again after a load of the machine, the field shows the file's text.
    w.LoadMachine(w.machineNumber(), false);
    w.OpenConfiguration(QStringLiteral("Toolbox"));
    QCOMPARE(w.configuration()->findChild<QLineEdit*>(QStringLiteral("entryItem"))->text(),
             FromCore(w.context().format.toolBox[0]));
    QCOMPARE(qobject_cast<QListWidget*>(w.configuration()->Control("ToolBox2"))->item(1)->text(),
             QStringLiteral("2=") + FromCore(w.context().format.toolBox[1]));
  }

  // "Current" takes the angles the plot view shows now.
  void currentTakesThePlotViewsAngles() {
    Session s;
    TVnForm1& w = s.start();
    w.plotArea()->view()->views().SetAngles(10, -20, 30.5);
    w.OpenConfiguration(QStringLiteral("Views"));
    TConfiguration* dialog = w.configuration();
    QTest::mouseClick(dialog->findChild<QPushButton*>(QStringLiteral("buttonCurrent")), Qt::LeftButton);
    QCOMPARE(controlValue(dialog, QStringLiteral("Views"), 1), QStringLiteral("10.0"));
    QCOMPARE(controlValue(dialog, QStringLiteral("Views"), 2), QStringLiteral("-20.0"));
    QCOMPARE(controlValue(dialog, QStringLiteral("Views"), 3), QStringLiteral("30.5"));
    dialog->Temporary();
    QCOMPARE(w.context().format.views[2], 30.5);
  }

  // "Link AutoCad" takes the link options from the dialog and links through the program id of
  // the preferences; without a link object it says so; an answer of 1 closes the dialog.
  void linkAutoCadTakesItsOptions() {
    Session s;
    TVnForm1& w = s.start();
    w.OpenConfiguration(QStringLiteral("Tools"));
    TConfiguration* dialog = w.configuration();
    auto* link = dialog->findChild<QPushButton*>(QStringLiteral("buttonLinkAutoCad"));
    QVERIFY(link != nullptr && link->isVisibleTo(dialog));
    setControl(dialog, QStringLiteral("Use"), kOptDisplayToolInCad, QStringLiteral("1"));
    QTest::mouseClick(link, Qt::LeftButton);
    QVERIFY(s.dialogs->informed.contains(QStringLiteral("CAD Plug-In Not Installed: xlink4.xlink44")));
    QVERIFY(!w.context().format.Use(kOptDisplayToolInCad));  // nothing else changed
    QVERIFY(dialog->isVisible());
    QStringList ids;
    double answer = 0.0;
    w.SetCadLinker([&](const std::string& id) {
      ids << FromCore(id);
      return answer;
    });
    setControl(dialog, QStringLiteral("ClipToolMargin"), 0, QStringLiteral("2"));
    QTest::mouseClick(link, Qt::LeftButton);
    QCOMPARE(ids, QStringList{QStringLiteral("xlink4.xlink44")});
    QVERIFY(w.context().format.Use(kOptDisplayToolInCad));
    QCOMPARE(w.context().format.clipToolMargin, 0.75);  // the other fields wait for Save
    QVERIFY(dialog->isVisible());
    answer = 1.0;
    QTest::mouseClick(link, Qt::LeftButton);
    QVERIFY(w.configuration() == nullptr || !w.configuration()->isVisible());
  }

  // The machines dialog: New writes the current settings to a new file, Remove and OK renumber
  // the machines, and the formats menu follows.
  void machinesDialogEditsTheList() {
    Session s;
    TVnForm1& w = s.start();
    QCOMPARE(w.machines().Path(3), ToCore(s.path(QStringLiteral("edm.ini"))));
    w.Action(QStringLiteral("actionFormats"))->trigger();
    auto* dialog = w.findChild<MachinesDialog*>(QStringLiteral("MachinesDialog"));
    QVERIFY(dialog != nullptr);
    QCOMPARE(dialog->list()->count(), 3);
    s.dialogs->files.push_back(s.path(QStringLiteral("copy")));
    dialog->New();
    QCOMPARE(s.dialogs->fileTitles.last(), QStringLiteral("Create New Machine"));
    QCOMPARE(dialog->list()->count(), 4);
    QVERIFY(QFile::exists(s.path(QStringLiteral("copy.INI"))));
    dialog->list()->setCurrentRow(0);
    dialog->Remove();
    dialog->Ok();
    QCOMPARE(w.machines().Path(1), ToCore(s.path(QStringLiteral("lathe.ini"))));
    QCOMPARE(w.machines().Path(3), ToCore(s.path(QStringLiteral("copy.INI"))));
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QVERIFY(w.Action(QStringLiteral("actionMachine3")) != nullptr);
    QCOMPARE(w.Action(QStringLiteral("actionMachine3"))->text(), QStringLiteral("&3. copy.INI"));
    QVERIFY(w.Action(QStringLiteral("actionMachine4")) == nullptr);
    // The current machine (mill) left the list: machine 1 is loaded.
    QCOMPARE(w.machineNumber(), 1);
    QCOMPARE(fieldText(w, StatusField::Format), QStringLiteral("lathe"));
    IniFile prefs;
    prefs.Load(ToCore(s.path(QStringLiteral("varnek.ini"))));
    QCOMPARE(FromCore(prefs.ReadString("MachineINI", "Machine1", "")), s.path(QStringLiteral("lathe.ini")));
  }

  // With two turrets in one file, opening splits it into the two editors side by side, and saving
  // joins them back.
  void twinTurretFileSplitsAndJoins() {
    Session s;
    Session::setKey(s.path(QStringLiteral("mill.ini")), QStringLiteral("TwinTurrets"), QStringLiteral("1"));
    Session::setKey(s.path(QStringLiteral("mill.ini")), QStringLiteral("CodeFormat"), QStringLiteral("2"));
    Session::setKey(s.path(QStringLiteral("mill.ini")), QStringLiteral("SystemType"), QStringLiteral("1"));
    const QString program = s.path(QStringLiteral("twin.nc"));
    Session::write(program, "G13 P1\nX1\nG13 P2\nX2\nG14 P1\nZ1\nG14 P2\nZ2\n");
    TVnForm1& w = s.start();
    QVERIFY(w.LoadNcFile(ToCore(program)));
    QVERIFY(w.Editor(2)->isVisible());
    QVERIFY(w.Editor(1)->x() < w.Editor(2)->x());
    QCOMPARE(w.Buffer(1)->LineCount(), w.Buffer(2)->LineCount());
    QCOMPARE(QString::fromLatin1(w.Buffer(2)->GetLine(1).data(), int(w.Buffer(2)->GetLine(1).size())),
             QStringLiteral("G14 P1"));
    QVERIFY(w.Action(QStringLiteral("actionSyncTurrets"))->isEnabled());
    w.Buffer(1)->SetModified(true);
    QVERIFY(w.SaveNC());
    QCOMPARE(Session::read(program),
             QByteArray("G13 P1\r\nX1\r\nG14 P1\r\nZ1\r\nG13 P2\r\nX2\r\nG14 P2\r\nZ2\r\n"));
    QVERIFY(!w.Buffer(1)->IsModified());
  }
};

QTEST_MAIN(ConfigurationTest)
#include "configuration_test.moc"
