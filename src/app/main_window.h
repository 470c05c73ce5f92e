#pragma once

#include <QFileSystemWatcher>
#include <QLockFile>
#include <QMainWindow>
#include <QPointer>
#include <QTimer>
#include <array>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "app/configuration_dialog.h"
#include "app/dialogs.h"
#include "app/qt_ui.h"
#include "engine/context.h"
#include "files/nc_files.h"
#include "format/format_observer.h"
#include "prefs/preferences.h"
#include "prefs/tool_sequence.h"
#include "view/tool_shape.h"

class QAction;
class QLabel;
class QMenu;
class QSlider;
class QSplitter;
class QToolBar;
class QToolButton;

namespace varnek {

class NcEditor;
class NcLexer;
class TwinEditorLayout;
struct TurretParts;
class PlotArea;
class ScintillaBuffer;
class TLathe_Tools;

// A field of the status line, left to right.
enum class StatusField { Command, Prompt, Systype, Format, Modified, Layer, Tool, Tool2 };

// The main window: NC editors (slots 1 and 2) at the right of the plot area, tool bars, menus,
// the status line, start-up and shutdown.
class TVnForm1 : public QMainWindow, private FormatObserver {
  Q_OBJECT

public:
  explicit TVnForm1(QWidget* parent = nullptr);
  ~TVnForm1() override;

  // Replaces the message boxes and file dialogs (tests answer them by script).
  void SetDialogs(std::unique_ptr<Dialogs> dialogs);
  Dialogs& dialogs() { return *m_dialogs; }
  // Start-up with the command-line arguments (without the program name).
  void Start(const QStringList& arguments);

  Context& context() { return m_ctx; }
  QtUi& ui() { return m_ui; }
  NcEditor* Editor(int slot) const;
  ScintillaBuffer* Buffer(int slot) const;
  PlotArea* plotArea() const { return m_plot; }
  QLabel* Field(StatusField field) const;
  // A menu or tool bar action by its object name ("actionLoadNC").
  QAction* Action(const QString& name) const;
  QToolBar* ToolBar(const QString& caption) const;
  const std::string& ncFile() const { return m_ncFile; }
  // Names the program of editor 1 (the next Save writes there) and updates the caption.
  void SetNcFileName(const std::string& path);
  const std::string& drawingFile() const { return m_drawingFile; }
  const std::string& userDataFolder() const { return m_userData; }
  const std::string& shippedDataFolder() const { return m_shippedData; }
  // The file of editor slot 1 or 2 (with one editor, slot 1's is the NC file).
  std::string editorFile(int slot) const;
  // True when this start created the user data folder's preferences.
  bool firstStart() const { return m_firstStart; }
  int machineNumber() const { return m_machines.current; }
  const MachineList& machines() const { return m_machines; }
  const std::vector<std::string>& recentFiles() const { return m_recent; }
  QMenu* RecentMenu() const { return m_recentMenu; }
  const ChangeWatch& changeWatch() const { return m_watch; }
  const ToolSequence& toolSequence() const { return m_sequence; }

  // Commands of the File, Edit and editor menus.
  void OpenNC();
  bool LoadNcFile(const std::string& path);
  bool SaveNC();
  bool SaveAs();
  // Saves editor `slot` under `path`, as "Save As" does for slot 1 (which then takes that name).
  bool SaveEditorAs(int slot, const std::string& path);
  bool SaveSelectionAs();
  void Merge();
  bool MergeFileNamed(const std::string& path, bool append);
  void NewNC();
  // Plot Window > New: the drawing and the tool path are cleared, after the save question when
  // the drawing was changed.
  void NewDrawing();
  void OpenRecent(int entry);
  void LoadEditorFile();
  bool SaveEditorFileAs();
  void DropFiles(int slot, const QStringList& paths, bool merge);
  // "Undo All": every undo step of the current editor, with progress; Escape stops it.
  void UndoAll();
  // "Upper Case": the code of the operation range in upper case (comments stay), one undo step.
  void UpperCase();

  // The drawing commands of File > Plot Window.
  void LoadCad();
  void MergeCad();
  bool SaveCad();
  bool SaveCadAs();
  // Writes the drawing to `path` in the format of its extension; the drawing takes that name.
  bool SaveDrawingAs(const std::string& path);
  // Loads or merges a drawing file (CDL, DXF or IGES by its extension) and shows it.
  bool OpenDrawingFile(const std::string& path, bool merge);

