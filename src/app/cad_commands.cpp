// The desktop side of the CAD commands: menu entries, tool buttons, the mouse in the plot area
// and the small dialogs of typed values. Every rule is in the core command session.
#include "app/cad_commands.h"

#include <QAction>
#include <QApplication>
#include <QBuffer>
#include <QCheckBox>
#include <QClipboard>
#include <QDialog>
#include <QDialogButtonBox>
#include <QDoubleSpinBox>
#include <QFormLayout>
#include <QInputDialog>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMimeData>
#include <QMouseEvent>
#include <QPainter>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QRubberBand>
#include <QSpinBox>
#include <QSvgGenerator>
#include <QToolBar>
#include <QVBoxLayout>

#include "app/main_window.h"
#include "app/plot_area.h"
#include "cad/group_edit.h"
#include "cadedit/cad_session.h"
#include "engine/context.h"
#include "print/drawing_print.h"
#include "view/plot_view.h"

namespace varnek {

namespace {

// One row of a menu table that buildMenu's add helper turns into an action: the key becomes both
// the string handed to Run and, prefixed with "cad:", the action's object name.
struct Entry {
  const char* caption;
  const char* key;  // a command of the session; nullptr: a separator
};

// Every typed-number field shares this range of plus or minus one million and four decimals;
// QDoubleSpinBox clamps a starting value outside that range to its nearest end.
QDoubleSpinBox* numberField(QWidget* parent, double value) {
  auto* box = new QDoubleSpinBox(parent);
  box->setRange(-1e6, 1e6);
  box->setDecimals(4);
  box->setValue(value);
  return box;
}

// The pane's two coordinates of a point, which the Rotate CAD dialog's centre fields show.
double& paneFirst(RotateParams& p) {
  // Returns a reference, so askRotate reads the field's starting value and writes the answer back
  // through the same mapping: plane 2 (Front) uses x and z, plane 3 (Right) uses y and z, and any
  // other plane (Top) uses x and y.
  return p.plane == 3 ? p.centre.y : p.centre.x;
}
// Second field of the same mapping: z for planes 2 and 3, y otherwise.
double& paneSecond(RotateParams& p) {
  return p.plane == 2 || p.plane == 3 ? p.centre.z : p.centre.y;
}

// The "Rotate CAD" dialog.
bool askRotate(QWidget* parent, RotateParams& p) {
  // The dialog and its child widgets live on the stack and go when the function returns. p is
  // written only on OK; on Cancel it is left as it was and false is returned. Degrees always
  // starts at 90 and "Leave Original" starts checked, whatever p holds.
  QDialog dialog(parent);
  dialog.setObjectName(QStringLiteral("rotateCad"));
  dialog.setWindowTitle(QStringLiteral("Rotate CAD"));
  auto* form = new QFormLayout(&dialog);
  auto* cx = numberField(&dialog, paneFirst(p));
  auto* cy = numberField(&dialog, paneSecond(p));
  auto* degrees = numberField(&dialog, 90.0);
  auto* times = new QSpinBox(&dialog);
  // The range starts at 1, so the spin box's default of 0 is clamped and the count starts at 1.
  times->setRange(1, 360);
  auto* leave = new QCheckBox(QStringLiteral("Leave Original"), &dialog);
  leave->setChecked(true);
  // Only the plane's name is shown; it cannot be changed here. It uses the same plane numbers as
  // paneFirst and paneSecond.
  const QString plane = p.plane == 2   ? QStringLiteral("Front")
                        : p.plane == 3 ? QStringLiteral("Right")
                                       : QStringLiteral("Top");
  auto* planeLabel = new QLabel(plane, &dialog);
  planeLabel->setObjectName(QStringLiteral("rotationView"));
  form->addRow(QStringLiteral("Rotation View ="), planeLabel);
  form->addRow(QStringLiteral("Center X:"), cx);
  form->addRow(QStringLiteral("Center Y:"), cy);
  form->addRow(QStringLiteral("Incremental Degrees:"), degrees);
  form->addRow(QStringLiteral("Number of Times:"), times);
  form->addRow(leave);
  auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, &dialog);
  QObject::connect(buttons, &QDialogButtonBox::accepted, &dialog, &QDialog::accept);
  QObject::connect(buttons, &QDialogButtonBox::rejected, &dialog, &QDialog::reject);
  form->addRow(buttons);
  // Modal; the values below are read only after OK.
  if (dialog.exec() != QDialog::Accepted) return false;
  paneFirst(p) = cx->value();
  paneSecond(p) = cy->value();
  p.degrees = degrees->value();
  p.times = times->value();
  p.leaveOriginal = leave->isChecked();
  return true;
}

// The "Key In" dialog: X, Y and Z; on a lathe X is a diameter (or radius) and Z the axial
// coordinate, and Y is not asked.
bool askKeyIn(QWidget* parent, bool lathe, double& x, double& y, double& z) {
  // The fields start from the caller's x, y and z, so one variable carries both the default and
  // the answer. On Cancel the three are left untouched and false is returned.
  QDialog dialog(parent);
  dialog.setObjectName(QStringLiteral("keyIn"));
  dialog.setWindowTitle(QStringLiteral("Key In"));
  auto* form = new QFormLayout(&dialog);
  QDoubleSpinBox* fields[3] = {numberField(&dialog, x), numberField(&dialog, y), numberField(&dialog, z)};
  const char* names[3] = {"keyInX", "keyInY", "keyInZ"};
  const char* labels[3] = {"X:", "Y:", "Z:"};
  for (int k = 0; k < 3; ++k) {
    fields[k]->setObjectName(QString::fromLatin1(names[k]));
    form->addRow(QString::fromLatin1(labels[k]), fields[k]);
  }
  // On a lathe the Y field still shows the caller's y but is greyed out.
  fields[1]->setEnabled(!lathe);
  auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, &dialog);
  QObject::connect(buttons, &QDialogButtonBox::accepted, &dialog, &QDialog::accept);
  QObject::connect(buttons, &QDialogButtonBox::rejected, &dialog, &QDialog::reject);
  form->addRow(buttons);
  // Focus and selection on X, so typing at once replaces its value.
  fields[0]->setFocus();
  fields[0]->selectAll();
  if (dialog.exec() != QDialog::Accepted) return false;
  x = fields[0]->value();
  // A lathe always yields y = 0, whatever the disabled field holds.
  y = lathe ? 0.0 : fields[1]->value();
  z = fields[2]->value();
  return true;
}

