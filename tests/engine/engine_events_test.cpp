#include "engine/engine_events.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

#include "engine_test_support.h"

namespace varnek {
namespace {

std::string num(double v) {
  char buf[32];
  std::snprintf(buf, sizeof buf, "%g", v);
  return buf;
}

// Writes down every event it hears, one short line each.
class RecordingListener : public EngineListener {
public:
  std::vector<std::string> seen;

  void BlockStart(Context&, int, std::string_view block) override {
    seen.push_back("start " + std::string(block));
  }
  void BlockEnd(Context&, int, std::string_view) override { seen.push_back("end"); }
  void Straight(Context&, int, const PathSegment& m) override {
    seen.push_back("straight to " + num(m.end.h) + " feed " + num(m.feed));
  }
  void Arc(Context&, int, const PathSegment& m) override {
    seen.push_back("arc radius " + num(m.radius) + " feed " + num(m.feed));
  }
  void Dwell(Context&, int, double seconds) override { seen.push_back("dwell " + num(seconds)); }
  void ToolChange(Context&, int, double tool) override { seen.push_back("tool " + num(tool)); }
  void FeedChange(Context&, int, double feed) override { seen.push_back("feed " + num(feed)); }
  void SpindleChange(Context&, int, double speed) override { seen.push_back("spindle " + num(speed)); }
  void CoolantChange(Context&, int, bool on) override { seen.push_back(on ? "coolant on" : "coolant off"); }
  void ProgramEnd(Context&, int) override { seen.push_back("program end"); }
  void Message(Context&, int, std::string_view text) override {
    seen.push_back("message " + std::string(text));
  }
};

TEST(EngineEvents, ASmallProgramAnnouncesItsSequence) {
  EngineSetup e;
  RecordingListener recording;
  const ListenerHandle listening = e.ctx.engine.events.Listen(recording);
  e.Run({"G1 X10. F5.", "G2 X20. R5.", "G4 P500", "T2 M6", "S800 M8", "M30"});
  const std::vector<std::string> expected = {
      "start G1 X10. F5.",
      "feed 5",
      "straight to 10 feed 5",
      "end",
      "start G2 X20. R5.",
      "arc radius 5 feed 5",
      "end",
      "start G4 P500",
      "dwell 0.5",  // a dwell block makes no move, and ends like every block
      "end",
      "start T2 M6",
      "tool 2",
      "end",
      "start S800 M8",
      "coolant on",
      "spindle 800",
      "end",
      "start M30",
      "program end",
      "end",
  };
  EXPECT_EQ(recording.seen, expected);
}

// Blocks that end early (a dwell, an empty block once its comment is gone, a G92 shift, an M99
// with nothing to return to) are announced as ended too: every start has its end before the next.
TEST(EngineEvents, EveryBlockThatStartsEnds) {
  EngineSetup e;
  RecordingListener recording;
  const ListenerHandle listening = e.ctx.engine.events.Listen(recording);
  e.Run({"G4 X1.", "(only a comment) ", "G92 X0 Y0", "G1 X1. F5.", "G4 P10", "M99", "M30"});
  int open = 0, starts = 0;
  for (const std::string& event : recording.seen) {
    if (event.rfind("start ", 0) == 0) {
      EXPECT_EQ(open, 0) << event;
      ++open;
      ++starts;
    } else if (event == "end") {
      EXPECT_EQ(open, 1);
      --open;
    }
  }
  EXPECT_EQ(open, 0);
  EXPECT_GE(starts, 6);
}

// Counts the straight moves it hears; on the first one it takes out the listeners it was given
// (itself among them, or others before or after it).
class RemovingListener : public EngineListener {
public:
  int straights = 0;
  std::vector<ListenerHandle*> removeOnFirst;
  void Straight(Context&, int, const PathSegment&) override {
    if (++straights == 1)
      for (ListenerHandle* h : removeOnFirst) h->Reset();
  }
};

TEST(EngineEvents, ListenersMayBeRemovedAtAnyPositionDuringAPlot) {
  EngineSetup e;
  EngineEvents& events = e.ctx.engine.events;
  const size_t before = events.size();  // the kept tool path listens from the start
  RemovingListener a, self, remover, d, last;
  ListenerHandle ha = events.Listen(a);
  ListenerHandle hself = events.Listen(self);
  ListenerHandle hremover = events.Listen(remover);
  ListenerHandle hd = events.Listen(d);
  ListenerHandle hlast = events.Listen(last);
  self.removeOnFirst = {&hself};
  remover.removeOnFirst = {&ha, &hd};  // one that already heard the move, one that has not yet
  e.Run({"G1 X1. F5.", "X2.", "X3."});

  EXPECT_EQ(a.straights, 1);
  EXPECT_EQ(self.straights, 1);
  EXPECT_EQ(remover.straights, 3);
  EXPECT_EQ(d.straights, 0);  // removed before its turn came
  EXPECT_EQ(last.straights, 3);
  EXPECT_EQ(e.count(), 3u);  // the tool path heard every move
  EXPECT_EQ(events.size(), before + 2);
  EXPECT_FALSE(hself.active());
  hremover.Reset();
  hlast.Reset();
  EXPECT_EQ(events.size(), before);
}

// Registers another listener when it hears its first block start.
class RegisteringListener : public EngineListener {
public:
  explicit RegisteringListener(EngineEvents& events, EngineListener& other)
      : m_events(events), m_other(other) {}
  ListenerHandle added;
  void BlockStart(Context&, int, std::string_view) override {
    if (!added.active()) added = m_events.Listen(m_other);
  }

private:
  EngineEvents& m_events;
  EngineListener& m_other;
};

TEST(EngineEvents, AListenerAddedDuringAnEventHearsTheNextOne) {
  EngineSetup e;
  RecordingListener recording;
  RegisteringListener registering(e.ctx.engine.events, recording);
  const ListenerHandle listening = e.ctx.engine.events.Listen(registering);
  e.Run({"G1 X1. F5."});
  const std::vector<std::string> expected = {"feed 5", "straight to 1 feed 5", "end"};
  EXPECT_EQ(recording.seen, expected);
}

TEST(EngineEvents, MovingAHandleMovesTheRegistration) {
  EngineEvents events;
  RecordingListener recording;
  ListenerHandle first = events.Listen(recording);
  ListenerHandle second = std::move(first);
  EXPECT_FALSE(first.active());
  EXPECT_EQ(events.size(), 1u);
  first.Reset();  // an empty handle removes nothing
  EXPECT_EQ(events.size(), 1u);
  second = ListenerHandle{};
  EXPECT_EQ(events.size(), 0u);
}

TEST(EngineEvents, WarningsAreAnnouncedAlsoWhenNobodyIsAsked) {
  EngineSetup e;
  RecordingListener recording;
  const ListenerHandle listening = e.ctx.engine.events.Listen(recording);
  e.ctx.format.use[kOptCheckSyntax] = true;
  e.ctx.format.useSyntax[kWarnNoG40] = true;
  e.ctx.flags.warningsSuppressed = true;
  e.Run({"G41 D1", "G41 D1"});
  const std::vector<std::string> expected = {"start G41 D1", "end", "start G41 D1",
                                             "message G41 Again Without G40\r\nG41 D1", "end"};
  EXPECT_EQ(recording.seen, expected);
}

TEST(EngineEvents, MutedEventsReachNobody) {
  EngineSetup e;
  RecordingListener recording;
  const ListenerHandle listening = e.ctx.engine.events.Listen(recording);
  e.ctx.engine.events.SetMuted(true);
  e.Run({"G1 X1. F5."});
  e.ctx.engine.events.SetMuted(false);
  EXPECT_TRUE(recording.seen.empty());
  EXPECT_EQ(e.count(), 0u);
}

}  // namespace
}  // namespace varnek
