#pragma once

#include <array>

#include "base/canvas.h"
#include "engine/cad_link.h"
#include "engine/code_flags.h"
#include "engine/compensation_state.h"
#include "engine/engine_events.h"
#include "engine/engine_strategies.h"
#include "engine/path_segment.h"
#include "engine/plot_colours.h"
#include "engine/tool_path.h"
#include "engine/tool_record.h"
#include "engine/view_port.h"

namespace varnek {

class AutomationClient;
class Context;

inline constexpr int kGCodeCount = 286;  // G0..G285
inline constexpr int kMCodeCount = 376;  // M0..M375
inline constexpr double kNoR = -9999.0;  // R value meaning "no R given"

// What one channel's blocks have built up: the G and M tables and every word value.
// Lathe X values are radii (halved on reading in diameter mode).
struct MachineState {
  CodeFlags<kGCodeCount> g;
  CodeFlags<kMCodeCount> m;

  int motionG = 0;      // last motion-type G of a block (0 1 2 3 52 66 100 130)
  double mValue = 0.0;  // value of the last M word read
  double prevX = 0.0, prevY = 0.0, prevZ = 0.0;
  double x = 0.0, y = 0.0, z = 0.0;
  double prevA = 0.0, prevB = 0.0, prevC = 0.0;
  double shownA = 0.0, shownB = 0.0, shownC = 0.0;
  double a = 0.0, b = 0.0, c = 0.0;
  double i = 0.0, j = 0.0, k = 0.0;  // reset at the start of every block
  double f = 0.0;
  double arcRadius = 0.0;
  double programNumber = 0.0;
  double d = 0.0;
  double s = 0.0;
  double l = 0.0;  // reset at the start of every block
  double u = 0.0, w = 0.0;
  double e = 0.0;
  double p = 0.0, q = 0.0;
  double r = kNoR;
  double prevT = 0.0, t = 0.0;
  double polarAngle = 0.0;   // previous polar angle (G16)
  double polarRadius = 0.0;  // last polar radius (G16)
  // Last end point (h, v) of the programmed path, for compensation and the next block.
  double lastEndH = 0.0, lastEndV = 0.0;
};

// An axis rotation: the angle (with the reverse rule applied) and the centre in the two other
// coordinates (Z: h, v; Y: h, d; X: v, d).
struct AxisRotation {
  double angle = 0.0;
  double centre1 = 0.0;
  double centre2 = 0.0;
};

// Parameters of the drilling cycle G200 and its pending call.
struct G200Cycle {
  double surface = 0.0;       // Q203
  double safety = 0.0;        // Q203 + Q200
  double depth = 0.0;         // Q203 + Q201
  double feed = 0.0;          // Q206
  double peck = 0.0;          // Q202
  double secondSafety = 0.0;  // Q204, an absolute level
  double q210 = 0.0;
  bool pending = false;
};

// The modal machine state both channels share during one plot: what the blocks have set up
// (reference, offsets and shifts, rotations, cycles, spindle and coolant, pending repeats).
struct ModalPlotState {
  std::array<double, 3> reference{100.0, 100.0, 100.0};  // X, Y, Z (HomeXYZ; G50 may replace it)
  bool spindleOn = false;
  bool coolantOn = false;
  bool cycleActive = false;
  bool rapidLeg = false;  // a lathe cycle or G200 is making a rapid leg (a move with no feed)
  int workOffset = 54;    // active work offset, 54..59
  std::array<std::array<double, 3>, 6> workOffsets{};  // G54..G59: X, Y, Z
  std::array<double, 3> programOffset{};               // "TOF " X, Y, Z
  std::array<double, 3> programOffsetIJK{};            // "TOF " I, J, K
  std::array<double, 3> g92Shift{};
  std::array<double, 3> g52Shift{};
  std::array<AxisRotation, 3> rotations{};  // about X, Y, Z
  double polarCentreX = 0.0, polarCentreY = 0.0;
  int repeatCount = 0;  // pending repeat count from an L word
  bool perRevFeed = true;
  bool rotaryPending = false;
  bool rotaryReverse = false;
  int lastRotaryWord = 0;  // 1 A, 2 B, 3 C
  G200Cycle g200;
  std::array<Point3, 2> toolOffset{};  // position offsets of each channel's tool (crash check)
  double probeValue = 0.0;             // "TPR" value for the CAD link
  int swapAxis1 = -1, swapAxis2 = -1;  // display axes exchanged by "TSW " (0 h, 1 v, 2 d); -1 none
};

// The colours and style the path is drawn in: the current ones (tool changes and the kind of
// each move set them) and the colours of rapids, feeds and high feeds.
struct PlotColours {
  PlotRgb currentColour = kFeedColour;
  int currentStyle = kStyleFeed;
  PlotRgb rapidColour = kRapidColour;
  PlotRgb feedColour = kFeedColour;
  PlotRgb highFeedColour = kHighFeedColour;
};

// Output switches, set by the parts around the engine for a run.
struct OutputSwitches {
  bool timeCalculation = false;
  bool aptOutput = false;
  bool keepToolPath = false;  // the automation interface's keep-path property
  bool unattended = false;
};

// Radius compensation: each channel's tool and tool radius offset, the Comp NC mode with its side
// (41 or 42) and offset amount, and the state kept between moves.
struct CompensationSettings {
  std::array<ToolRecord, 2> tools{};
  std::array<double, 2> toolRadiusOffset{};
  bool compNcMode = false;
  int compNcSide = 41;
  double compNcOffset = 0.0;
  CompensationState comp;
};

// The engine's state shared by both channels for one plot, made of its parts; a function that
// needs only some of them takes those parts. What the view shows (its view number, solid display)
// is the view's own: the engine reads it through Engine::display.
struct SharedPlotState : ModalPlotState, PlotColours, OutputSwitches, CompensationSettings {};

// Everything the engine keeps, the listeners it announces to and the strategies it hands over
// to. Owned by the Context.
struct Engine {
  Engine() : m_keptPath(toolPath), m_keptPathHandle(events.Listen(m_keptPath)) {}
  Engine(const Engine&) = delete;
  Engine& operator=(const Engine&) = delete;

  std::array<MachineState, 2> machines{};
  SharedPlotState shared;
  ToolPath toolPath;
  CadLink cadLink;
  EngineEvents events;
  EngineStrategies strategies;
  // Ports of the view: its display settings (never null: the Context points it at its own until a
  // view is attached) and the pixels of the part it shows (crash check; null without a view).
  const DisplaySettings* display = nullptr;
  const ModelPixels* pixels = nullptr;

  // The channel the compensation look-ahead reads its blocks on: its own scratch machine state,
  // so reading ahead never touches either turret's.
  static constexpr int kLookAheadChannel = 3;
  MachineState lookAhead{};

  // Channel 1 or 2, or the look-ahead's scratch state (anything else is channel 1).
  MachineState& Machine(int channel) {
    return channel == 2 ? machines[1] : channel == kLookAheadChannel ? lookAhead : machines[0];
  }
  const MachineState& Machine(int channel) const {
    return channel == 2 ? machines[1] : channel == kLookAheadChannel ? lookAhead : machines[0];
  }

private:
  // The kept tool path is the first listener: it records every drawn piece and mark.
  ToolPathRecorder m_keptPath;
  ListenerHandle m_keptPathHandle;
};

// Start of a plot from the top: positions at the reference position, offsets, rotary values,
// spindle, coolant, work offsets, colours and compensation back to their start.
void ResetMachineState(Context& ctx, int channel);

}  // namespace varnek
