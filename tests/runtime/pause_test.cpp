#include <gtest/gtest.h>

#include <vector>

#include "host/keys/pc_keys.h"
#include "keyboard_fixture.h"
#include "runtime/keyboard.h"
#include "runtime/pause.h"

namespace provarium::testing {
namespace {

class PauseTest : public KeyboardTest {};

TEST_F(PauseTest, LastsEighteenPointTwoTicksASecondToTheNearestTick) {
  struct Case {
    std::int32_t seconds;
    Ticks timerTicks;
  };
  const std::vector<Case> cases = {{1, 18}, {2, 36},   {3, 55},
                                   {5, 91}, {10, 182}, {131071, 2385492}};
  for (const Case& c : cases) {
    HeadlessHost pauseHost;
    Machine pauseMachine(pauseHost);
    PauseSeconds(pauseMachine, c.seconds);
    EXPECT_EQ(pauseHost.Now(), c.timerTicks * kTimerTick) << c.seconds;
    // One wait to the deadline: the pause uses no CPU meanwhile.
    EXPECT_EQ(pauseHost.waitCount(), 1) << c.seconds;
  }
}

TEST_F(PauseTest, NegativeSecondsMakeNoPause) {
  PauseSeconds(machine, -1);
  EXPECT_EQ(host.Now(), 0u);
  EXPECT_EQ(host.waitCount(), 0);
}

TEST_F(PauseTest, ZeroWaitsForAKeyAndLeavesItQueued) {
  host.KeyWhenIdle(KeyEvent::Char('a'));
  PauseSeconds(machine, 0);
  EXPECT_EQ(PollKey(machine), "a");
  // With no key ever coming it would wait for good.
  EXPECT_THROW(PauseSeconds(machine, 0), HeadlessStall);
}

TEST_F(PauseTest, AnyKeyGoingDownEndsItAndStaysQueued) {
  struct Case {
    KeyEvent event;
    Text queued;
  };
  const std::vector<Case> cases = {
      {KeyEvent::Char('z'), "z"},
      {KeyEvent::Extended(scan::kF1), Text{'\0', static_cast<char>(scan::kF1)}},
      {KeyEvent::ModifierDown(), ""},
      {KeyEvent::CtrlBreak(), ""},
  };
  for (const Case& c : cases) {
    HeadlessHost pauseHost;
    Machine pauseMachine(pauseHost);
    pauseHost.KeyAt(5000, c.event);
    PauseSeconds(pauseMachine, 5);
    EXPECT_EQ(pauseHost.Now(), 5000u);
    EXPECT_EQ(PollKey(pauseMachine), c.queued);
  }
}

TEST_F(PauseTest, KeysQueuedBeforeDoNotEndIt) {
  machine.keyboard.Push(KeyEvent::Char('q'));
  host.KeyAt(0, KeyEvent::Char('r'));  // arrived already, not yet taken in
  PauseSeconds(machine, 5);
  EXPECT_EQ(host.Now(), 91 * kTimerTick);
  EXPECT_EQ(PollKey(machine), "q");
  EXPECT_EQ(PollKey(machine), "r");
}

TEST_F(PauseTest, AKeyThatEndsAPauseIsTheFirstKeyOfTheNextLine) {
  host.KeyAt(1000, KeyEvent::Char('\r'));
  PauseSeconds(machine, 5);
  EXPECT_EQ(InputLine(machine, "Q"), "");
}

}  // namespace
}  // namespace provarium::testing
