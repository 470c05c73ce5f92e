#pragma once

#include <QDBusContext>
#include <QDBusVariant>
#include <QObject>
#include <QString>
#include <QVector>
#include <initializer_list>

namespace varnek {

class AutomationShell;
class Context;
enum class ClipboardCommand;
enum class ClientPick;

// The automation object on the session bus: service org.varnek.Varnek, path /Varnekx, interface
// org.varnek.IVarnekx. Each member converts its arguments and calls the one operation that the
// menu, the script or the command line also uses; bad arguments and failed operations come back
// as D-Bus errors (or the member's failure result), never as a crash. The object keeps no state of
// its own beyond the active editor, turret, the CAD file type, the input point and the three
// values window messages keep for clients: every client acts on the program's shared state.
class Varnekx : public QObject, protected QDBusContext {
  Q_OBJECT
  Q_CLASSINFO("D-Bus Interface", "org.varnek.IVarnekx")
  Q_PROPERTY(int EditWindow READ EditWindow WRITE SetEditWindow)
  Q_PROPERTY(int Turret READ Turret WRITE SetTurret)
  Q_PROPERTY(int PlotView READ PlotView WRITE SetPlotView)
  Q_PROPERTY(int LastLineNumber READ LastLineNumber WRITE Ignore)
  Q_PROPERTY(int CursorLine READ CursorLine WRITE Ignore)
  Q_PROPERTY(int StartSelection READ StartSelection WRITE SetStartSelection)
  Q_PROPERTY(int EndSelection READ EndSelection WRITE SetEndSelection)
  Q_PROPERTY(int LineLength READ LineLength WRITE Ignore)
  Q_PROPERTY(int FirstVisible READ FirstVisible WRITE SetFirstVisible)
  Q_PROPERTY(QDBusVariant CurrentLineString READ CurrentLineString WRITE IgnoreVariant)
  Q_PROPERTY(bool Abort READ Abort WRITE SetAbort)
  Q_PROPERTY(QDBusVariant PlotString READ PlotString WRITE SetPlotString)
  Q_PROPERTY(double XCoord READ XCoord WRITE SetXCoord)
  Q_PROPERTY(double YCoord READ YCoord WRITE SetYCoord)
  Q_PROPERTY(double ZCoord READ ZCoord WRITE SetZCoord)
  Q_PROPERTY(int SystemType READ SystemType WRITE SetSystemType)
  Q_PROPERTY(bool Routput READ Routput WRITE SetRoutput)
  Q_PROPERTY(QDBusVariant NCFilename READ NCFilename WRITE SetNCFilename)
  Q_PROPERTY(QDBusVariant NCExtension READ NCExtension WRITE SetNCExtension)
  Q_PROPERTY(QDBusVariant GetVersion READ GetVersion)
  Q_PROPERTY(int CadType READ CadType WRITE SetCadType)
  Q_PROPERTY(bool SyntaxCheck READ SyntaxCheck WRITE SetSyntaxCheck)
  Q_PROPERTY(QDBusVariant EditorText READ EditorText WRITE SetEditorText)
  Q_PROPERTY(QDBusVariant TotalTime READ TotalTime)
  Q_PROPERTY(int CurrentPlotLine READ CurrentPlotLine WRITE SetCurrentPlotLine)
  Q_PROPERTY(int CodeFormat READ CodeFormat WRITE SetCodeFormat)
  Q_PROPERTY(bool Animation READ Animation WRITE IgnoreBool)
  Q_PROPERTY(int AniSpeed READ AniSpeed WRITE SetAniSpeed)
  Q_PROPERTY(int FeedColor READ FeedColor WRITE SetFeedColor)
  Q_PROPERTY(int OnPlot READ OnPlot WRITE SetOnPlot)
  Q_PROPERTY(bool XRadius READ XRadius WRITE SetXRadius)
  Q_PROPERTY(QDBusVariant ToolNose READ ToolNose WRITE SetToolNose)
  Q_PROPERTY(QDBusVariant InputPoint READ InputPoint WRITE SetInputPoint)
  Q_PROPERTY(QDBusVariant InputArc READ InputArc WRITE IgnoreVariant)
  Q_PROPERTY(QDBusVariant NCPathname READ NCPathname WRITE SetNCPathname)
  Q_PROPERTY(bool SaveGeometry READ SaveGeometry WRITE SetSaveGeometry)
  Q_PROPERTY(int Format READ Format WRITE SetFormat)
  Q_PROPERTY(QDBusVariant BlockTime READ BlockTime)
  Q_PROPERTY(bool CalcTime READ CalcTime WRITE SetCalcTime)

public:
  static constexpr const char* kService = "org.varnek.Varnek";
  static constexpr const char* kPath = "/Varnekx";
  static constexpr const char* kInterface = "org.varnek.IVarnekx";

