// Telling the companion plug-ins about CAM picks: which object the notify id creates, what it is
// told, and the events the CAM commands raise.
#include "cam/plugin_notify.h"

#include <gmock/gmock.h>

#include <memory>
#include <string>
#include <vector>

#include "cam_test_support.h"

namespace varnek {
namespace {

// One call that reached a created object: its program id, member and arguments.
struct Told {
  std::string progId;
  std::string member;
  std::vector<AutomationArg> args;
};

// Records each call it gets: the program id it was made for, the member and the arguments go into
// the shared log, and the call always answers success, so a test reads what the notifier sent from
// that log.
class TellingObject : public AutomationClient {
public:
  TellingObject(std::string progId, std::vector<Told>& log) : m_progId(std::move(progId)), m_log(log) {}
  AutomationResult Call(std::string_view member, const std::vector<AutomationArg>& args) override {
    m_log.push_back({m_progId, std::string(member), args});
    return {true, 0.0, {}};
  }

private:
  std::string m_progId;
  // This refers to the bench's told vector, so an object must not outlive the NotifierBench whose
  // factory made it.
  std::vector<Told>& m_log;
};

// A notifier whose factory creates recording objects (or none, when `creatable` is false) and
// notes every program id asked for and every end of the command.
struct NotifierBench {
  std::vector<std::string> created;
  std::vector<Told> told;
  int commandsEnded = 0;
  bool creatable = true;
  // The id is recorded before the creatable check, so created counts every attempt, including
  // those that yield no object.
  PluginNotifier notifier{[this](std::string_view progId) -> std::unique_ptr<AutomationClient> {
    created.emplace_back(progId);
    if (!creatable) return nullptr;
    return std::make_unique<TellingObject>(std::string(progId), told);
  }};
  NotifierBench() {
    // Counts each request to end the command; PickEventSetup replaces this with one that also
    // escapes the CAM command.
    notifier.SetEndCommand([this] { ++commandsEnded; });
  }
};

// Checks that the argument holds an array; on a wrong kind the failure is recorded and the test
// goes on with whatever numbers it holds.
std::vector<double> numbersOf(const AutomationArg& a) {
  EXPECT_EQ(a.kind, AutomationArg::Kind::Numbers);
  return a.numbers;
}

TEST(PluginNotifier, TheNotifyIdChoosesTheCompanion) {
  struct Case {
    int id;
    const char* object;  // nullptr: nobody is told
  };
  // Only ids 3 and 4 lead to a created object; the others, including 0, create and tell nothing
  // and leave the id as it was set.
  for (const Case& c : {Case{0, nullptr}, Case{1, nullptr}, Case{3, "vnrough.vnroughx"},
                        Case{4, "vnrotate.vnrotatex"}, Case{5, nullptr}, Case{7, nullptr}}) {
    for (CamPickEvent event :
         {CamPickEvent::ContourFinished, CamPickEvent::EndElementChosen, CamPickEvent::ArcPicked}) {
      NotifierBench b;
      b.notifier.SetNotifyId(c.id);
      // Notify returns true exactly when an object was told.
      EXPECT_EQ(b.notifier.Notify(event), c.object != nullptr) << c.id;
      if (c.object == nullptr) {
        EXPECT_TRUE(b.created.empty()) << c.id;
        EXPECT_EQ(b.notifier.notifyId(), c.id);
        continue;
      }
      ASSERT_EQ(b.told.size(), 1u) << c.id;
      EXPECT_EQ(b.told[0].progId, c.object);
      EXPECT_EQ(b.told[0].member, "notify");
      ASSERT_FALSE(b.told[0].args.empty());
      EXPECT_EQ(b.told[0].args[0].kind, AutomationArg::Kind::Number);
      // The first argument is the event's value as a double.
      EXPECT_EQ(b.told[0].args[0].number, static_cast<double>(event));
    }
  }
}

TEST(PluginNotifier, RoughingModeTellsTheEventAloneAndStays) {
  NotifierBench b;
  b.notifier.SetNotifyId(kNotifyRoughing);
  ASSERT_TRUE(b.notifier.Notify(CamPickEvent::ContourFinished));
  ASSERT_TRUE(b.notifier.Notify(CamPickEvent::EndElementChosen));
  ASSERT_EQ(b.told.size(), 2u);
  EXPECT_EQ(b.told[0].args.size(), 1u);
  // EndElementChosen arrives as 2.
  EXPECT_EQ(b.told[1].args[0].number, 2.0);
  EXPECT_EQ(b.notifier.notifyId(), kNotifyRoughing);
  // Roughing keeps its id after telling and never asks to end the command.
  EXPECT_EQ(b.commandsEnded, 0);
}

TEST(PluginNotifier, RotateModeEndsTheCommandOnceAndSendsTheArcArray) {
  NotifierBench b;
  CadElement arc;
  arc.type = ElementType::Arc;
  // Six parameters go in; the array sent below has seven, with a 0 inserted after the fourth: 1.5,
  // -2, 0.25, 3, 0, 30, 200.
  arc.p = {1.5, -2.0, 0.25, 3.0, 30.0, 200.0};
  b.notifier.SetNotifyId(kNotifyRotate);
  ASSERT_TRUE(b.notifier.Notify(CamPickEvent::ArcPicked, &arc));
  // Rotate mode clears the id after an arc pick and asks once for the command to end.
  EXPECT_EQ(b.notifier.notifyId(), 0);
  EXPECT_EQ(b.commandsEnded, 1);
  ASSERT_EQ(b.told.size(), 1u);
  ASSERT_EQ(b.told[0].args.size(), 2u);
  // 6 is ArcPicked's value.
  EXPECT_EQ(b.told[0].args[0].number, 6.0);
  EXPECT_THAT(numbersOf(b.told[0].args[1]), ::testing::ElementsAre(1.5, -2.0, 0.25, 3.0, 0.0, 30.0, 200.0));
  // The id went back to 0: the next pick tells nobody.
  EXPECT_FALSE(b.notifier.Notify(CamPickEvent::ContourFinished));
  EXPECT_EQ(b.told.size(), 1u);
}

TEST(PluginNotifier, RotateModeArrayIsEmptyForOtherEvents) {
  CadElement arc;
  arc.type = ElementType::Arc;
  arc.p = {1, 2, 3, 4, 5, 6};
  for (CamPickEvent event : {CamPickEvent::ContourFinished, CamPickEvent::EndElementChosen}) {
    NotifierBench b;
    b.notifier.SetNotifyId(kNotifyRotate);
    ASSERT_TRUE(b.notifier.Notify(event, &arc));
    EXPECT_EQ(b.told[0].args[0].number, static_cast<double>(event));
    // For any other event the array keeps its seven slots, but each is zero, even though an arc
    // was passed.
    EXPECT_THAT(numbersOf(b.told[0].args[1]), ::testing::Each(0.0));
    EXPECT_EQ(numbersOf(b.told[0].args[1]).size(), 7u);
  }
}

TEST(PluginNotifier, AnObjectThatCannotBeCreatedIsNotTold) {
  for (int id : {kNotifyRoughing, kNotifyRotate}) {
    NotifierBench b;
    // The factory is still asked, once, but returns no object.
    b.creatable = false;
    b.notifier.SetNotifyId(id);
    EXPECT_FALSE(b.notifier.Notify(CamPickEvent::ContourFinished));
    EXPECT_EQ(b.created.size(), 1u);
    EXPECT_TRUE(b.told.empty());
  }
  // Without a factory nothing is created either.
  PluginNotifier bare;
  bare.SetNotifyId(kNotifyRoughing);
  EXPECT_FALSE(bare.Notify(CamPickEvent::ContourFinished));
}

// ---- The events of the CAM commands -----------------------------------------------------------

struct PickEventSetup : CamSetup {
  NotifierBench bench;
  PickEventSetup() {
    // Every pick event of the CAM commands goes to the bench's notifier with its arc, or null.
    cam.SetPickEvent([this](CamPickEvent e, const CadElement* arc) { bench.notifier.Notify(e, arc); });
    bench.notifier.SetEndCommand([this] {
      ++bench.commandsEnded;
      // Escaping here ends the CAM command, so a test can see active() turn None.
      cam.Escape();
    });
  }
  std::vector<double> events() const {
    std::vector<double> out;
    // Assumes every told call carries at least one argument, its event number.
    for (const Told& t : bench.told) out.push_back(t.args[0].number);
    return out;
  }
};

TEST(CamPickEvents, ContourEndElementAndArcPicksAreTold) {
  PickEventSetup s;
  s.bench.notifier.SetNotifyId(kNotifyRoughing);
  s.line(0, 0, 2, 0);
  s.arc(2, 1, 1, 270, 90);
  s.cam.Start(CamCommand::ContourEnd);
  ASSERT_TRUE(s.click(3.0, 1.0));
  // Clicking the arc and then the line near its start tells 2 and then 1.
  ASSERT_TRUE(s.click(0.1, 0.02));
  s.cam.Start(CamCommand::ToolArc);
  // ToolArc's click on the arc tells 6.
  ASSERT_TRUE(s.click(3.0, 1.0));
  // A tangent move picks no arc.
  s.cam.Start(CamCommand::ToolTangent);
  ASSERT_TRUE(s.click(1.9, 0.03));
  EXPECT_THAT(s.events(), ::testing::ElementsAre(2.0, 1.0, 6.0));
}

TEST(CamPickEvents, RotateModeEndsTheCommandAfterTheArcMove) {
  for (CamCommand command : {CamCommand::ToolArc, CamCommand::ToolArcIntersect}) {
    PickEventSetup s;
    s.SetTool(0.0, 0.0);
    s.line(3, 0.5, 7, 0.5);
    s.arc(5, 0, 1, 0, 180);
    s.cam.SetToolPosition({6, 0, 0});
    s.bench.notifier.SetNotifyId(kNotifyRotate);
    s.cam.Start(command);
    if (command == CamCommand::ToolArcIntersect) {
      // ToolArcIntersect takes a click on the line first; only the second click, on the arc, makes
      // the arc move.
      ASSERT_TRUE(s.click(4.0, 0.52));
    }
    ASSERT_TRUE(s.click(5.0, 1.02));
    EXPECT_TRUE(s.cam.lastMove().arc);
    EXPECT_EQ(s.cam.active(), CamCommand::None);
    EXPECT_EQ(s.bench.commandsEnded, 1);
    ASSERT_EQ(s.bench.told.size(), 1u);
    // The arc about (5, 0) of radius 1 from 0 to 180 degrees is sent as 5, 0, 0, 1, 0, 0, 180.
    EXPECT_THAT(numbersOf(s.bench.told[0].args[1]), ::testing::ElementsAre(5, 0, 0, 1, 0, 0, 180));
  }
}

}  // namespace
}  // namespace varnek
