#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "nc/line_pre_processor.h"
#include "script/line_process.h"

namespace varnek {

class ScriptEngine;

// The messages of the pre-processor.
inline constexpr std::string_view kPreProcessorNotLoaded = "Pre-Processor Not Loaded: ";
inline constexpr std::string_view kPreProcessorSilent = "Pre-Processor Not Responding";
inline constexpr std::string_view kPreProcessorEnded = "Pre-Processor Stopped";
inline constexpr std::string_view kPreProcessorScriptRunaway = "Pre-Processor Script Stopped after ";
inline constexpr std::string_view kNoScriptHost = "Unable to Link to Vnscript";

// The pre-processor's types as the machine file's "CustomType" stores them.
inline constexpr int kPreProcessorScript = 0;
inline constexpr int kPreProcessorObject = 1;
inline constexpr int kPreProcessorHostScript = 3;  // a ".vbs" name: the external script host

// An outside object that rewrites each plotted line.
class PreProcessorObject {
public:
  virtual ~PreProcessorObject() = default;
  // The text to plot in place of `line`. False, with the reason in `error`, when the object gave
  // no answer (it is gone, or silent past its timeout).
  virtual bool Step(std::string_view line, std::string& out, std::string& error) = 0;
  // Told once when the program shuts down.
  virtual void Close() {}
};

// A program that rewrites a line at a time as an object (see LineProcess). Its first answer may
// take up to kStartUpMs: an interpreter that is still starting (loading its libraries on a busy
// machine) is not silent; every later line gets the object's own timeout.
class ProcessPreProcessorObject : public PreProcessorObject {
public:
  static constexpr int kStartUpMs = 60000;
  explicit ProcessPreProcessorObject(int timeoutMs) : m_timeoutMs(timeoutMs) {}
  bool Start(const std::string& program, const std::vector<std::string>& args, std::string& error) {
    return m_process.Start(program, args, error);
  }
  bool Step(std::string_view line, std::string& out, std::string& error) override;
  void Close() override { m_process.Stop(); }

private:
  LineProcess m_process;
  int m_timeoutMs;
  bool m_answered = false;
};

// Where the outside objects come from. The desktop program connects objects over D-Bus; this
// base has none. Both run the external script host as a process.
class PreProcessorObjects {
public:
  virtual ~PreProcessorObjects() = default;
  // The object named `name` ("CustomScript" of type ActiveX); null with the reason in `error`.
  virtual std::unique_ptr<PreProcessorObject> ConnectObject(const std::string& name, std::string& error);
  // The external script host running the script file `path`; null with the reason in `error`.
  std::unique_ptr<PreProcessorObject> StartHost(const std::string& path, std::string& error);

  std::string scriptHost;  // the external script host's program ("" when none is set)
  int timeoutMs = 5000;    // how long an object may take over one line
};

// The pre-processor the machine file names. A script (type "Script") is loaded into the script
// window; each plotted line is put in the script's accumulator "&", the script is reset and run,
// and it plots what it makes of the line with PLOT. An object (type "ActiveX", or a ".vbs" script
// run by the external script host) gives back the text to plot for each line.
class PreProcessor final : public LinePreProcessor {
public:
  static constexpr long long kStatementsPerLine = 1'000'000;

  PreProcessor(ScriptEngine& engine, PreProcessorObjects& objects);
  ~PreProcessor() override;
  PreProcessor(const PreProcessor&) = delete;
  PreProcessor& operator=(const PreProcessor&) = delete;

  // Sets it up from "CustomScript" and "CustomType"; an empty name switches it off. False, with
  // the reason shown, when the name was given but could not be loaded.
  bool Setup(const std::string& name, int type);
  // The object is told the program is closing ("closedll") and released; a script is let go.
  void Shutdown();

  bool loaded() const { return m_object != nullptr || (m_kind == Kind::Script && m_scriptLoaded); }
  // An object is connected to the plot.
  bool objectConnected() const { return m_object != nullptr; }
  // A line could not be pre-processed since the last Setup (the plot was stopped for it).
  bool failed() const { return m_failed; }
  const std::string& name() const { return m_name; }
  int type() const { return m_type; }

  Kind kind() const override { return m_kind; }
  std::string Step(Context& ctx, std::string_view line) override;
  void RunLine(Context& ctx, std::string_view line) override;
  void Reload(Context& ctx) override;

private:
  bool loadScript();
  void fail(std::string_view message);

  ScriptEngine& m_engine;
  PreProcessorObjects& m_objects;
  Kind m_kind = Kind::None;
  std::string m_name;  // as the machine file names it
  std::string m_path;  // the script file
  int m_type = 0;
  bool m_scriptLoaded = false;
  bool m_failed = false;
  std::unique_ptr<PreProcessorObject> m_object;
  std::int64_t m_stamp = 0;  // the script file's modification time when it was loaded
  std::string m_error;
};

}  // namespace varnek