  Varnekx(AutomationShell& shell, QObject* parent = nullptr);

  // Editor.
  int EditWindow() const { return m_editWindow; }
  void SetEditWindow(int slot);
  int Turret() const { return m_turret; }
  void SetTurret(int turret);
  int LastLineNumber() const;
  int CursorLine() const;
  int StartSelection() const;
  void SetStartSelection(int line);
  int EndSelection() const;
  void SetEndSelection(int line);
  int LineLength() const;
  int FirstVisible() const;
  void SetFirstVisible(int line);
  QDBusVariant CurrentLineString() const;
  QDBusVariant EditorText() const;
  void SetEditorText(const QDBusVariant& text);
  // Members whose write has no effect.
  void Ignore(int) {}
  void IgnoreVariant(const QDBusVariant&) {}
  void IgnoreBool(bool) {}

  // Plot and machine state.
  int PlotView() const;
  void SetPlotView(int view);
  bool Abort() const;
  void SetAbort(bool on);
  QDBusVariant PlotString() const;
  void SetPlotString(const QDBusVariant& text);
  double XCoord() const { return m_input[0]; }
  void SetXCoord(double v) { m_input[0] = v; }
  double YCoord() const { return m_input[1]; }
  void SetYCoord(double v) { m_input[1] = v; }
  double ZCoord() const { return m_input[2]; }
  void SetZCoord(double v) { m_input[2] = v; }
  int SystemType() const;
  void SetSystemType(int code);
  bool Routput() const;
  void SetRoutput(bool on);
  bool SyntaxCheck() const;
  void SetSyntaxCheck(bool on);
  QDBusVariant TotalTime() const;
  int CurrentPlotLine() const;
  void SetCurrentPlotLine(int line);
  int CodeFormat() const;
  void SetCodeFormat(int code);
  bool Animation() const { return false; }
  int AniSpeed() const;
  void SetAniSpeed(int speed);
  int FeedColor() const;
  void SetFeedColor(int colour);
  int OnPlot() const;
  void SetOnPlot(int id);
  bool XRadius() const;
  void SetXRadius(bool on);
  QDBusVariant ToolNose() const;
  void SetToolNose(const QDBusVariant& values);
  QDBusVariant InputPoint() const;
  void SetInputPoint(const QDBusVariant& values);
  QDBusVariant InputArc() const { return QDBusVariant(QString()); }
  bool SaveGeometry() const;
  void SetSaveGeometry(bool on);
  int Format() const;
  void SetFormat(int machine);
  QDBusVariant BlockTime() const;
  bool CalcTime() const;
  void SetCalcTime(bool on);

  // Files.
  QDBusVariant NCFilename() const;
  void SetNCFilename(const QDBusVariant& name);
  QDBusVariant NCExtension() const;
  void SetNCExtension(const QDBusVariant& extension);
  QDBusVariant NCPathname() const;
  void SetNCPathname(const QDBusVariant& folder);
  QDBusVariant GetVersion() const;
  int CadType() const { return m_cadType; }
  void SetCadType(int type) { m_cadType = type; }

public slots:
  // Editor lines, caret and selection.
  Q_SCRIPTABLE QDBusVariant GetLine(int LineNumber);
  Q_SCRIPTABLE void SetLine(int LineNumber, const QString& S);
  Q_SCRIPTABLE void DeleteLine(int LineNumber);
  Q_SCRIPTABLE void InsertAfter(const QString& S);
  Q_SCRIPTABLE void Insert(const QString& S);
  Q_SCRIPTABLE void AddLine(const QString& S);
  Q_SCRIPTABLE void SelectLine(int LineNumber);
  Q_SCRIPTABLE void Selection(int StartLine, int EndLine);
  Q_SCRIPTABLE void SelectAll();
  Q_SCRIPTABLE void Home();
  Q_SCRIPTABLE void Back(int NumLines);
  Q_SCRIPTABLE void Forward(int NumLines);
  Q_SCRIPTABLE void ReplaceSelection(const QString& S);

