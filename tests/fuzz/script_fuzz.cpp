// The script language on arbitrary scripts against a small program: statements, references,
// bracket expressions, flow and the command set, with a statement limit so an endless script
// ends. Statements naming a file with a folder are dropped, so a run only touches the scratch
// folder the relative names resolve to.
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>

#include "base/headless_ui.h"
#include "base/memory_text_buffer.h"
#include "engine/context.h"
#include "script/script_engine.h"

namespace {

bool touchesFolders(std::string_view line) {
  return line.find('/') != std::string_view::npos || line.find('\\') != std::string_view::npos ||
         line.find('~') != std::string_view::npos || line.find("..") != std::string_view::npos;
}

const std::string& scratchFolder() {
  static const std::string folder = [] {
    const auto path =
        std::filesystem::temp_directory_path() / ("varnek_script_fuzz_" + std::to_string(::getpid()));
    std::filesystem::create_directories(path);
    return path.string() + "/";
  }();
  return folder;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size < 2) return 0;
  const std::string_view text(reinterpret_cast<const char*>(data) + 2, size - 2);
  std::string script;
  size_t from = 0;
  while (from <= text.size()) {
    size_t end = text.find('\n', from);
    if (end == std::string_view::npos) end = text.size();
    const std::string_view line = text.substr(from, end - from);
    if (!touchesFolders(line)) {
      script.append(line);
      script += '\n';
    }
    from = end + 1;
  }
  varnek::HeadlessUi ui(data[0] & 1 ? varnek::WarningAnswer::Ok : varnek::WarningAnswer::Cancel);
  varnek::Context ctx(ui);
  varnek::MemoryTextBuffer program("N10 G0 X0 Y0 (start)\nN20 G1 X1.5 F100\nN30 Y[2*3]\n\nN50 M30\n");
  varnek::MemoryTextBuffer editor(script);
  ctx.editors.SetSlot(1, &program);
  ctx.editors.SetSlot(varnek::ScriptEngine::kScriptSlot, &editor);
  program.SetCaret(1 + data[1] % 5, 0);
  varnek::ScriptPort port;
  varnek::ScriptEngine engine(ctx, port);
  engine.SetScriptFolder(scratchFolder());
  engine.Reset();
  // Step by step, so a script whose text doubles with every statement ends at a size cap.
  for (int i = 0; i < 2000 && engine.pointer() <= editor.LineCount(); ++i) {
    engine.Step();
    if (ctx.flags.abort || engine.exited()) break;
    size_t bytes = program.Text().size();
    for (int k = 0; k <= varnek::ScriptEngine::kRegisters; ++k) bytes += engine.Register(k).size();
    if (bytes > (1u << 16)) break;
  }
  engine.CloseOutput();
  return 0;
}