// The yellow mark of the snapped point over the plot area: the hover preview and the point just
// picked. It lets the mouse through and paints nothing else, so the picture under it stays.
class SnapMark : public QWidget {
public:
  // A child of the plot area covering all of it; eventFilter keeps the size matched on Resize.
  // Mouse events pass through to the area, where CadCommands' filter sees them.
  SnapMark(QWidget* area, CadSession& session, const ViewSet& views)
      : QWidget(area), m_session(session), m_views(views) {
    setObjectName(QStringLiteral("snapMark"));
    setAttribute(Qt::WA_TransparentForMouseEvents);
    setAttribute(Qt::WA_NoSystemBackground);
    setGeometry(area->rect());
    show();
  }

protected:
  // Draws nothing while the session has no mark or the mark's view is hidden. The mark is
  // projected into its view, then shifted by that view's offset to area pixels, truncating toward
  // zero. Example: a centre of (100, 50) gives a square from (97, 47) to (103, 53) and a cross
  // from 94 to 106 on each axis.
  void paintEvent(QPaintEvent*) override {
    const std::optional<Point2>& mark = m_session.mark();
    const int view = m_session.markView();
    if (!mark || !m_views.Visible(view)) return;
    const ScreenPoint at = m_views.ProjectPoint(view, {mark->x, mark->y, mark->z});
    const PixelPoint off = m_views.WindowOffset(view);
    const QPoint c(static_cast<int>(at.x) + off.x, static_cast<int>(at.y) + off.y);
    QPainter painter(this);
    painter.setPen(QPen(Qt::yellow, 1));
    painter.drawRect(QRect(c - QPoint(3, 3), QSize(7, 7)));
    painter.drawLine(c - QPoint(6, 0), c + QPoint(6, 0));
    painter.drawLine(c - QPoint(0, 6), c + QPoint(0, 6));
  }

private:
  // References only: the session belongs to CadCommands and the views to the plot area's view. The
  // mark reads them at each paint.
  CadSession& m_session;
  const ViewSet& m_views;
};

}  // namespace