  // Text transformations on the operation range of the active editor.
  Q_SCRIPTABLE void Aspace();
  Q_SCRIPTABLE void Rblank();
  Q_SCRIPTABLE void Comment();
  Q_SCRIPTABLE void Uncomment();
  Q_SCRIPTABLE void Rspace();
  Q_SCRIPTABLE void Reverse();
  Q_SCRIPTABLE void Renumber(int StartBlock, int Increment, const QString& Address, bool Existing,
                             bool Comments);
  Q_SCRIPTABLE void ShiftNC(const QString& Address, double Value);
  Q_SCRIPTABLE void Scale(const QString& Address, double Times);
  Q_SCRIPTABLE void Switch(const QString& Address1, const QString& Address2, bool Reverse1, bool Reverse2);
  // The script commands of the same names, run as the script window runs them.
  Q_SCRIPTABLE void RotateNC(double Angle, const QString& Axis);
  Q_SCRIPTABLE void Reformat(int FromFormat, int ToFormat, int DoArcs);
  Q_SCRIPTABLE void Repsel(const QString& S);
  Q_SCRIPTABLE void FindStr(const QString& S, bool Comments);
  Q_SCRIPTABLE void FindVal(const QString& Address, double Value);
  Q_SCRIPTABLE double Unformat(const QString& Address, const QString& NumString);
  Q_SCRIPTABLE QDBusVariant FormatNum(const QString& Address, double Value);

  // Files.
  Q_SCRIPTABLE int LoadNC(const QString& Filename);
  Q_SCRIPTABLE int SaveNC(const QString& Filename);
  Q_SCRIPTABLE void Merge(const QString& Filename);
  Q_SCRIPTABLE void Append(const QString& Filename);
  Q_SCRIPTABLE int LoadCAD(const QString& Filename);
  Q_SCRIPTABLE int SaveCAD(const QDBusVariant& Filename);

  // Plot.
  Q_SCRIPTABLE void Reset();
  Q_SCRIPTABLE void PlotRun();
  Q_SCRIPTABLE void Step();
  Q_SCRIPTABLE void Redraw();
  Q_SCRIPTABLE void ZoomAll();
  Q_SCRIPTABLE void PlotSelect(int LineNumber);
  Q_SCRIPTABLE QDBusVariant CheckErr();

  // Machine state, options and variables.
  Q_SCRIPTABLE double get_CurrentBlock(int Index);
  Q_SCRIPTABLE void put_CurrentBlock(int Index, double Value);
  Q_SCRIPTABLE bool get_Options(int Index);
  Q_SCRIPTABLE void put_Options(int Index, bool Value);
  Q_SCRIPTABLE QDBusVariant GetVar(int ID);

  // CAD store and geometry.
  Q_SCRIPTABLE void MakeLine(double StartX, double StartY, double StartZ, double EndX, double EndY,
                             double EndZ, int Color, int LineStyle, int Layer);
  Q_SCRIPTABLE void MakeArc(double CenterX, double CenterY, double CenterZ, double Radius, double StartAngle,
                            double EndAngle, int Color, int LineStyle, int Layer, int Plane);
  Q_SCRIPTABLE void MakePoint(double X, double Y, double Z, int Color, int Layer);
  Q_SCRIPTABLE void ClearCAD();
  Q_SCRIPTABLE double Distance(double X1, double Y1, double X2, double Y2);
  Q_SCRIPTABLE double Distance3D(double X1, double Y1, double Z1, double X2, double Y2, double Z2);
  Q_SCRIPTABLE double GetAngle(double CenterX, double CenterY, double X, double Y);

  // The shell.
  Q_SCRIPTABLE void Prompt(const QString& S);
  Q_SCRIPTABLE void Close();
  Q_SCRIPTABLE double ParseW(const QDBusVariant& Text);
  // Drops the link to the DNC server, as "DNC..." > "Close" does.
  Q_SCRIPTABLE void ReleaseDNC();

  // The script window: load, reset, run, one command, the MESSAGE command.
  Q_SCRIPTABLE void ScriptReset();
  Q_SCRIPTABLE void ScriptRun();
  Q_SCRIPTABLE int ScriptLoad(const QString& Filename);
  Q_SCRIPTABLE void DoCommand(const QString& S);
  Q_SCRIPTABLE void Message(const QString& S);
  // Interactive picking: each sets the notify id, then starts its pick.
  Q_SCRIPTABLE void PickPoint(int Value);
  Q_SCRIPTABLE void PickArc(int Value);
  Q_SCRIPTABLE void PickContour(int Value);
  Q_SCRIPTABLE void PickEndContour(int Value);
  Q_SCRIPTABLE void InsertContour(double ToolRadius, int LeftRight);

