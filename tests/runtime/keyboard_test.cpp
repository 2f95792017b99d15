/*
 * Checks how keys travel from the host into the machine's queue and out again. PollKey collects
 * whatever the host has ready and returns at once, while AwaitKey blocks until a key is queued and
 * first presents a changed picture. Breaks and the closing of the window take their own path and
 * end in exceptions. The headless host's clock and counters show whether anything waited.
 */
#include <gtest/gtest.h>

#include "core/failure.h"
#include "host/keys/pc_keys.h"
#include "keyboard_fixture.h"
#include "runtime/keyboard.h"
#include "runtime/waiting.h"

namespace provarium::testing {
namespace {

class PollKeyTest : public KeyboardTest {};

TEST_F(PollKeyTest, GivesCharactersOrZeroAndTheScanCodeAndNeverWaits) {
  EXPECT_EQ(PollKey(machine), "");
  host.KeyAt(0, KeyEvent::Char('\r'));
  host.KeyAt(0, KeyEvent::Char(27));
  host.KeyAt(0, KeyEvent::Extended(scan::kUp));
  host.KeyAt(0, KeyEvent::ModifierDown());
  host.KeyAt(0, KeyEvent::Extended(0));  // no translation: dropped
  host.KeyAt(0, KeyEvent::Char(0xA7));
  EXPECT_EQ(PollKey(machine), "\r");
  EXPECT_EQ(PollKey(machine), "\x1B");
  // Built from two characters, because a literal that starts with NUL would convert to an empty
  // text.
  EXPECT_EQ(PollKey(machine), (Text{'\0', static_cast<char>(scan::kUp)}));
  EXPECT_EQ(PollKey(machine), "\xA7");
  EXPECT_EQ(PollKey(machine), "");
  EXPECT_EQ(host.waitCount(), 0);
  EXPECT_EQ(host.Now(), 0u);
}

TEST_F(PollKeyTest, AwaitKeyBlocksOnceUntilAKeyIsQueued) {
  host.KeyAt(1000, KeyEvent::ModifierDown());
  host.KeyAt(50'000'000, KeyEvent::Char('k'));
  AwaitKey(machine);
  EXPECT_EQ(host.Now(), 50'000'000u);
  // One wait for the modifier, one for the key: no polling in between.
  EXPECT_EQ(host.waitCount(), 2);
  EXPECT_EQ(PollKey(machine), "k");
  // A key already queued returns at once.
  machine.keyboard.Push(KeyEvent::Char('j'));
  AwaitKey(machine);
  EXPECT_EQ(host.waitCount(), 2);
}

TEST_F(PollKeyTest, AWaitPresentsThePictureOnlyWhenItChanged) {
  host.TypeWhenIdle("abc");
  AwaitKey(machine);
  EXPECT_EQ(host.presentCount(), 1);
  // Takes the queued key away, so that the next AwaitKey really has to wait and would present
  // again if it did so without need.
  PollKey(machine);
  AwaitKey(machine);
  EXPECT_EQ(host.presentCount(), 1);
  PollKey(machine);
  machine.display.PrintText("x", false);
  AwaitKey(machine);
  EXPECT_EQ(host.presentCount(), 2);
  EXPECT_EQ(host.presented(), machine.display.pixels());
}

TEST_F(PollKeyTest, AFullTypeAheadQueueRefusesKeysWithTheBell) {
  // One PollKey moves all waiting events into the queue before it takes the first: the two beyond
  // the capacity are refused, and one fewer than the capacity remains.
  for (std::size_t i = 0; i < Keyboard::kCapacity + 2; ++i)
    host.KeyAt(0, KeyEvent::Char('a'));
  EXPECT_EQ(PollKey(machine), "a");
  EXPECT_EQ(machine.keyboard.size(), Keyboard::kCapacity - 1);
  EXPECT_EQ(BellCount(), 2);
}

TEST_F(PollKeyTest, ABreakIsRememberedNotQueued) {
  host.KeyAt(0, KeyEvent::CtrlBreak());
  EXPECT_EQ(PollKey(machine), "");
  EXPECT_TRUE(machine.keyboard.breakPending());
  EXPECT_THROW(ActOnPendingBreak(machine), BreakStop);
  // Acting on the break also clears it, so it stops the program once.
  EXPECT_FALSE(machine.keyboard.breakPending());
}

TEST_F(PollKeyTest, ClosingTheWindowEndsTheProgramNormally) {
  host.KeyWhenIdle(KeyEvent::CloseWindow());
  try {
    AwaitKey(machine);
    ADD_FAILURE() << "the wait went on";
  } catch (const ProgramEnd& end) {
    EXPECT_EQ(end.status(), 0);
  }
  EXPECT_TRUE(host.restored());
}

}  // namespace
}  // namespace provarium::testing
