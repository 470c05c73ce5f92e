/*
 * Owns the plot's line pre-processor and the D-Bus object set it uses, creating the PreProcessor
 * on the first Setup with a non-empty name. Setup detaches the current pre-processor from the plot
 * before reconfiguring it. It re-attaches it only when the resulting kind is not None. The
 * destructor also detaches it, because the plot holds a plain pointer into m_pre.
 */
#include "app/pre_processor_host.h"

#include "app/macro_toolbox.h"
#include "app/main_window.h"
#include "app/script_window.h"
#include "automation/pre_processor_object.h"
#include "engine/context.h"
#include "script/pre_processor.h"

namespace varnek {

PreProcessorHost::PreProcessorHost(TVnForm1& window, ScriptCommands& scripts)
    : QObject(&window),
      m_window(window),
      m_scripts(scripts),
      m_objects(std::make_unique<DBusPreProcessorObjects>()) {
  setObjectName(QStringLiteral("preProcessor"));
  // The window calls Setup whenever a machine file or the configuration names a pre-processor.
  window.SetPreProcessorHandler([this](const std::string& name, int type) { Setup(name, type); });
}

PreProcessorHost::~PreProcessorHost() {
  m_window.context().plot.SetPreProcessor(nullptr);
}

void PreProcessorHost::Setup(const std::string& name, int type) {
  Context& ctx = m_window.context();
  if (!m_pre) {
    if (name.empty()) return;  // nothing to switch off; the script window is not made for it
    m_pre = std::make_unique<PreProcessor>(m_scripts.Window()->engine(), *m_objects);
  }
  // The script host's interpreter is taken again on each Setup rather than once.
  m_objects->scriptHost = m_scripts.host().Interpreter();
  ctx.plot.SetPreProcessor(nullptr);
  m_pre->Setup(name, type);
  if (m_pre->kind() != LinePreProcessor::Kind::None) ctx.plot.SetPreProcessor(m_pre.get());
}

bool PreProcessorHost::loaded() const {
  return m_pre && m_pre->loaded();
}

bool PreProcessorHost::Release() {
  if (!m_pre) return false;
  // The connection state is read before Shutdown and the plot detach, so it reflects the moment
  // the close was asked for.
  const bool connected = m_pre->objectConnected();
  m_window.context().plot.SetPreProcessor(nullptr);
  m_pre->Shutdown();
  return connected;
}

}  // namespace varnek