// The session is built from the window's context and the plot area's view, so both must exist
// before this runs. The callbacks wired here are how the session reaches the screen: beeps,
// redraws through changed(), the rotate dialog and analysis output.
CadCommands::CadCommands(TVnForm1& window)
    : QObject(&window),
      m_window(window),
      m_session(std::make_unique<CadSession>(window.context(), *window.plotArea()->view())) {
  setObjectName(QStringLiteral("cadCommands"));
  m_session->SetBeep([] { QApplication::beep(); });
  m_session->SetChanged([this] { changed(); });
  m_session->SetRotateAsker([this](RotateParams& p) { return askRotate(&m_window, p); });
  // Each analysis replaces the stored lines. They are shown only if m_showAnalysis is set, which
  // happens a few lines below; output before that point is only stored.
  m_session->SetAnalysisSink([this](const std::vector<std::string>& lines) {
    m_lastAnalysis.clear();
    for (const std::string& line : lines)
      m_lastAnalysis << QString::fromLatin1(line.data(), static_cast<int>(line.size()));
    if (m_showAnalysis) m_showAnalysis(m_lastAnalysis);
  });
  // Returns the OK state. Callers use value only when it is true and otherwise keep their own
  // default.
  m_askValue = [this](const QString& caption, const QString& label, double& value) {
    bool ok = false;
    value = QInputDialog::getDouble(&m_window, caption, label, value, -1e6, 1e6, 4, &ok);
    return ok;
  };
  // Asks for up to six lines, one dialog each, stopping at the first Cancel or empty line. Each
  // line is cut to 24 characters. Example: "A", "B", then an empty entry gives ["A", "B"]; Cancel
  // on the first line gives an empty list.
  m_askText = [this] {
    QStringList lines;
    for (int n = 1; n <= 6; ++n) {
      bool ok = false;
      const QString line =
          QInputDialog::getText(&m_window, QStringLiteral("Text"), QStringLiteral("Enter Line %1:").arg(n),
                                QLineEdit::Normal, {}, &ok);
      if (!ok || line.isEmpty()) break;
      lines << line.left(24);
    }
    return lines;
  };
  // Whether the machine is a lathe is read each time the dialog is asked for, not fixed at
  // construction.
  m_askKeyIn = [this](double& x, double& y, double& z) {
    return askKeyIn(&m_window, m_window.context().format.systemType == SystemType::Lathe, x, y, z);
  };
  m_showAnalysis = [this](const QStringList& lines) { showAnalysis(lines); };
  // Every menu whose title is exactly "&CAD", mnemonic included, is cleared and rebuilt.
  for (QMenu* menu : window.findChildren<QMenu*>())
    if (menu->title() == QStringLiteral("&CAD")) buildMenu(menu);
  connectToolBars();
  wireClipboardMenu();
  QWidget* area = window.plotArea();
  // The filter lets eventFilter see the area's events before the area does. Click focus lets
  // Escape reach the area after a click, and mouse tracking delivers button-less moves for the
  // hover preview.
  m_markOverlay = new SnapMark(area, *m_session, window.plotArea()->view()->views());
  area->installEventFilter(this);
  area->setFocusPolicy(Qt::ClickFocus);
  area->setMouseTracking(true);
  // A window-wide command reset also cancels any CAD command in progress.
  connect(&window, &TVnForm1::CommandStateReset, this, [this] { m_session->Escape(); });
}

CadCommands::~CadCommands() = default;

// Replaces the rotate dialog installed by the constructor.
void CadCommands::SetRotateAsker(RotateAsker asker) {
  m_session->SetRotateAsker(std::move(asker));
}

// If the session refuses the key, nothing is asked. Otherwise any typed values the command wants
// first are asked at once.
void CadCommands::Run(const QString& key) {
  if (!m_session->Start(key.toStdString())) return;
  AskPending();
}

// Stops at the first step that is not a typed value or text, such as a point, which then waits for
// the mouse or Key In. At most eight answers are asked per call, so a command that keeps asking
// after a Cancel cannot loop forever. When waitingFor is Value, valueAsked must be non-null, since
// it is dereferenced. A text step always gets an answer, even the empty list from an immediate
// Cancel.
void CadCommands::AskPending() {
  // A command may ask several values in a row; each answer moves it on.
  for (int guard = 0; guard < 8; ++guard) {
    const StepKind waiting = m_session->waitingFor();
    if (waiting == StepKind::Value) {
      const ValueAsk ask = *m_session->valueAsked();
      double value = 0.0;
      if (!m_askValue(QString::fromLatin1(ask.caption.data(), static_cast<int>(ask.caption.size())),
                      QString::fromLatin1(ask.label.data(), static_cast<int>(ask.label.size())), value)) {
        m_session->CancelValue();
        continue;
      }
      m_session->TypeValue(value);
    } else if (waiting == StepKind::Text) {
      std::vector<std::string> lines;
      for (const QString& line : m_askText()) lines.push_back(line.toStdString());
      m_session->TypeText(lines);
    } else {
      return;
    }
  }
}

