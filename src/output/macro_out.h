#pragma once

#include <memory>
#include <string>

#include "engine/engine_events.h"
#include "output/statement_text.h"

namespace varnek {

class LineFile;
class LineSink;

// "Output Type" of the plotted-moves file: the end point of each move, or the end minus the start.
enum class MacroOutType { Absolute, Incremental };

// The filter of the Macro Out file dialog for the NC extension `ext` (without the dot), and the
// file name the dialog offers.
std::string MacroOutFileFilter(const std::string& ext);
std::string MacroOutDefaultName(const std::string& ext);

// Writes one NC block per executed move: "G00X.." for rapids, "G01X.. F.." for feed moves,
// "G02"/"G03" with the centre as I, J, K from the start (lathe: I radial, K axial) for arcs.
// Mill and EDM write X, Y and Z; a lathe writes X (as a diameter in diameter mode) and Z.
// Numbers are in the plain number form. When the sink fails, the plot stops and nothing more is
// written.
class MacroOutWriter : public EngineListener {
public:
  MacroOutWriter(LineSink& sink, MacroOutType type) : m_sink(sink), m_type(type) {}
  bool failed() const { return m_failed; }

  void Straight(Context& ctx, int channel, const PathSegment& move) override;
  void Arc(Context& ctx, int channel, const PathSegment& move) override;

private:
  void block(Context& ctx, int code, const PathSegment& move, bool arc);
  void coordinates(const Context& ctx, const Point3& start, const Point3& end);

  LineSink& m_sink;
  MacroOutType m_type;
  StatementText m_text;
  bool m_failed = false;
};

// The Macro Out command once its file and type are chosen: the file is created, the plot reset
// and the selected lines (a selection of more than one line) or the whole program plotted with
// every move written to it. A file that cannot be created or written is told with `Inform` and
// keeps its old contents. True when the file was written.
bool RunMacroOut(Context& ctx, const std::string& path, MacroOutType type);
bool RunMacroOut(Context& ctx, LineFile& file, MacroOutType type);
// The message for a Macro Out file that could not be created or written.
std::string MacroOutFileErrorText(const std::string& path, const std::string& reason);

// The "macout.nc" switch: while on, every following plot writes its moves to "macout.nc" in the
// working folder. Toggle shows "Saving Output to MACOUT.NC" when it switches on and "Closing
// MACOUT.NC" when it switches off (and the file is closed). A file that cannot be created leaves
// the switch off with the reason; one that fails while plots run stops that plot and switches off.
class MacroOutSwitch {
public:
  MacroOutSwitch();
  ~MacroOutSwitch();
  MacroOutSwitch(const MacroOutSwitch&) = delete;
  MacroOutSwitch& operator=(const MacroOutSwitch&) = delete;

  // Returns whether the switch is on afterwards.
  bool Toggle(Context& ctx, const std::string& folder, MacroOutType type);
  // Off without a message (the program ends); the file is closed as it is.
  void Close(Context& ctx);
  bool on() const;

private:
  struct Open;
  std::unique_ptr<Open> m_open;
};

}  // namespace varnek
