// The automation object: plot, machine state, options, variables and file members.
#include <QDBusArgument>
#include <QFileInfo>
#include <QStringList>

#include "automation/automation_shell.h"
#include "automation/convert.h"
#include "automation/varnekx.h"
#include "cadfiles/drawing_files.h"
#include "engine/context.h"
#include "engine/interpret.h"
#include "varnek_version.h"
#include "view/picture_files.h"

namespace varnek {

using automation::FromCore;
using automation::ToCore;

namespace {

// Index 1..35 of CurrentBlock: the machine state value it reads and writes; null for the
// values the state does not keep, which read as 0 and ignore writes. Index 1 (the last motion
// G) is an integer and handled apart.
using StateValue = double MachineState::*;
constexpr StateValue kBlockValues[36] = {nullptr,
                                         nullptr,
                                         nullptr,
                                         &MachineState::mValue,
                                         &MachineState::prevX,
                                         &MachineState::prevY,
                                         &MachineState::prevZ,
                                         &MachineState::x,
                                         &MachineState::y,
                                         &MachineState::z,
                                         &MachineState::prevA,
                                         &MachineState::prevB,
                                         &MachineState::prevC,
                                         &MachineState::a,
                                         &MachineState::b,
                                         &MachineState::c,
                                         &MachineState::i,
                                         &MachineState::j,
                                         &MachineState::k,
                                         &MachineState::f,
                                         &MachineState::shownA,
                                         &MachineState::shownB,
                                         &MachineState::shownC,
                                         &MachineState::arcRadius,
                                         &MachineState::programNumber,
                                         &MachineState::d,
                                         &MachineState::s,
                                         &MachineState::l,
                                         &MachineState::u,
                                         &MachineState::w,
                                         &MachineState::e,
                                         &MachineState::p,
                                         &MachineState::q,
                                         &MachineState::r,
                                         &MachineState::prevT,
                                         &MachineState::t};

// An option index maps to the format switch Index - 324 + 1, so Options(358) is switch 35 and
// Options(360) is switch 37; get_Options and put_Options both use this.
constexpr int kFirstOptionIndex = 324;  // Options(324) is plotting option 1

// A variant text: the name of a file member, or an empty string when it holds something else.
bool VariantText(const QDBusVariant& v, QString& text) {
  // Any other type, a number included, leaves `text` untouched and returns false, so the setters
  // that use this ignore such a write without raising an error.
  if (v.variant().metaType().id() != QMetaType::QString) return false;
  text = v.variant().toString();
  return true;
}

// A name without a folder goes into `folder`; a name without an extension gets `extension`.
std::string CompleteName(const std::string& name, const std::string& folder, const std::string& extension) {
  std::string path = name;
  // Only a name with no '/' anywhere is put in the folder, and a folder that already ends in '/'
  // gets no second one: "part" in "/nc" becomes "/nc/part".
  if (path.find('/') == std::string::npos && !folder.empty())
    path = folder + (folder.back() == '/' ? "" : "/") + path;
  const size_t slash = path.rfind('/');
  const size_t dot = path.rfind('.');
  // A dot before the last slash belongs to a folder, not to the name: "a.b/part" with extension
  // "nc" becomes "a.b/part.nc", while "part.txt" keeps its own extension.
  if (!extension.empty() && (dot == std::string::npos || (slash != std::string::npos && dot < slash)))
    path += "." + extension;
  return path;
}

// True when `path` names a file that can be read. The operations report an unreadable file in a
// message box, which would hold a client's call until someone answers it.
bool Readable(const std::string& path) {
  // isFile is false for a folder or a missing path, so both checks together stand for a file the
  // load operations can open.
  const QFileInfo info(QString::fromStdString(path));
  return info.isFile() && info.isReadable();
}

}  // namespace

int Varnekx::PlotView() const {
  return m_shell.CurrentView();
}

void Varnekx::SetPlotView(int view) {
  // 1..4 are the view indices kViewTop to kViewUser; anything else raises InvalidArgs and the
  // shown view stays as it was.
  if (view < 1 || view > 4) {
    fail("InvalidArgs", QStringLiteral("PlotView %1 is not 1..4").arg(view));
    return;
  }
  m_shell.ShowView(view);
}

bool Varnekx::Abort() const {
  return ctx().flags.abort;
}

void Varnekx::SetAbort(bool on) {
  ctx().flags.abort = on;
}

QDBusVariant Varnekx::PlotString() const {
  return QDBusVariant(FromCore(ctx().plot.lastBlockText));
}

void Varnekx::SetPlotString(const QDBusVariant& text) {
  QString s;
  // A value that is not a text leaves the last block text unchanged.
  if (VariantText(text, s)) ctx().plot.lastBlockText = ToCore(s);
}

int Varnekx::SystemType() const {
  // EDM answers 306, lathe 304, and every other system type 305.
  switch (ctx().format.systemType) {
    case SystemType::Lathe:
      return 304;
    case SystemType::Edm:
      return 306;
    default:
      return 305;
  }
}

void Varnekx::SetSystemType(int code) {
  // Only 304 selects a lathe; any other code, 306 included, selects a mill, so System Type then
  // reads back 305.
  ctx().format.systemType = code == 304 ? SystemType::Lathe : SystemType::Mill;
}

bool Varnekx::Routput() const {
  return ctx().format.Use(kOptArcR);
}

void Varnekx::SetRoutput(bool on) {
  ctx().format.use[kOptArcR] = on;
}

bool Varnekx::SyntaxCheck() const {
  return ctx().format.Use(kOptCheckSyntax);
}

void Varnekx::SetSyntaxCheck(bool on) {
  ctx().format.use[kOptCheckSyntax] = on;
}

QDBusVariant Varnekx::TotalTime() const {
  return QDBusVariant(m_shell.TotalTime());
}

int Varnekx::CurrentPlotLine() const {
  return ctx().plot.plotLine;
}

void Varnekx::SetCurrentPlotLine(int line) {
  // A line outside the range leaves the plot line as it was, with no error.
  if (lineInRange(line)) ctx().plot.plotLine = line;
}

int Varnekx::CodeFormat() const {
  return static_cast<int>(ctx().format.codeFormat);
}

void Varnekx::SetCodeFormat(int code) {
  ctx().format.codeFormat = static_cast<enum CodeFormat>(code);
}

int Varnekx::AniSpeed() const {
  return ctx().format.plotSpeed;
}

// A speed below 1 leaves the speed as it was, so the divisor in the step stays positive.
void Varnekx::SetAniSpeed(int speed) {
  // The animation step is the view's height over (speed x the plot speed factor).
  if (speed >= 1) ctx().format.plotSpeed = speed;
}

int Varnekx::FeedColor() const {
  return static_cast<int>(ctx().engine.shared.feedColour);
}

void Varnekx::SetFeedColor(int colour) {
  // Only the low 24 bits are kept, red in the low byte as on the canvas: 0x01FF0000 is stored as
  // 0xFF0000.
  ctx().engine.shared.feedColour = static_cast<PlotRgb>(colour) & 0xFFFFFF;
}

int Varnekx::OnPlot() const {
  return m_shell.NotifyId();
}

void Varnekx::SetOnPlot(int id) {
  m_shell.SetNotifyId(id);
  // The id is also set as the command text: id 5 gives "Plug-In 5".
  ctx().ui.SetCommand("Plug-In " + std::to_string(id));
}

bool Varnekx::XRadius() const {
  // XRadius is the negation of the diameter flag, so writing true clears xAxisDiameter and reading
  // then answers true.
  return !ctx().format.xAxisDiameter;
}

void Varnekx::SetXRadius(bool on) {
  ctx().format.xAxisDiameter = !on;
}

bool Varnekx::SaveGeometry() const {
  return ctx().engine.shared.keepToolPath;
}

void Varnekx::SetSaveGeometry(bool on) {
  ctx().engine.shared.keepToolPath = on;
}

int Varnekx::Format() const {
  return m_shell.MachineNumber();
}

void Varnekx::SetFormat(int machine) {
  // When the program is not editable the machine stays as it was and no error is raised.
  if (!editable()) return;
  if (!m_shell.LoadMachine(machine))
    fail("InvalidArgs", QStringLiteral("There is no machine %1").arg(machine));
}

QDBusVariant Varnekx::BlockTime() const {
  return QDBusVariant(m_shell.BlockTime());
}

bool Varnekx::CalcTime() const {
  return ctx().engine.shared.timeCalculation;
}

void Varnekx::SetCalcTime(bool on) {
  ctx().engine.shared.timeCalculation = on;
}

QDBusVariant Varnekx::NCPathname() const {
  return QDBusVariant(FromCore(ctx().format.ncPathName));
}

void Varnekx::SetNCPathname(const QDBusVariant& folder) {
  QString s;
  if (VariantText(folder, s)) ctx().format.ncPathName = ToCore(s);
}

QDBusVariant Varnekx::NCFilename() const {
  return QDBusVariant(FromCore(m_shell.NcFileName()));
}

void Varnekx::SetNCFilename(const QDBusVariant& name) {
  QString s;
  if (VariantText(name, s)) m_shell.SetNcFileName(ToCore(s));
}

QDBusVariant Varnekx::NCExtension() const {
  return QDBusVariant(FromCore(ctx().format.ncExtension));
}

void Varnekx::SetNCExtension(const QDBusVariant& extension) {
  QString s;
  if (VariantText(extension, s)) ctx().format.ncExtension = ToCore(s);
}

QDBusVariant Varnekx::GetVersion() const {
  return QDBusVariant(QStringLiteral(VARNEK_VERSION));
}

int Varnekx::LoadNC(const QString& Filename) {
  // LoadNC answers 0 on success and 2 on any failure instead of raising an error; 2 is also the
  // answer when editing is refused.
  if (!editable()) return 2;
  // The name is completed with the NC folder and NC extension properties, so NCPathname and
  // NCExtension must be set before the load they are meant for.
  const std::string path = CompleteName(ToCore(Filename), ctx().format.ncPathName, ctx().format.ncExtension);
  if (Readable(path)) {
    // Edit window 1 loads through the shell; any other window loads straight into that editor.
    if (m_editWindow == 1) return m_shell.LoadNc(path) ? 0 : 2;
    if (ctx().editors.LoadFileIntoEditor(m_editWindow, path)) return 0;
  }
  // Reached for an unreadable file as well as a failed load, so the client's call ends with this
  // prompt instead of the operation's own message box.
  m_shell.Prompt("Can't Load: " + path);
  return 2;
}

int Varnekx::SaveNC(const QString& Filename) {
  const std::string name = ToCore(Filename);
  // An empty name answers 2 before any folder or extension is added.
  if (name.empty()) return 2;
  return m_shell.SaveNc(m_editWindow, CompleteName(name, ctx().format.ncPathName, ctx().format.ncExtension))
             ? 0
             : 2;
}

void Varnekx::Merge(const QString& Filename) {
  const std::string path = ToCore(Filename);
  // Unlike LoadNC the path is used as given, with no folder or extension; the second argument of
  // MergeNc is false here and true in Append. When editing is refused the call returns silently.
  if (editable() && !(Readable(path) && m_shell.MergeNc(path, false)))
    fail("FileError", QStringLiteral("Can't merge ") + Filename);
}

void Varnekx::Append(const QString& Filename) {
  const std::string path = ToCore(Filename);
  if (editable() && !(Readable(path) && m_shell.MergeNc(path, true)))
    fail("FileError", QStringLiteral("Can't append ") + Filename);
}

int Varnekx::LoadCAD(const QString& Filename) {
  // Drawings are completed with the CDL folder and the extension "cdl"; the answer is 0 or 2 as
  // for LoadNC.
  const std::string path = CompleteName(ToCore(Filename), ctx().format.cdlPathName, "cdl");
  return Readable(path) && m_shell.LoadDrawing(path) ? 0 : 2;
}

int Varnekx::SaveCAD(const QDBusVariant& Filename) {
  QString name;
  // SaveCAD answers 1 on success and 0 otherwise, the reverse of LoadCAD; m_cadType must be 1..3
  // to name a drawing file type, so with 0 nothing is written.
  if (!VariantText(Filename, name) || name.isEmpty() || m_cadType < 1 || m_cadType > 3) return 0;
  const std::string path = WithDrawingExtension(ToCore(name), static_cast<CadFileType>(m_cadType));
  return m_shell.SaveDrawing(path) ? 1 : 0;
}

void Varnekx::Plot(const QString& S) {
  // The script's PLOT: the text runs as one block of the plot.
  if (!S.isEmpty()) scriptCommand({QStringLiteral("PLOT"), S});
}

int Varnekx::SetCurrentBlock(const QDBusVariant& S) {
  QString block;
  if (!VariantText(S, block)) {
    fail("InvalidArgs", QStringLiteral("SetCurrentBlock takes a text"));
    return 0;
  }
  // Edit window 2 interprets into machine 2 and every other window into machine 1; the answer is 0
  // whether or not the block was interpreted.
  if (editable()) InterpretBlock(ctx(), m_editWindow == 2 ? 2 : 1, ToCore(block));
  return 0;
}

void Varnekx::SaveGIF(const QDBusVariant& Filename) {
  QString name;
  if (!VariantText(Filename, name) || name.isEmpty()) {
    fail("InvalidArgs", QStringLiteral("SaveGIF takes a file name"));
    return;
  }
  // A name without an extension is a GIF picture; the extension chooses the format.
  const std::string path = PictureFileName(ToCore(name), 1);
  // The error names the completed path, extension included, not the name the client passed.
  if (!m_shell.SavePicture(path)) fail("FileError", QStringLiteral("Can't write ") + FromCore(path));
}

void Varnekx::AbortTimer(int Seconds) {
  (void)Seconds;  // the timer has its own interval
  m_shell.StartAbortTimer();
}

void Varnekx::Reset() {
  m_shell.ResetPlot();
}

void Varnekx::PlotRun() {
  if (editable()) m_shell.RunPlot();
}

void Varnekx::Step() {
  if (editable()) m_shell.StepPlot();
}

void Varnekx::Redraw() {
  m_shell.Redraw();
}

void Varnekx::ZoomAll() {
  m_shell.ZoomAll();
}

void Varnekx::PlotSelect(int LineNumber) {
  // An out-of-range line is ignored; otherwise the plot line is set first and then shown in the
  // current edit window.
  if (!lineInRange(LineNumber)) return;
  ctx().plot.plotLine = LineNumber;
  ctx().editors.ShowPlotLine(m_editWindow, LineNumber);
}

QDBusVariant Varnekx::CheckErr() {
  // Reads the same abort flag as the Abort property, wrapped as a variant boolean.
  return QDBusVariant(ctx().flags.abort);
}

double Varnekx::get_CurrentBlock(int Index) {
  // Both accessors take the machine of the current edit window; index 7 reads MachineState::x, and
  // index 2, which has no member, reads 0.
  if (Index < 1 || Index > 35) return 0.0;
  const MachineState& m = ctx().engine.Machine(m_editWindow);
  if (Index == 1) return m.motionG;
  const StateValue value = kBlockValues[Index];
  return value ? m.*value : 0.0;
}

void Varnekx::put_CurrentBlock(int Index, double Value) {
  if (Index < 1 || Index > 35) return;
  MachineState& m = ctx().engine.Machine(m_editWindow);
  if (Index == 1) {
    // The value is truncated toward zero, so 1.9 stores motion G 1.
    m.motionG = static_cast<int>(Value);
  } else if (const StateValue value = kBlockValues[Index]) {
    m.*value = Value;
  }
}

bool Varnekx::get_Options(int Index) {
  // Options(324) reads switch 1; no range check is made here, so the index must lie in the
  // switches Use accepts.
  return ctx().format.Use(Index - kFirstOptionIndex + 1);
}

void Varnekx::put_Options(int Index, bool Value) {
  // Only the three switches of options 35 to 37 can be written this way.
  if (Index >= 358 && Index <= 360) ctx().format.use[Index - kFirstOptionIndex + 1] = Value;
}

QDBusVariant Varnekx::GetVar(int ID) {
  const Context& c = ctx();
  // IDs 1..699 answer the text of that variable; the negative IDs -1..-4 answer folders, the
  // extension and the comment character.
  if (ID >= 1 && ID <= 699) return QDBusVariant(FromCore(c.variables.VariableText(ID)));
  switch (ID) {
    case -1:
      return QDBusVariant(FromCore(c.format.scriptPathName));
    case -2:
      return QDBusVariant(FromCore(c.format.ncPathName));
    case -3:
      return QDBusVariant(FromCore(c.format.ncExtension));
    case -4:
      // The comment character is answered as a one-character text.
      return QDBusVariant(QString(QLatin1Char(c.format.commentChar)));
    default:
      // Every other ID, 0 and 700 included, raises InvalidArgs and answers an empty text.
      fail("InvalidArgs", QStringLiteral("GetVar %1 is not a variable this program keeps").arg(ID));
      return QDBusVariant(QString());
  }
}

}  // namespace varnek