// Called by the session after each change. The null checks cover changes reported before the
// constructor has made the overlay and the ramp action. The ramp check mark is taken from the
// session, not toggled.
void CadCommands::changed() {
  m_window.plotArea()->update();
  if (m_markOverlay != nullptr) m_markOverlay->update();
  if (m_rampAction != nullptr) m_rampAction->setChecked(m_session->rampMode());
}

// The "Analyse" window: the lines of the last analysis, the buttons that start the next one and
// "Goto", which takes the editor to an analysed element's source line.
void CadCommands::showAnalysis(const QStringList& lines) {
  // The window is made once and found again later by its object name. Close only hides it, so
  // later calls reuse it and just replace the text. Its buttons run the same keys as the Analyse
  // submenu in buildMenu, spelled the same way.
  auto* dialog = m_window.findChild<QDialog*>(QStringLiteral("analyseWindow"));
  if (dialog == nullptr) {
    dialog = new QDialog(&m_window);
    dialog->setObjectName(QStringLiteral("analyseWindow"));
    dialog->setWindowTitle(QStringLiteral("Analyse"));
    auto* layout = new QVBoxLayout(dialog);
    auto* text = new QPlainTextEdit(dialog);
    text->setReadOnly(true);
    layout->addWidget(text);
    auto* go = new QCheckBox(QStringLiteral("Goto"), dialog);
    go->setObjectName(QStringLiteral("analyseGoto"));
    go->setChecked(m_session->analyseGoto());
    // The Goto box starts from the session's setting and writes each toggle back to it.
    connect(go, &QCheckBox::toggled, this, [this](bool on) { m_session->SetAnalyseGoto(on); });
    layout->addWidget(go);
    auto* buttons = new QDialogButtonBox(dialog);
    for (auto [caption, key] : {std::pair{"&Element", "ANALYSE ELEMENT"},
                                {"&Distance", "ANALYSE DISTANCE"},
                                {"&Angle", "ANALYZE ANGLE"},
                                {"&Point", "ANALYSE POINT"}}) {
      QPushButton* b = buttons->addButton(QString::fromLatin1(caption), QDialogButtonBox::ActionRole);
      const QString k = QString::fromLatin1(key);
      connect(b, &QPushButton::clicked, this, [this, k] { Run(k); });
    }
    buttons->addButton(QStringLiteral("&Close"), QDialogButtonBox::RejectRole);
    connect(buttons, &QDialogButtonBox::rejected, dialog, &QDialog::hide);
    layout->addWidget(buttons);
  }
  // The dialog holds a single QPlainTextEdit, so the first one found is the text pane.
  dialog->findChild<QPlainTextEdit*>()->setPlainText(lines.join(QLatin1Char('\n')));
  dialog->show();
}

// Works only while the session waits for a point. Returns false otherwise or on Cancel. After the
// session takes the point, any values the command asks next are asked too; the session's answer is
// returned.
bool CadCommands::KeyIn() {
  if (m_session->waitingFor() != StepKind::Point) return false;
  double x = 0, y = 0, z = 0;
  if (!m_askKeyIn(x, y, z)) return false;
  const bool taken = m_session->KeyIn(x, y, z);
  AskPending();
  return taken;
}

// Returns false, and leaves the clipboard alone, when no live element exists, or no live grouped
// element when groupOnly is set. Otherwise the drawing is painted at the plot area's pixel size
// into an SVG held in memory.
bool CadCommands::CopyPicture(bool groupOnly) {
  PlotView& screen = *m_window.plotArea()->view();
  bool any = false;
  m_session->store().ForEach([&](int, const CadElement& e) {
    any = any || (e.live() && (!groupOnly || e.state == ElementState::Group));
  });
  if (!any) return false;
  const int width = screen.views().areaWidth(), height = screen.views().areaHeight();
  QBuffer svg;
  svg.open(QIODevice::WriteOnly);
  QSvgGenerator generator;
  generator.setOutputDevice(&svg);
  generator.setSize(QSize(width, height));
  generator.setViewBox(QRect(0, 0, width, height));
  generator.setTitle(QStringLiteral("Varnek"));
  generator.setDescription(QStringLiteral("Varnek"));
  QPainter painter(&generator);
  DrawDrawing(painter, width, height, screen, 1.0,
              groupOnly ? RedrawLimit::Group : RedrawLimit::VisibleLayers, false, 1.0);
  // Ending the painter makes the generator finish the document before the buffer is read.
  painter.end();
  auto* mime = new QMimeData;
  mime->setData(QStringLiteral("image/svg+xml"), svg.data());
  // The clipboard takes ownership of the mime data, so it is not deleted here.
  QApplication::clipboard()->setMimeData(mime);
  return true;
}

