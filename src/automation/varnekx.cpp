// The automation object: construction, error replies, and the editor members.
#include "automation/varnekx.h"

#include <QDBusMessage>
#include <QStringList>

#include "automation/automation_shell.h"
#include "automation/convert.h"
#include "engine/context.h"
#include "ncedit/address_ops.h"
#include "ncedit/renumber.h"
#include "ncedit/tidy.h"

namespace varnek {

using automation::FirstLetter;
using automation::FromCore;
using automation::ToCore;

Varnekx::Varnekx(AutomationShell& shell, QObject* parent) : QObject(parent), m_shell(shell) {
  setObjectName(QStringLiteral("Varnekx"));
}

Context& Varnekx::ctx() const {
  return m_shell.context();
}

// Errors are sent only to a D-Bus caller; a call made from inside the program just returns. The
// error name becomes, for example, org.varnek.IVarnekx.Error.Busy.
void Varnekx::fail(const char* name, const QString& text) const {
  if (calledFromDBus())
    sendErrorReply(QStringLiteral("org.varnek.IVarnekx.Error.") + QLatin1String(name), text);
}

bool Varnekx::lineInRange(int n) const {
  const int count = ctx().editors.LineCount(m_editWindow);
  if (n >= 1 && n <= count) return true;
  fail("LineOutOfRange", QStringLiteral("Line %1 is not in 1..%2").arg(n).arg(count));
  return false;
}

// Members that change text refuse while a plot runs and answer the Busy error.
bool Varnekx::editable() const {
  if (!ctx().plot.running) return true;
  fail("Busy", QStringLiteral("A plot is running"));
  return false;
}

void Varnekx::notAvailable(const char* member) const {
  fail("NotAvailable", QLatin1String(member) + QStringLiteral(" is not available in this program"));
}

// Shared path of the text transforms below; op gets the context and the current edit window slot.
template <typename Op>
void Varnekx::transform(Op op) {
  if (!editable()) return;
  ctx().flags.abort = false;
  op(ctx(), m_editWindow);
}

// Only slots 1 to 3 that the editors have are accepted; a refused slot leaves the current one in
// place.
void Varnekx::SetEditWindow(int slot) {
  if (slot < 1 || slot > 3 || !ctx().editors.HasSlot(slot)) {
    fail("InvalidArgs", QStringLiteral("EditWindow %1 is not an editor (1, 2 or 3)").arg(slot));
    return;
  }
  m_editWindow = slot;
}

// Any value other than 1 or 2 is refused and the turret stays as it was.
void Varnekx::SetTurret(int turret) {
  if (turret != 1 && turret != 2) {
    fail("InvalidArgs", QStringLiteral("Turret %1 is not 1 or 2").arg(turret));
    return;
  }
  m_turret = turret;
}

int Varnekx::LastLineNumber() const {
  return ctx().editors.LineCount(m_editWindow);
}

int Varnekx::CursorLine() const {
  return ctx().editors.CurrentLine(m_editWindow);
}

// Without a selection, both selection ends report the cursor line.
int Varnekx::StartSelection() const {
  const Editors& e = ctx().editors;
  return e.HasSelection(m_editWindow) ? e.SelectionFirstLine(m_editWindow) : e.CurrentLine(m_editWindow);
}

int Varnekx::EndSelection() const {
  const Editors& e = ctx().editors;
  return e.HasSelection(m_editWindow) ? e.SelectionLastLine(m_editWindow) : e.CurrentLine(m_editWindow);
}

// Moving one end keeps the other: SetStartSelection(3) with the end at 7 selects 3..7.
void Varnekx::SetStartSelection(int line) {
  if (lineInRange(line)) ctx().editors.SelectLines(m_editWindow, line, EndSelection());
}

void Varnekx::SetEndSelection(int line) {
  if (lineInRange(line)) ctx().editors.SelectLines(m_editWindow, StartSelection(), line);
}

int Varnekx::LineLength() const {
  return ctx().editors.LineLength(m_editWindow, CursorLine());
}

int Varnekx::FirstVisible() const {
  return ctx().editors.TopVisibleLine(m_editWindow);
}

void Varnekx::SetFirstVisible(int line) {
  if (lineInRange(line)) ctx().editors.ScrollToTop(m_editWindow, line);
}

// Texts leave through FromCore, one character per byte.
QDBusVariant Varnekx::CurrentLineString() const {
  return QDBusVariant(FromCore(ctx().editors.GetLine(m_editWindow, CursorLine())));
}

// Lines are joined with CR LF and the last has no line break, so lines a, b, c give "a\r\nb\r\nc".
QDBusVariant Varnekx::EditorText() const {
  const Editors& e = ctx().editors;
  QString text;
  const int count = e.LineCount(m_editWindow);
  for (int n = 1; n <= count; ++n) {
    if (n > 1) text += QStringLiteral("\r\n");
    text += FromCore(e.GetLine(m_editWindow, n));
  }
  return QDBusVariant(text);
}

// The variant must hold a text; a number or any other type is refused before the editor is
// touched.
void Varnekx::SetEditorText(const QDBusVariant& text) {
  const QVariant value = text.variant();
  if (value.metaType().id() != QMetaType::QString) {
    fail("InvalidArgs", QStringLiteral("EditorText takes a text"));
    return;
  }
  if (!editable()) return;
  Editors& e = ctx().editors;
  e.ClearText(m_editWindow);
  // Any line break separates lines, as when a file is opened.
  QString all = value.toString();
  all.replace(QStringLiteral("\r\n"), QStringLiteral("\n")).replace(QLatin1Char('\r'), QLatin1Char('\n'));
  const QStringList lines = all.split(QLatin1Char('\n'));
  for (qsizetype i = 0; i < lines.size(); ++i) {
    // Example: "A\r\nB\r\n" splits into A, B and an empty piece, and the last empty piece is
    // dropped, so two lines result. An empty text still gives one empty line, since i is 0.
    if (i + 1 == lines.size() && lines[i].isEmpty() && i > 0) break;  // a final line break
    e.AppendLine(m_editWindow, ToCore(lines[i]));
  }
}

// An out-of-range line answers an empty text after the error.
QDBusVariant Varnekx::GetLine(int LineNumber) {
  if (!lineInRange(LineNumber)) return QDBusVariant(QString());
  return QDBusVariant(FromCore(ctx().editors.GetLine(m_editWindow, LineNumber)));
}

void Varnekx::SetLine(int LineNumber, const QString& S) {
  if (editable() && lineInRange(LineNumber)) ctx().editors.ReplaceLine(m_editWindow, LineNumber, ToCore(S));
}

void Varnekx::DeleteLine(int LineNumber) {
  if (editable() && lineInRange(LineNumber)) ctx().editors.DeleteLine(m_editWindow, LineNumber);
}

void Varnekx::InsertAfter(const QString& S) {
  if (editable()) ctx().editors.InsertAfterCurrent(m_editWindow, ToCore(S));
}

void Varnekx::Insert(const QString& S) {
  if (editable()) ctx().editors.InsertBeforeCurrent(m_editWindow, ToCore(S));
}

void Varnekx::AddLine(const QString& S) {
  if (editable()) ctx().editors.AppendLine(m_editWindow, ToCore(S));
}

void Varnekx::SelectLine(int LineNumber) {
  if (lineInRange(LineNumber)) ctx().editors.SelectLines(m_editWindow, LineNumber, LineNumber);
}

void Varnekx::Selection(int StartLine, int EndLine) {
  Editors& e = ctx().editors;
  if (StartLine <= 0) {
    // No start: the caret stays on its line, nothing selected.
    e.GoToLine(m_editWindow, e.CurrentLine(m_editWindow));
    return;
  }
  if (!lineInRange(StartLine)) return;
  e.SelectLines(m_editWindow, StartLine, EndLine < StartLine ? StartLine : EndLine);
}

void Varnekx::SelectAll() {
  Editors& e = ctx().editors;
  e.SelectLines(m_editWindow, 1, e.LineCount(m_editWindow));
}

void Varnekx::Home() {
  ctx().editors.GoToLine(m_editWindow, 1);
}

void Varnekx::Back(int NumLines) {
  Editors& e = ctx().editors;
  e.GoToLine(m_editWindow, std::max(1, e.CurrentLine(m_editWindow) - std::max(0, NumLines)));
}

void Varnekx::Forward(int NumLines) {
  Editors& e = ctx().editors;
  const int last = std::max(1, e.LineCount(m_editWindow));
  e.GoToLine(m_editWindow, std::min(last, e.CurrentLine(m_editWindow) + std::max(0, NumLines)));
}

void Varnekx::ReplaceSelection(const QString& S) {
  if (!editable()) return;
  Editors& e = ctx().editors;
  if (!e.HasSelection(m_editWindow)) {
    e.InsertBeforeCurrent(m_editWindow, ToCore(S));
    return;
  }
  const int first = e.SelectionFirstLine(m_editWindow);
  for (int n = e.SelectionLastLine(m_editWindow); n > first; --n) e.DeleteLine(m_editWindow, n);
  e.ReplaceLine(m_editWindow, first, ToCore(S));
  e.GoToLine(m_editWindow, first);
}

void Varnekx::Aspace() {
  transform(AddSpaces);
}
void Varnekx::Rblank() {
  transform(RemoveBlankLines);
}
void Varnekx::Comment() {
  transform(varnek::Comment);
}
void Varnekx::Uncomment() {
  transform(varnek::Uncomment);
}
void Varnekx::Rspace() {
  transform(RemoveSpaces);
}
void Varnekx::Reverse() {
  transform(ReverseLines);
}

// An empty Address renumbers N; otherwise its first letter in upper case is used, so "g" gives G.
// A zero start or increment takes the format's startBlock or blockIncrement.
void Varnekx::Renumber(int StartBlock, int Increment, const QString& Address, bool Existing, bool Comments) {
  const std::string letter(1, Address.isEmpty() ? 'N' : FirstLetter(Address));
  transform([&](Context& c, int slot) {
    RenumberOptions o;
    o.start = StartBlock == 0 ? c.format.startBlock : StartBlock;
    o.increment = Increment == 0 ? c.format.blockIncrement : Increment;
    o.address = letter;
    o.existingAddressOnly = Existing;
    o.includeComments = Comments;
    varnek::Renumber(c, slot, o);
  });
}

// An empty Address makes ShiftNC and Scale do nothing, and Switch needs both letters; none of them
// answers an error.
void Varnekx::ShiftNC(const QString& Address, double Value) {
  if (const char letter = FirstLetter(Address))
    transform([&](Context& c, int slot) { Shift(c, slot, letter, Value); });
}

void Varnekx::Scale(const QString& Address, double Times) {
  if (const char letter = FirstLetter(Address))
    transform([&](Context& c, int slot) { varnek::Scale(c, slot, letter, Times); });
}

void Varnekx::Switch(const QString& Address1, const QString& Address2, bool Reverse1, bool Reverse2) {
  const char a = FirstLetter(Address1), b = FirstLetter(Address2);
  if (a != 0 && b != 0)
    transform([&](Context& c, int slot) { SwitchAddress(c, slot, a, b, Reverse1, Reverse2); });
}

// A part that contains a comma is wrapped in single quotes before the parts are joined with
// commas: Repsel("G1,X2") sends REPSEL,'G1,X2'.
void Varnekx::scriptCommand(std::initializer_list<QString> parts) {
  if (!editable()) return;
  QStringList quoted;
  for (const QString& part : parts)
    quoted << (part.contains(QLatin1Char(',')) ? QLatin1Char('\'') + part + QLatin1Char('\'') : part);
  m_shell.ScriptCommand(ToCore(quoted.join(QLatin1Char(','))));
}

namespace {

// A value written as a decimal number: the mill reads a number without a point in its implied
// decimals, so a client's 2 goes to the script as "2.".
QString Decimal(double value) {
  // Uses 15 significant digits: 2 gives "2." and 2.5 stays "2.5", while an exponent form such as
  // 1e+20 gets no point.
  QString text = QString::number(value, 'g', 15);
  if (!text.contains(QLatin1Char('.')) && !text.contains(QLatin1Char('e'))) text += QLatin1Char('.');
  return text;
}

QString Flag(bool on) {
  return on ? QStringLiteral("1") : QStringLiteral("0");
}

}  // namespace

void Varnekx::RotateNC(double Angle, const QString& Axis) {
  // The angle goes as written, without the point that Decimal adds.
  scriptCommand({QStringLiteral("ROTATE"), QString::number(Angle, 'g', 15), Axis});
}

void Varnekx::Reformat(int FromFormat, int ToFormat, int DoArcs) {
  scriptCommand({QStringLiteral("REFORMAT"), QString::number(FromFormat), QString::number(ToFormat),
                 QString::number(DoArcs)});
}

void Varnekx::Repsel(const QString& S) {
  scriptCommand({QStringLiteral("REPSEL"), S});
}

void Varnekx::FindStr(const QString& S, bool Comments) {
  scriptCommand({QStringLiteral("FINDSTR"), S, Comments ? QStringLiteral("1") : QStringLiteral("0")});
}

void Varnekx::FindVal(const QString& Address, double Value) {
  scriptCommand({QStringLiteral("FINDVAL"), Address, QString::number(Value, 'g', 15)});
}

void Varnekx::GoBlock(int Blocknumber) {
  scriptCommand({QStringLiteral("GOBLOCK"), QString::number(Blocknumber)});
}

void Varnekx::Changev(const QString& Address, double OldValue, double NewValue) {
  // Changev, Replace, Add, Remove, Input and Delstr send nothing for an empty address or search
  // text, and answer no error.
  if (!Address.isEmpty())
    scriptCommand({QStringLiteral("CHANGEV"), Address, Decimal(OldValue), Decimal(NewValue)});
}

void Varnekx::Replace(const QString& OldString, const QString& NewString, bool Comments) {
  if (!OldString.isEmpty()) scriptCommand({QStringLiteral("REPLACE"), OldString, NewString, Flag(Comments)});
}

void Varnekx::OrderNC(const QString& DS, int Options) {
  scriptCommand({QStringLiteral("ORDER"), DS, QString::number(Options)});
}

void Varnekx::Add(const QString& Address, double Value) {
  // Only the upper-case first letter of Address is sent, so "xy" adds to X.
  if (FirstLetter(Address) != 0)
    scriptCommand({QStringLiteral("ADD"), QString(QLatin1Char(FirstLetter(Address))), Decimal(Value)});
}

void Varnekx::Remove(const QString& Address, bool Confirm) {
  if (FirstLetter(Address) != 0)
    scriptCommand({QStringLiteral("REMOVE"), QString(QLatin1Char(FirstLetter(Address))), Flag(Confirm)});
}

void Varnekx::Front(const QString& S) {
  scriptCommand({QStringLiteral("FRONT"), S});
}

void Varnekx::Rear(const QString& S) {
  scriptCommand({QStringLiteral("REAR"), S});
}

void Varnekx::Input(const QString& Address) {
  if (!Address.isEmpty()) scriptCommand({QStringLiteral("INPUTX"), Address});
}

void Varnekx::Delstr(const QString& S) {
  if (!S.isEmpty()) scriptCommand({QStringLiteral("DELSTR"), S});
}

// Copy does not change text, so it skips the Busy check; a command the shell cannot carry out
// answers NotAvailable.
void Varnekx::clipboard(ClipboardCommand command, const char* member, bool edits) {
  if (edits && !editable()) return;
  if (!m_shell.Clipboard(m_editWindow, command)) notAvailable(member);
}

void Varnekx::Delete() {
  clipboard(ClipboardCommand::Delete, "Delete", true);
}
void Varnekx::Copy() {
  clipboard(ClipboardCommand::Copy, "Copy", false);
}
void Varnekx::Paste() {
  clipboard(ClipboardCommand::Paste, "Paste", true);
}
void Varnekx::Cut() {
  clipboard(ClipboardCommand::Cut, "Cut", true);
}

// MarkType must be in -3..3, and 0 skips the line check; a nonzero mark needs a line in 1 to the
// line count of editor 1, whatever EditWindow is.
void Varnekx::MarkLine(int LineNumber, int MarkType) {
  if (MarkType < -3 || MarkType > 3) {
    fail("InvalidArgs", QStringLiteral("MarkType %1 is not -3..3").arg(MarkType));
    return;
  }
  if (MarkType != 0) {
    const int count = ctx().editors.LineCount(1);
    if (LineNumber < 1 || LineNumber > count) {
      fail("LineOutOfRange", QStringLiteral("Line %1 is not in 1..%2").arg(LineNumber).arg(count));
      return;
    }
  }
  m_shell.MarkLine(LineNumber, MarkType);
}

// A non-text argument gives false. Empty directives are skipped because an empty string is found
// in any text.
QDBusVariant Varnekx::IsCommentCode(const QDBusVariant& S) {
  const QVariant value = S.variant();
  if (value.metaType().id() != QMetaType::QString) return QDBusVariant(false);
  const std::string text = ToCore(value.toString());
  for (const std::string& directive : ctx().lexer.directiveTable())
    if (!directive.empty() && text.find(directive) != std::string::npos) return QDBusVariant(true);
  return QDBusVariant(false);
}

// An empty Address gives 0 here and an empty text in FormatNum, with no error reply; otherwise the
// lexer reads or writes the number in that letter's format.
double Varnekx::Unformat(const QString& Address, const QString& NumString) {
  const char letter = FirstLetter(Address);
  if (letter == 0) return 0.0;
  return ctx().lexer.ParseFormatted(letter, ToCore(NumString));
}

QDBusVariant Varnekx::FormatNum(const QString& Address, double Value) {
  const char letter = FirstLetter(Address);
  if (letter == 0) return QDBusVariant(QString());
  return QDBusVariant(FromCore(ctx().lexer.FormatForLetter(letter, Value)));
}

}  // namespace varnek