  // Editing by script commands, the clipboard, line marks, plot, tools, temporary drawing,
  // fillets, the script host, ending a pick and the window messages.
  Q_SCRIPTABLE void GoBlock(int Blocknumber);
  Q_SCRIPTABLE void Changev(const QString& Address, double OldValue, double NewValue);
  Q_SCRIPTABLE void Replace(const QString& OldString, const QString& NewString, bool Comments);
  Q_SCRIPTABLE void OrderNC(const QString& DS, int Options);
  Q_SCRIPTABLE void Add(const QString& Address, double Value);
  Q_SCRIPTABLE void Remove(const QString& Address, bool Confirm);
  Q_SCRIPTABLE void Front(const QString& S);
  Q_SCRIPTABLE void Rear(const QString& S);
  Q_SCRIPTABLE void Input(const QString& Address);
  Q_SCRIPTABLE void Delstr(const QString& S);
  // The clipboard commands on the active editor.
  Q_SCRIPTABLE void Delete();
  Q_SCRIPTABLE void Copy();
  Q_SCRIPTABLE void Paste();
  Q_SCRIPTABLE void Cut();
  Q_SCRIPTABLE void MarkLine(int LineNumber, int MarkType);
  Q_SCRIPTABLE QDBusVariant IsCommentCode(const QDBusVariant& S);
  Q_SCRIPTABLE int LoadTool(const QString& Filename);
  Q_SCRIPTABLE void Plot(const QString& S);
  Q_SCRIPTABLE int SetCurrentBlock(const QDBusVariant& S);
  Q_SCRIPTABLE void SaveGIF(const QDBusVariant& Filename);
  Q_SCRIPTABLE void AbortTimer(int Seconds);
  // Temporary drawing in the plot, gone at the next redraw.
  Q_SCRIPTABLE void DrawLine(double StartX, double StartY, double StartZ, double EndX, double EndY,
                             double EndZ, int Color, int LineType);
  Q_SCRIPTABLE void DrawArc(double CenterX, double CenterY, double CenterZ, double Radius, double StartAngle,
                            double EndAngle, int Color, int LineType, int View);
  Q_SCRIPTABLE void DrawPoint(double X, double Y, double Z, int Color);
  Q_SCRIPTABLE void DrawTool(double X, double Y, double Z);
  // Fillet arcs of a radius as arrays centre X, Y, Z, radius, start and end angle (counter-
  // clockwise); an empty array when there is none.
  Q_SCRIPTABLE QDBusVariant ArcLineLine(const QDBusVariant& Line1, const QDBusVariant& Line2, double Radius,
                                        const QDBusVariant& Point1);
  Q_SCRIPTABLE QDBusVariant ArcLineArc(const QDBusVariant& Line1, const QDBusVariant& Arc1, double Radius,
                                       const QDBusVariant& Point1);
  Q_SCRIPTABLE void ReleaseScript();
  Q_SCRIPTABLE void StopAction();

  // The window-message items: `item` 27..78 with its value (a number, or two reals as an array);
  // the answer is a number, a text or two reals as an array (0 for items without one).
  Q_SCRIPTABLE QDBusVariant WindowMessage(int item, const QDBusVariant& value);

private:
  Context& ctx() const;
  // Sends a D-Bus error of the given name (under org.varnek.IVarnekx.Error.) to the caller.
  void fail(const char* name, const QString& text) const;
  // True when line n exists in the active editor; else the caller gets an error.
  bool lineInRange(int n) const;
  // True when the text may change now (no plot is running); else the caller gets an error.
  bool editable() const;
  void notAvailable(const char* member) const;
  // Reals of a variant array (ad, or av of numbers); false, with an error to the caller, when the
  // value is not such an array of `min`..`max` numbers.
  bool realsOf(const QDBusVariant& value, QList<double>& reals, qsizetype min, qsizetype max,
               const char* what) const;
  // Sets the notify id, then starts the pick.
  void pick(int notifyId, ClientPick what);
  // A clipboard command on the active editor; `edits` when it changes the text.
  void clipboard(ClipboardCommand command, const char* member, bool edits);

  // Runs the script command made of `parts` joined by commas; a part holding a comma is quoted.
  void scriptCommand(std::initializer_list<QString> parts);
  // Runs a text operation on the active editor when it may change.
  template <typename Op>
  void transform(Op op);

  AutomationShell& m_shell;
  int m_editWindow = 1;
  int m_turret = 1;
  int m_cadType = 2;
  double m_input[3] = {0, 0, 0};
  // The three values window messages keep for clients.
  double m_clientValues[3] = {0, 0, 0};
};

}  // namespace varnek