// Plot Window > To Clipboard: the picture entries of the window's menu.
void CadCommands::wireClipboardMenu() {
  for (QMenu* menu : m_window.findChildren<QMenu*>()) {
    if (menu->title() != QStringLiteral("To &Clipboard")) continue;
    for (QAction* a : menu->actions()) {
      const bool all = a->text() == QStringLiteral("Wmf-&All"),
                 group = a->text() == QStringLiteral("Wmf-&Group");
      if (!all && !group) continue;
      a->setEnabled(true);
      a->setObjectName(all ? QStringLiteral("actionWmfAll") : QStringLiteral("actionWmfGroup"));
      connect(a, &QAction::triggered, this, [this, group] { CopyPicture(group); });
    }
  }
}

// The menu is rebuilt from scratch. Table entries run a session command by key, while action()
// entries call their own handler and return the QAction so the caller can name or set it up.
void CadCommands::buildMenu(QMenu* cad) {
  cad->clear();
  auto add = [this](QMenu* menu, std::initializer_list<Entry> entries) {
    for (const Entry& e : entries) {
      if (e.key == nullptr) {
        menu->addSeparator();
        continue;
      }
      QAction* a = menu->addAction(QString::fromLatin1(e.caption));
      const QString key = QString::fromLatin1(e.key);
      a->setObjectName(QStringLiteral("cad:") + key);
      connect(a, &QAction::triggered, this, [this, key] { Run(key); });
    }
  };
  auto action = [this](QMenu* menu, const char* caption, std::function<void()> f) {
    QAction* a = menu->addAction(QString::fromLatin1(caption));
    connect(a, &QAction::triggered, this, std::move(f));
    return a;
  };
  add(cad->addMenu(QStringLiteral("&Points")),
      {{"&1. X, Y, Z", "POINT X,Y"}, {"&2. On Arc at Angle", "POINT: ON ARC"}});
  add(cad->addMenu(QStringLiteral("&Lines")), {{"&1. 2 Points", "LINE: 2 POINTS"},
                                               {"&2. Point, Angle", "LINE: POINT AT ANGLE"},
                                               {"&3. Point, Tan to Arc", "LINE: POINT, TANGENT"},
                                               {"&4. Perpendicular, Point", "LINE: PERPENDICULAR"},
                                               {"&5. Parallel, Point", "LINE: PARALLEL THROUGH POINT"},
                                               {"&6. Parallel, Offset", "LINE: PARALLEL AND OFFSET"},
                                               {"&7. Tangent to 2 Arcs", "LINE: TANGENT 2 ARCS"},
                                               {"&8. Tangent to Arc, Angle", "LINE: TANGENT, ANGLE"},
                                               {"&Horizontal", "LINE: HORIZONTAL"},
                                               {"&Vertical", "LINE: VERTICAL"}});
  QMenu* circles = cad->addMenu(QStringLiteral("&Circles"));
  add(circles, {{"&1. Center, Radius", "ARC: CENTER AND RADIUS"},
                {"&2. Center, Tangent", "ARC: CENTER, TANGENT"},
                {"&3. Tangent, Through Point", "ARC: TANGENT THROUGH POINT"},
                {"&4. Center, Through Point", "ARC: CENTER THROUGH POINT"},
                {"&5. Offset Size", "ARC: OFFSET DISTANCE"},
                {"&6. Through 3 Points", "ARC: 3 POINTS"},
                {"&7. Tangent to 2 Elements", "ARC: TANGENT 2 ELEMENTS"},
                {"&8. Two Points, Radius", "ARC: THROUGH 2 POINTS"},
                {"&9. Tangent, 2 Points, Element", "ARC: TAN 2 POINTS, ELEMENT"},
                {"&Between 2 points", "ARC: BETWEEN 2 POINTS"},
                {"&Tangent 3 Lines", "ARC: TANGENT 3 LINES"}});
  // Run toggles the ramp mode; the check mark is then set from the session so it cannot drift from
  // it.
  m_rampAction = action(circles, "Ramp On/Off", [this] {
    Run(QStringLiteral("ARC: RAMP ON/OFF"));
    m_rampAction->setChecked(m_session->rampMode());
  });
  m_rampAction->setObjectName(QStringLiteral("cad:ARC: RAMP ON/OFF"));
  m_rampAction->setCheckable(true);
  add(cad, {{"&Text...", "DRAW TEXT"}, {"&Arrowhead", "ARROWHEAD"}});
  add(cad->addMenu(QStringLiteral("Tr&im")), {{"&1 Object", "TRIM TO ENTITY"},
                                              {"&2 Object", "TRIM TO ENTITY 2"},
                                              {"&To Point", "TRIM TO POINT"},
                                              {"&Break", "BREAK ELEMENT"},
                                              {nullptr, nullptr},
                                              {"&Fillet", "FILLET TWO LINES"},
                                              {"&Chamfer", "CHAMFER"}});
  QMenu* xform = cad->addMenu(QStringLiteral("&Xform"));
  // Rotate starts through StartRotate instead of Run, but still asks pending values, and gets a
  // "cad:" name like the table entries.
  action(xform, "&Rotate", [this] {
    if (m_session->StartRotate()) AskPending();
  })->setObjectName(QStringLiteral("cad:ROTATE"));
  add(xform, {{"&Move", "MOVE GROUP"}, {"&Copy", "COPY GROUP"}});
  action(xform, "Mirro&r", [this] { mirror(); });
  action(xform, "&Scale", [this] { scale(); });
  add(xform, {{"Move &Origin", "MOVE ORIGIN"}});
  action(xform, "S&hift", [this] { shift(); });
  QMenu* analyse = cad->addMenu(QStringLiteral("&Analyse"));
  add(analyse, {{"&Element", "ANALYSE ELEMENT"},
                {"&Distance", "ANALYSE DISTANCE"},
                {"&Angle", "ANALYZE ANGLE"},
                {"&Point", "ANALYSE POINT"}});
  // F12 goes to the first Analyse entry, Element.
  analyse->actions().first()->setShortcut(Qt::Key_F12);
  QMenu* del = cad->addMenu(QStringLiteral("&Delete"));
  add(del, {{"&Elements", "DELETE ELEMENT"}, {"&Text", "DELETE TEXT"}, {"&ArrowHead", "DELETE ARROWHEAD"}});
  action(del, "Current &Color", [this] { m_session->DeleteCurrentColour(); });
  action(del, "Current &Layer", [this] { m_session->DeleteCurrentLayer(); });
  action(del, "&Group", [this] { m_session->DeleteGroup(); });
  action(del, "&Result", [this] { m_session->DeleteResult(); });
  action(del, "&Duplicates", [this] {
    m_session->store().DeleteDuplicates();
    m_session->RedrawAll();
  });
  action(del, "T&oolpath", [this] {
    m_session->DeleteToolpath();
  })->setObjectName(QStringLiteral("cad:DELETE TOOLPATH"));
  QMenu* undelete = cad->addMenu(QStringLiteral("&Undelete"));
  action(undelete, "Last", [this] { m_session->UndeleteLast(); });
  action(undelete, "All", [this] { m_session->UndeleteAll(); });
  QMenu* change = cad->addMenu(QStringLiteral("C&hange"));
  QMenu* colour = change->addMenu(QStringLiteral("Color"));
  add(colour, {{"&Elements", "CHANGE COLOR"}});
  // Wraps an ElementStore operation (its int result is ignored) with a full redraw, for the Change
  // menu entries that need no picking.
  auto storeOp = [this](int (ElementStore::*op)()) {
    return [this, op] {
      (m_session->store().*op)();
      m_session->RedrawAll();
    };
  };
  action(colour, "&Group", storeOp(&ElementStore::ChangeGroupColour));
  action(colour, "&Result", storeOp(&ElementStore::ChangeResultColour));
  QMenu* layer = change->addMenu(QStringLiteral("Layer"));
  add(layer, {{"&Elements", "CHANGE LAYER"}});
  action(layer, "&Group", storeOp(&ElementStore::ChangeGroupLayer));
  action(layer, "&Result", storeOp(&ElementStore::ChangeResultLayer));
  action(layer, "All", storeOp(&ElementStore::ChangeAllLayers));
  action(layer, "Tool Path", storeOp(&ElementStore::ChangeToolPathLayer));
  QMenu* group = cad->addMenu(QStringLiteral("&Group"));
  add(group, {{"&New", "MAKE NEW GROUP"},
              {"&Add", "ADD ELEMENT TO GROUP"},
              {"&Remove", "REMOVE ELEMENT FROM GROUP"}});
  action(group, "Current &Color", [this] { m_session->GroupBy(&ElementStore::GroupByColour); });
  action(group, "Current &Layer", [this] { m_session->GroupBy(&ElementStore::GroupByLayer); });
  action(group, "R&esult", [this] { m_session->GroupBy(&ElementStore::GroupResultSet); });
  action(group, "Al&l", [this] { m_session->GroupBy(&ElementStore::GroupAll); });
}

