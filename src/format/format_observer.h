#pragma once

#include <string>

#include "format/machine_format.h"

namespace varnek {

// Last files to open again after a load with "RecallFiles" on; an empty name means nothing to open.
struct RecalledFiles {
  std::string cadFile;  // not when a drawing was named on the command line
  std::string ncFile;   // only at start-up, and not when an NC file was named on the command line
  std::string ncFile1;  // only when two editors are in use
  std::string ncFile2;
};

// What the window does when a machine format has been loaded. The loader only fills the record
// and tells the observer, in this order; every method does nothing unless overridden.
class FormatObserver {
public:
  virtual ~FormatObserver() = default;

  // Animation slider and step time from "PlotSpeed" and "PlotSpeedFactor".
  virtual void AnimationSpeedChanged(int /*plotSpeed*/, double /*plotSpeedFactor*/) {}
  // Second editor shown or hidden ("TwinEditors"); when hidden the first editor becomes writable.
  virtual void SecondEditorShown(bool /*shown*/) {}
  // Called only when "RecallFiles" is on.
  virtual void RecallLastFiles(const RecalledFiles& /*files*/) {}
  // Editor font from "FontName", "FontSize", "FontStyle", "FontColor". With two editors in use
  // the first editor's text is black and the second takes the same font with the stored colour.
  virtual void EditorFontChanged(const MachineFormat& /*format*/) {}
  // The machine kind: engine and view adjust to a change.
  virtual void SystemTypeApplied(SystemType /*type*/) {}
  // The flashing timer of the picked path element runs only with "Flash Path Element" on.
  virtual void FlashTimerEnabled(bool /*enabled*/) {}
  // Watch of the program's folder ("NotifyEditor"); off stops it.
  virtual void FolderWatchEnabled(bool /*enabled*/) {}
  // A non-empty "DefaultScript" is handed to the script window.
  virtual void DefaultScriptLoaded(const std::string& /*script*/) {}
  // The pre-processor is set up from "CustomScript" and "CustomType"; an empty name switches it off.
  virtual void PreProcessorChanged(const std::string& /*name*/, int /*type*/) {}
  // Everything is read: the configuration dialog refreshes its fields.
  virtual void FormatLoaded(const MachineFormat& /*format*/) {}
  // "ToolLibName" differs from the one before the load: the tool list is read again.
  virtual void ToolListChanged(const std::string& /*toolLibName*/) {}
};

}  // namespace varnek
