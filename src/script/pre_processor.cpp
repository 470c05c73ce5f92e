/*
 * Connects the line pre-processor, which is one of three kinds: an outside object (always refused
 * in this build), a script-host program run as a LineProcess, or a script run in the ScriptEngine.
 * Setup chooses the kind from the name and type, and Shutdown clears all state back to none. Step
 * passes each line to the object, RunLine runs the script with the line in register 0, and Reload
 * loads the script again after its file changes. Every failure sets the abort flag and informs the
 * user, and m_error keeps the message for later steps.
 */
#include "script/pre_processor.h"

#include <algorithm>
#include <filesystem>
#include <system_error>

#include "engine/context.h"
#include "files/text_file.h"
#include "format/machine_values.h"
#include "script/script_engine.h"

namespace varnek {

namespace {

std::int64_t modificationTime(const std::string& path) {
  std::error_code ec;
  const auto t = std::filesystem::last_write_time(path, ec);
  // An unreadable or missing file gives 0.
  return ec ? 0 : static_cast<std::int64_t>(t.time_since_epoch().count());
}

std::string trimmedCopy(std::string_view s) {
  const size_t first = s.find_first_not_of(" \t\r\n");
  if (first == std::string_view::npos) return std::string();
  const size_t last = s.find_last_not_of(" \t\r\n");
  // A string of only whitespace gives an empty string.
  return std::string(s.substr(first, last - first + 1));
}

}  // namespace

bool ProcessPreProcessorObject::Step(std::string_view line, std::string& out, std::string& error) {
  // Until the first answer, the timeout is at least kStartUpMs, which gives the host time to
  // start.
  const int timeoutMs = m_answered ? m_timeoutMs : std::max(m_timeoutMs, kStartUpMs);
  switch (m_process.Exchange(line, out, timeoutMs)) {
    case LineProcess::Result::Ok:
      m_answered = true;
      return true;
    case LineProcess::Result::Ended:
      error = kPreProcessorEnded;
      break;
    case LineProcess::Result::Silent:
      error = kPreProcessorSilent;
      break;
  }
  // The process is stopped after any failure, so later exchanges return Ended at once.
  m_process.Stop();
  return false;
}

std::unique_ptr<PreProcessorObject> PreProcessorObjects::ConnectObject(const std::string&,
                                                                       std::string& error) {
  error = "outside objects need the desktop program";
  return nullptr;
}

std::unique_ptr<PreProcessorObject> PreProcessorObjects::StartHost(const std::string& path,
                                                                   std::string& error) {
  if (scriptHost.empty()) {
    error = kNoScriptHost;
    return nullptr;
  }
  if (!FileExists(path)) {
    error = std::string(kCantFindScript) + path;
    return nullptr;
  }
  auto object = std::make_unique<ProcessPreProcessorObject>(timeoutMs);
  // The script's path is the host's only argument; on failure the object is discarded and error
  // holds the reason.
  if (!object->Start(scriptHost, {path}, error)) return nullptr;
  return object;
}

PreProcessor::PreProcessor(ScriptEngine& engine, PreProcessorObjects& objects)
    : m_engine(engine), m_objects(objects) {}

PreProcessor::~PreProcessor() {
  Shutdown();
}

bool PreProcessor::Setup(const std::string& nameIn, int type) {
  Shutdown();
  m_name = trimmedCopy(nameIn);
  // An empty name means no pre-processor, which counts as success, with the kind left at none by
  // Shutdown.
  if (m_name.empty()) return true;
  // A host-script name overrides the type that is passed in.
  m_type = IsVbScriptName(m_name) ? kPreProcessorHostScript : type;
  std::string error;
  switch (m_type) {
    case kPreProcessorObject:
      m_kind = Kind::Object;
      m_object = m_objects.ConnectObject(m_name, error);
      break;
    case kPreProcessorHostScript:
      m_kind = Kind::Object;
      m_object = m_objects.StartHost(m_engine.InScriptFolder(m_name), error);
      break;
    default:
      m_kind = Kind::Script;
      m_path = m_engine.InScriptFolder(m_name);
      if (!loadScript()) error = m_error;
      break;
  }
  if (loaded()) return true;
  // The message joins the name with the reason when there is one, and is kept in m_error.
  m_error = std::string(kPreProcessorNotLoaded) + m_name + (error.empty() ? "" : " (" + error + ")");
  m_engine.ctx().ui.Inform(m_error);
  return false;
}

void PreProcessor::Shutdown() {
  if (m_object) {
    m_object->Close();
    m_object.reset();
  }
  m_kind = Kind::None;
  m_name.clear();
  m_path.clear();
  m_type = 0;
  m_scriptLoaded = false;
  m_failed = false;
  m_stamp = 0;
  m_error.clear();
}

bool PreProcessor::loadScript() {
  m_scriptLoaded = m_engine.LoadScript(m_path);
  m_stamp = modificationTime(m_path);
  if (!m_scriptLoaded) m_error = std::string(kCantFindScript) + m_path;
  return m_scriptLoaded;
}

void PreProcessor::fail(std::string_view message) {
  Context& ctx = m_engine.ctx();
  m_failed = true;
  ctx.flags.abort = true;
  ctx.ui.Inform(message);
}

std::string PreProcessor::Step(Context&, std::string_view line) {
  std::string out, error;
  if (!m_object) {
    // Reached for the script kind, after a failed setup, or after the object was dropped; the
    // stored error is preferred.
    fail(m_error.empty() ? std::string(kPreProcessorNotLoaded) + m_name : m_error);
    return out;
  }
  if (m_object->Step(line, out, error)) return out;
  // An object that died or fell silent is let go without a word (it would not answer that either):
  // the plots after this one stop at once instead of waiting for it again, until the
  // pre-processor is set up anew.
  m_object.reset();
  m_error = std::string(kPreProcessorNotLoaded) + m_name + " (" + error + ")";
  fail(error);
  return std::string();
}

void PreProcessor::RunLine(Context&, std::string_view line) {
  // The script window may have been given another script since: this one is handed to it again.
  if ((!m_scriptLoaded || m_engine.scriptFile() != m_path) && !loadScript()) {
    fail(m_error);
    return;
  }
  // Each line starts from a reset engine with the input line in register 0.
  m_engine.Reset();
  m_engine.SetRegister(0, std::string(line));
  const long long done = m_engine.Run(kStatementsPerLine);
  // Hitting the per-line statement limit counts as a runaway script, and the count is reported.
  if (m_engine.stoppedAtLimit())
    fail(std::string(kPreProcessorScriptRunaway) + std::to_string(done) + " Statements");
}

void PreProcessor::Reload(Context&) {
  // Only a script whose timestamp changed is loaded again; a failed load leaves m_scriptLoaded
  // false, so the next RunLine tries once more and fails.
  if (m_kind == Kind::Script && modificationTime(m_path) != m_stamp) loadScript();
}

}  // namespace varnek