void CadCommands::connectToolBars() {
  // Acts only on tool actions the window has. A missing name is skipped silently; found ones are
  // enabled and connected.
  auto wire = [this](const char* name, std::function<void()> f) {
    if (QAction* a = m_window.Action(QString::fromLatin1(name))) {
      a->setEnabled(true);
      connect(a, &QAction::triggered, this, std::move(f));
    }
  };
  // Picking the Key In mode opens the key-in dialog at once. KeyIn returns straight away unless a
  // point is awaited.
  auto mode = [this](PickMode m) {
    return [this, m] {
      m_session->SetPickMode(m);
      if (m == PickMode::KeyIn) KeyIn();
    };
  };
  wire("tool_pick_end", mode(PickMode::End));
  wire("tool_pick_mid", mode(PickMode::Mid));
  wire("tool_pick_centre", mode(PickMode::Centre));
  wire("tool_pick_intersect", mode(PickMode::Intersection));
  wire("tool_pick_nearest", mode(PickMode::Closest));
  // Four actions are added to the Pick toolbar, each with the session's hint for its mode as
  // tooltip.
  if (QToolBar* pick = m_window.ToolBar(QStringLiteral("Pick"))) {
    for (auto [caption, m] : {std::pair{"Cursor", PickMode::Cursor},
                              {"Points", PickMode::Points},
                              {"Window", PickMode::Window},
                              {"Key In", PickMode::KeyIn}}) {
      QAction* a = pick->addAction(QString::fromLatin1(caption));
      a->setToolTip(QString::fromLatin1(PickModeHint(m).data(), static_cast<int>(PickModeHint(m).size())));
      connect(a, &QAction::triggered, this, mode(m));
    }
  }
  wire("tool_cad_point", [this] { Run(QStringLiteral("POINT X,Y")); });
  wire("tool_cad_line", [this] { Run(QStringLiteral("LINE: 2 POINTS")); });
  wire("tool_cad_circle", [this] { Run(QStringLiteral("ARC: CENTER AND RADIUS")); });
  wire("tool_cad_arc", [this] { Run(QStringLiteral("ARC: 3 POINTS")); });
  wire("tool_cad_text", [this] { Run(QStringLiteral("DRAW TEXT")); });
  wire("tool_cad_trim", [this] { Run(QStringLiteral("TRIM TO ENTITY")); });
  wire("tool_cad_delete", [this] { Run(QStringLiteral("DELETE ELEMENT")); });
  wire("tool_cad_analyse", [this] { Run(QStringLiteral("ANALYSE ELEMENT")); });
}

