// The drawing commands of File > Plot Window with the real window: load, merge, save, save as,
// new, the drawing's question at shutdown and drawing files dropped on the window.
#include <QAction>
#include <QMimeData>
#include <QtTest>

#include "app/nc_editor.h"
#include "gui_fixture.h"

using namespace varnek;
using namespace varnek::testing_gui;

namespace {

// Two LINE records, each ending in CR LF. Loading them gives the two live elements the tests
// count. modifiedDrawingIsAskedAboutAtShutdown tells the two apart by the text of the second
// record.
const QByteArray kTwoLines = "LINE   .0,.0,.0,10.0,.0,.0,12,2,1,1\r\nLINE   .0,.0,.0,.0,5.0,.0,10,1,1,1\r\n";

// Walks every element in the drawing and counts only those whose live() is true; the rest are
// skipped.
int liveElements(TVnForm1& w) {
  int n = 0;
  w.context().elements.ForEach([&](int, const CadElement& e) { n += e.live() ? 1 : 0; });
  return n;
}

// Finds the action by its object name and triggers it only if it exists and is enabled. A failed
// QVERIFY2 marks the test failed but returns only from this helper, so the calling test goes on.
void trigger(TVnForm1& w, const char* name) {
  QAction* a = w.Action(QString::fromLatin1(name));
  QVERIFY2(a != nullptr && a->isEnabled(), name);
  a->trigger();
}

}  // namespace

class DrawingTest : public QObject {
  Q_OBJECT

private slots:
  // Load sets the drawing's file name and leaves it unmodified. Merging the DXF adds its one POINT
  // (2 to 3 live elements), keeps the name and marks the drawing modified. Save As then takes the
  // new name and clears the modified flag.
  void loadMergeAndSaveAs() {
    Session s;
    TVnForm1& w = s.start();
    Session::write(s.path("cad/part.cdl"), kTwoLines);
    // A minimal DXF ENTITIES section holding one POINT at X 3, Y 4 (group codes 10 and 20), ended
    // by EOF.
    Session::write(s.path("cad/more.dxf"),
                   "0\r\nSECTION\r\n2\r\nENTITIES\r\n0\r\nPOINT\r\n10\r\n3\r\n20\r\n4\r\n0\r\nEOF\r\n");
    // The file dialog stub hands back the queued paths instead of asking.
    s.dialogs->files = {s.path("cad/part.cdl")};
    trigger(w, "actionLoadCad");
    QCOMPARE(s.dialogs->fileTitles.last(), QStringLiteral("Open CAD"));
    QCOMPARE(liveElements(w), 2);
    QCOMPARE(QString::fromStdString(w.drawingFile()), s.path("cad/part.cdl"));
    QCOMPARE(fieldText(w, StatusField::Prompt), QStringLiteral(" Loaded CAD file"));
    // The window title carries the drawing path in square brackets.
    QVERIFY(w.windowTitle().contains(QStringLiteral("[") + s.path("cad/part.cdl") + QStringLiteral("]")));
    QVERIFY(!w.context().elements.modified());

    s.dialogs->files = {s.path("cad/more.dxf")};
    trigger(w, "actionMergeCad");
    QCOMPARE(s.dialogs->fileTitles.last(), QStringLiteral("Merge CAD"));
    QCOMPARE(liveElements(w), 3);
    QCOMPARE(QString::fromStdString(w.drawingFile()), s.path("cad/part.cdl"));  // a merge keeps the name
    QVERIFY(w.context().elements.modified());

    // Save As without an extension takes the machine's drawing type (CDL by default).
    s.dialogs->files = {s.path("cad/saved")};
    trigger(w, "actionSaveCadAs");
    QCOMPARE(QString::fromStdString(w.drawingFile()), s.path("cad/saved.CDL"));
    QCOMPARE(fieldText(w, StatusField::Prompt), QStringLiteral(" Saved Cad:") + s.path("cad/saved.CDL"));
    QVERIFY(!w.context().elements.modified());
    // The merged DXF point is written back in CDL text form.
    QVERIFY(Session::read(s.path("cad/saved.CDL")).contains("POINT  3.0,4.0,.0,10,1\r\n"));
    s.window->close();
  }

  // The extension chosen in Save As picks the output format: a .dxf name gives DXF text starting
  // with group code 0 and SECTION.
  void saveWritesTheFormatOfTheExtension() {
    Session s;
    TVnForm1& w = s.start();
    Session::write(s.path("cad/part.cdl"), kTwoLines);
    // A second argument of false loads and replaces the drawing; true merges into it.
    QVERIFY(w.OpenDrawingFile(ToCore(s.path("cad/part.cdl")), false));
    s.dialogs->files = {s.path("cad/out.dxf")};
    trigger(w, "actionSaveCadAs");
    QVERIFY(Session::read(s.path("cad/out.dxf")).startsWith("  0\r\nSECTION\r\n"));
    // Save CAD writes the current file again.
    QVERIFY(w.OpenDrawingFile(ToCore(s.path("cad/more.cdl")), true) == false);
    trigger(w, "actionSaveCad");
    QCOMPARE(fieldText(w, StatusField::Prompt), QStringLiteral(" Saved Cad:") + s.path("cad/out.dxf"));
    s.window->close();
  }