  // The tool library: "&Lathe Tools..." (also a click on the Tool field), "&Get Tool...",
  // "Save &Tool", "Save Tool As...". A tool loaded for a turret is drawn with its shape and
  // shown in the Tool (turret 1) or Tool2 (turret 2) field and the plot status window.
  TLathe_Tools* OpenLatheTools();
  TLathe_Tools* latheTools() const;
  void GetTool();
  bool SaveTool();
  bool SaveToolAs();
  void ToolLoaded(int turret, ToolShape shape);
  void RefreshToolFields();
  // Asks the tool header of Save Tool ("Lathe Toolnose Info"); tests replace it. False: Cancel.
  using ToolnoseAsker = std::function<bool(ToolNose& nose, const std::string& file)>;
  void SetToolnoseAsker(ToolnoseAsker asker) { m_askToolnose = std::move(asker); }

  // The shell's operations.
  void ResetCommandState();

signals:
  // Escape or another command reset the command state: an active CAD command ends.
  void CommandStateReset();

public:
  void UpdateTitle();
  void ShowPosition(double x, double y, double z);
  void LoadMachine(int number, bool startUp);
  void ApplyHighlight();
  // The folder watch reported a change of the program's folder.
  void FolderChanged();
  // The abort timer fired: the saving window is over and the abort flag is set.
  void AbortTimerFired();
  void StartAbortTimer() { m_abortTimer.start(); }
  QTimer& abortTimer() { return m_abortTimer; }

  // The sequence tool bar.
  void RebuildToolSequence();
  void GoToSequenceEntry(int button);
  void ScrollSequence(int direction);

  // Typing aids and plot keys of the NC editors.
  void AutoSpaceCurrentLine(int slot);
  void MotionCode(int slot, int code);
  void PlotLineUp(int slot);
  // The plot buttons and the step key: RunPlot in a mode, "Reset NC", "Plot Stop".
  void Plot(PlotMode mode);
  void ResetNc();
  void StopPlot();
  void ToggleBreakpoint(int slot, int line);

  // Who loads the machine file's DefaultScript into the script window.
  void SetDefaultScriptHandler(std::function<void(const std::string&)> handler) {
    m_defaultScript = std::move(handler);
  }
  // Who sets up the plot's pre-processor when a machine file or the configuration names one.
  void SetPreProcessorHandler(std::function<void(const std::string&, int)> handler) {
    m_preProcessor = std::move(handler);
  }
  // Machines and configuration: File > Con&figuration..., the Format field and a right click on
  // "User View" open the configuration dialog (on a page); File > &Formats... the machines dialog.
  void OpenConfiguration(const QString& page = QString());
  TConfiguration* configuration() const { return m_configuration; }
  // "&Save" / "&Temporary" of the configuration dialog.
  bool ApplyConfigurationEdits(const MachineFormat& edited, bool save);
  // Who links the external CAD program: creates the object of that program id and calls
  // "startacad"; gives its answer, or -1 when the object could not be created.
  void SetCadLinker(std::function<double(const std::string& programId)> linker) {
    m_cadLinker = std::move(linker);
  }
  // "Link AutoCad" of the configuration dialog: the link, then the link options taken from the
  // dialog; "CAD Plug-In Not Installed" (and nothing else) when there is no link object.
  double LinkCadFromConfiguration(const MachineFormat& edited);
  void OpenMachines();
  // OK of the machines dialog: the list written, the formats menu rebuilt.
  void CommitMachines(const std::vector<std::string>& entries);
  // "Sync Turrets".
  void SyncTurretsCommand();