// X-Axis starts selected and Copy unchecked. Cancel leaves the group untouched.
void CadCommands::mirror() {
  QDialog dialog(&m_window);
  dialog.setWindowTitle(QStringLiteral("Mirror CAD"));
  auto* form = new QFormLayout(&dialog);
  auto* xAxis = new QRadioButton(QStringLiteral("X-Axis"), &dialog);
  auto* yAxis = new QRadioButton(QStringLiteral("Y-Axis"), &dialog);
  xAxis->setChecked(true);
  auto* copy = new QCheckBox(QStringLiteral("Copy"), &dialog);
  form->addRow(new QLabel(QStringLiteral("Mirror Group:"), &dialog));
  form->addRow(QStringLiteral("About:"), xAxis);
  form->addRow(QString(), yAxis);
  form->addRow(copy);
  auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, &dialog);
  connect(buttons, &QDialogButtonBox::accepted, &dialog, &QDialog::accept);
  connect(buttons, &QDialogButtonBox::rejected, &dialog, &QDialog::reject);
  form->addRow(buttons);
  if (dialog.exec() == QDialog::Accepted) m_session->MirrorGroup(xAxis->isChecked(), copy->isChecked());
}

// Starts from a factor of 1.0; Cancel changes nothing.
void CadCommands::scale() {
  double factor = 1.0;
  if (m_askValue(QStringLiteral("Scale CAD"), QStringLiteral("Scale Factor:"), factor))
    m_session->ScaleGroup(factor);
}

