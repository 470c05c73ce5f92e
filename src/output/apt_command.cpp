/*
 * Runs the APT Output command. It opens a LineFile with the format's line-break style and attaches
 * an AptWriter as an engine listener. The shared aptOutput flag stays on around the header, the
 * plot and FINI. The file is then committed or discarded, and either outcome is reported through
 * Inform.
 */
#include "output/apt_command.h"

#include "engine/context.h"
#include "files/text_file.h"
#include "output/apt_writer.h"
#include "output/line_file.h"
#include "output/output_plot.h"

namespace varnek {

std::string AptFileErrorText(const std::string& path, const std::string& reason) {
  return "Can't write APT Output File " + path + "\r\n" + reason;
}

bool RunAptOutput(Context& ctx, const std::string& path) {
  LineFile file;
  if (!file.Open(path, LineBreakText(LineBreakStyleFrom(ctx.format.fileSaveStyle)))) {
    ctx.ui.Inform(AptFileErrorText(path, file.error()));
    return false;
  }
  return RunAptOutput(ctx, file);
}

bool RunAptOutput(Context& ctx, LineFile& file) {
  AptWriter writer(file);
  ListenerHandle listening = ctx.engine.events.Listen(writer);
  SharedPlotState& shared = ctx.engine.shared;
  shared.aptOutput = true;
  writer.WriteHeader(ctx);

  // A failed header write has already cleared aptOutput and set abort, so the plot is skipped.
  if (!writer.failed()) PlotSelectionOrProgram(ctx);

  writer.WriteFini(ctx);
  shared.aptOutput = false;
  listening.Reset();
  // Commit is tried only when the writer did not fail; Discard then drops the temporary, so an
  // existing target keeps its old contents.
  if (writer.failed() || !file.Commit()) {
    file.Discard();
    ctx.ui.Inform(AptFileErrorText(file.path(), file.error()));
    return false;
  }
  ctx.ui.Inform("Closed APT Output File");
  return true;
}

}  // namespace varnek