  // Takes a screenshot of the window (used to check the layout).
  bool SaveScreenshot(const QString& path);

protected:
  void closeEvent(QCloseEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;
  void showEvent(QShowEvent* event) override;
  void dragEnterEvent(QDragEnterEvent* event) override;
  void dropEvent(QDropEvent* event) override;

private:
  // FormatObserver.
  void AnimationSpeedChanged(int plotSpeed, double plotSpeedFactor) override;
  void SecondEditorShown(bool shown) override;
  void RecallLastFiles(const RecalledFiles& files) override;
  void EditorFontChanged(const MachineFormat& format) override;
  void FolderWatchEnabled(bool enabled) override;
  void FormatLoaded(const MachineFormat& format) override;
  void DefaultScriptLoaded(const std::string& script) override;
  void PreProcessorChanged(const std::string& name, int type) override;

  void buildLayout();
  void buildStatusLine();
  void buildMenus();
  void buildToolBars();
  void buildEditorMenu();
  void buildFormatsMenu();
  void buildRecentMenu();
  QAction* addEntry(QMenu* menu, const QString& caption, const char* name,
                    void (TVnForm1::*slot)() = nullptr);
  void connectEditor(NcEditor* editor);

  void readPreferences();
  void restoreWindow();
  void openStartupFiles();
  bool askToSave(const QString& title, const QString& text);
  bool quitQuestions();
  // When the drawing was changed: the quit question with `what` and the drawing's name; Yes
  // saves it. False on Cancel or a failed save.
  bool askSaveDrawing(const std::string& what);
  QString drawingFolder() const;
  int currentNcSlot() const { return m_ctx.editors.currentNcEditor(); }
  NcFileOptions fileOptions() const;
  std::string dateStamp() const;
  QString ncFilters() const;
  QString dialogFolder(const std::string& file) const;
  void addRecent(const std::string& path);
  void updateModifiedField();
  void watchFile(const std::string& path);
  void clearUndo();
  void setCurrentNcEditor(int slot);
  void layoutEditors();
  void applyEditorShare();
  bool saveEditorFile(int slot);
  void stampStart();
  TurretParts turretParts();
  // Slot 1's program from a file; with twin turrets in the Okuma form both editors from one file.
  bool loadProgram(const std::string& path, bool startup);
  // The shipped tool catalogue copied into a tool folder that has none.
  void seedToolFolder();
  bool SaveToolNamed(const std::string& path);

  std::unique_ptr<Dialogs> m_dialogs;
  std::function<void(const std::string&)> m_defaultScript;
  std::function<void(const std::string&, int)> m_preProcessor;
  std::function<double(const std::string&)> m_cadLinker;
  // The quit questions were answered and the last-run values written; a close asked again (after
  // a pre-processor object was released) goes straight on.
  bool m_closeConfirmed = false;
  QtUi m_ui;
  Context m_ctx;
  MachineList m_machines;
  Preferences m_prefs;
  std::vector<std::string> m_recent;
  std::string m_userData;
  std::string m_shippedData;
  std::string m_ncFile;
  std::string m_drawingFile;
  std::array<std::string, 3> m_editorFiles;  // per-editor files of slots 1 and 2
  RecalledFiles m_recalled;
  bool m_recalledValid = false;
  StartupArguments m_args;
  ToolSequence m_sequence;
  int m_sequenceFirst = 1;

  QLockFile m_lock;
  QFileSystemWatcher m_folderWatch;
  bool m_watchOn = false;
  ChangeWatch m_watch;
  QTimer m_abortTimer;
  bool m_started = false;
  bool m_firstStart = false;
  bool m_shownOnce = false;
  double m_editorShare = 0.2;  // the editor pane's part of the window's width
  bool m_applyingShare = false;

  std::array<NcEditor*, 3> m_editors{};
  std::array<ScintillaBuffer*, 3> m_buffers{};
  std::array<NcLexer*, 3> m_lexers{};
  QSplitter* m_splitter = nullptr;
  QWidget* m_editorPane = nullptr;
  TwinEditorLayout* m_twinLayout = nullptr;
  PlotArea* m_plot = nullptr;
  std::array<QLabel*, 8> m_fields{};
  QPointer<TConfiguration> m_configuration;
  QMenu* m_recentMenu = nullptr;
  QMenu* m_fileMenu = nullptr;
  QAction* m_formatsAction = nullptr;
  std::vector<QAction*> m_machineActions;
  QMenu* m_editorMenu = nullptr;
  QMenu* m_toolbarsMenu = nullptr;
  QSlider* m_animationSlider = nullptr;
  std::vector<QToolButton*> m_sequenceButtons;
  QToolButton* m_stopButton = nullptr;
  QPointer<TLathe_Tools> m_latheTools;
  ToolnoseAsker m_askToolnose;
};

}  // namespace varnek