// The prompt is set before the dialog opens. The key-in dialog is reused for the shift amount, so
// on a lathe the Y shift is always 0.
void CadCommands::shift() {
  m_window.ui().SetPrompt("Enter Shift Amount");
  double x = 0, y = 0, z = 0;
  if (m_askKeyIn(x, y, z)) m_session->ShiftGroupKeyIn(x, y, z);
}

// Only the plot area's events are handled here; all others go to the base filter.
bool CadCommands::eventFilter(QObject* watched, QEvent* event) {
  QWidget* area = m_window.plotArea();
  if (watched != area) return QObject::eventFilter(watched, event);
  const QEvent::Type type = event->type();
  // Escape is consumed only while a command is active; otherwise the area gets it.
  if (type == QEvent::KeyPress && static_cast<QKeyEvent*>(event)->key() == Qt::Key_Escape &&
      m_session->active()) {
    m_session->Escape();
    return true;
  }
  // Keeps the snap mark covering the whole area.
  if (type == QEvent::Resize && m_markOverlay != nullptr) m_markOverlay->setGeometry(area->rect());
  if (type != QEvent::MouseButtonPress && type != QEvent::MouseMove && type != QEvent::MouseButtonRelease)
    return QObject::eventFilter(watched, event);
  auto* mouse = static_cast<QMouseEvent*>(event);
  const QPoint p = mouse->position().toPoint();
  // A move without a window drag is never consumed. With no button held, it feeds the hover
  // preview in view-local coordinates. Example: a view offset of (400, 0) and a mouse at (450, 30)
  // gives (50, 30).
  if (type == QEvent::MouseMove) {
    if (!m_windowDrag) {
      // The snap preview follows the mouse; the plot area still sees the move.
      if (mouse->buttons() == Qt::NoButton) {
        const ViewSet& views = m_window.plotArea()->view()->views();
        const int view = views.WindowAt(p.x(), p.y());
        const PixelPoint off = views.WindowOffset(view);
        m_session->Hover(view, p.x() - off.x, p.y() - off.y);
      }
      return false;
    }
    // During a window drag the band follows the mouse and the area does not see the move.
    m_band->setGeometry(QRect(m_windowStart, p).normalized());
    return true;
  }
  // Press and release are taken only for a plain left button, with a command active and no zoom
  // window armed; everything else goes on to the area.
  if (mouse->button() != Qt::LeftButton || mouse->modifiers() != Qt::NoModifier || !m_session->active() ||
      m_window.plotArea()->zoomWindowArmed())
    return false;
  // In Window pick mode a press only starts the rubber band, made on first use. Any other mode
  // clicks at once with area pixels, not view-local ones, then asks the values that follow.
  if (type == QEvent::MouseButtonPress) {
    if (m_session->pickMode() == PickMode::Window) {
      m_windowDrag = true;
      m_windowStart = p;
      if (m_band == nullptr) m_band = new QRubberBand(QRubberBand::Rectangle, area);
      m_band->setGeometry(QRect(p, QSize()));
      m_band->show();
      return true;
    }
    m_session->Click(p.x(), p.y());
    AskPending();
    return true;
  }
  // The release ends the drag. Both corners are made local to the view under the start point, so a
  // drag that ends in another view still uses the start view's offset.
  if (m_windowDrag) {
    m_windowDrag = false;
    m_band->hide();
    const ViewSet& views = m_window.plotArea()->view()->views();
    const int view = views.WindowAt(m_windowStart.x(), m_windowStart.y());
    const PixelPoint off = views.WindowOffset(view);
    m_session->WindowPick(view, m_windowStart.x() - off.x, m_windowStart.y() - off.y, p.x() - off.x,
                          p.y() - off.y);
  }
  // A qualifying release is consumed even when no drag was running.
  return true;
}

}  // namespace varnek