  // With the drawing modified, close asks one "Quit" question naming the drawing file. Cancel
  // keeps the window open, and Yes saves over the drawing file before closing.
  void modifiedDrawingIsAskedAboutAtShutdown() {
    Session s;
    TVnForm1& w = s.start();
    Session::write(s.path("cad/part.cdl"), kTwoLines);
    QVERIFY(w.OpenDrawingFile(ToCore(s.path("cad/part.cdl")), false));
    // Deleting element 1 marks the drawing modified. The saved file below shows that this element
    // was the first LINE of kTwoLines.
    w.context().elements.Delete(1);
    s.dialogs->answers = {Dialogs::Cancel};
    QVERIFY(!w.close());
    QCOMPARE(s.dialogs->asked.size(), 1);
    QCOMPARE(s.dialogs->asked[0].title, QStringLiteral("Quit"));
    QVERIFY(s.dialogs->asked[0].text.contains(QStringLiteral("CAD File: ") + s.path("cad/part.cdl")));
    s.dialogs->answers = {Dialogs::Yes};
    QVERIFY(w.close());
    const QByteArray saved = Session::read(s.path("cad/part.cdl"));
    QVERIFY(saved.contains("LINE   .0,.0,.0,.0,5.0,.0,10,1,1,1\r\n"));
    QVERIFY(!saved.contains("10.0,.0,.0,12"));  // the deleted line is gone
  }

  // A merge leaves the drawing modified, so New asks first. Cancel keeps both elements, while No
  // clears the drawing and its file name without saving.
  void newAsksThenClears() {
    Session s;
    TVnForm1& w = s.start();
    Session::write(s.path("cad/part.cdl"), kTwoLines);
    QVERIFY(w.OpenDrawingFile(ToCore(s.path("cad/part.cdl")), true));  // merged: modified
    s.dialogs->answers = {Dialogs::Cancel};
    trigger(w, "actionNewDrawing");
    QCOMPARE(liveElements(w), 2);
    QVERIFY(s.dialogs->asked.last().text.contains(QStringLiteral("CAD FIle: ")));
    s.dialogs->answers = {Dialogs::No};
    trigger(w, "actionNewDrawing");
    QCOMPARE(liveElements(w), 0);
    QVERIFY(w.drawingFile().empty());
    s.window->close();
  }

  // A plain drop loads (2 elements) and each Alt drop merges another copy (4, then 6). The editor
  // viewport and the window both handle drops, and the drawing name stays that of the first load.
  void droppedDrawingLoadsAndAltMerges() {
    Session s;
    TVnForm1& w = s.start();
    Session::write(s.path("cad/part.cdl"), kTwoLines);
    // Real drag-and-drop events, as the desktop delivers them: enter, then drop; Alt held merges.
    // The editor takes drops on its viewport, the window on itself; both must load the drawing.
    auto drop = [&](QWidget* target, Qt::KeyboardModifiers modifiers) {
      // Each drop builds the same local-file URL and sends it at the target's centre. The enter
      // event must be accepted, or the drop would not be taken.
      QMimeData mime;
      mime.setUrls({QUrl::fromLocalFile(s.path("cad/part.cdl"))});
      const QPoint at(target->width() / 2, target->height() / 2);
      QDragEnterEvent enter(at, Qt::CopyAction, &mime, Qt::LeftButton, modifiers);
      QCoreApplication::sendEvent(target, &enter);
      QVERIFY(enter.isAccepted());
      QDropEvent dropped(QPointF(at), Qt::CopyAction, &mime, Qt::LeftButton, modifiers);
      QCoreApplication::sendEvent(target, &dropped);
      QVERIFY(dropped.isAccepted());
    };
    drop(w.Editor(1)->viewport(), Qt::NoModifier);
    QCOMPARE(liveElements(w), 2);
    drop(w.Editor(1)->viewport(), Qt::AltModifier);
    QCOMPARE(liveElements(w), 4);
    drop(&w, Qt::AltModifier);
    QCOMPARE(liveElements(w), 6);
    QCOMPARE(QString::fromStdString(w.drawingFile()), s.path("cad/part.cdl"));
    QVERIFY(w.context().elements.modified());
    // The drawing is modified by the merges, so the queued No lets close finish without saving.
    s.dialogs->answers = {Dialogs::No};
    s.window->close();
  }

  // Opening a missing file fails with an error prompt naming it. The loaded drawing keeps its two
  // elements and its file name.
  void unreadableDrawingLeavesTheDrawing() {
    Session s;
    TVnForm1& w = s.start();
    Session::write(s.path("cad/part.cdl"), kTwoLines);
    QVERIFY(w.OpenDrawingFile(ToCore(s.path("cad/part.cdl")), false));
    QVERIFY(!w.OpenDrawingFile(ToCore(s.path("cad/none.dxf")), false));
    QCOMPARE(fieldText(w, StatusField::Prompt),
             QStringLiteral(" Error; cannot open file ") + s.path("cad/none.dxf"));
    QCOMPARE(liveElements(w), 2);
    QCOMPARE(QString::fromStdString(w.drawingFile()), s.path("cad/part.cdl"));
    s.window->close();
  }
};

QTEST_MAIN(DrawingTest)
#include "drawing_test.moc"
