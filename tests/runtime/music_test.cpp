#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "keyboard_fixture.h"
#include "runtime/keyboard.h"
#include "runtime/music.h"
#include "runtime/music_parser.h"
#include "core/failure.h"

namespace provarium::testing {
namespace {

// A part given in music ticks, as the timing rules count them.
TonePart Part(std::uint32_t frequency, Ticks musicTicks) {
  return TonePart{frequency, musicTicks * kMusicTick};
}

struct MusicCase {
  const char* music;
  std::vector<TonePart> parts;
};

TEST(ParseMusic, NotesSoundAndRestAsTheTimingRulesSay) {
  const std::vector<MusicCase> cases = {
      // A quarter note at tempo 120: d = 200, sounding 175 (262 ticks), silent 25 (37 ticks).
      {"g", {Part(1568, 262), Part(0, 37)}},
      {"L12 g", {Part(1568, 85), Part(0, 12)}},
      {"g8", {Part(1568, 130), Part(0, 18)}},
      // Halves round up: C4 is 4186/4 = 1046.5, B4 7902/4 = 1975.5.
      {"C", {Part(1047, 262), Part(0, 37)}},
      {"B", {Part(1976, 262), Part(0, 37)}},
      {"C#", {Part(1109, 262), Part(0, 37)}},
      {"D-", {Part(1109, 262), Part(0, 37)}},
      {"A+", {Part(1865, 262), Part(0, 37)}},
      // Dots: 200 + 100, then + 50.
      {"C.", {Part(1047, 393), Part(0, 55)}},
      {"C4..", {Part(1047, 459), Part(0, 64)}},
      {"MS C", {Part(1047, 225), Part(0, 75)}},
      {"ML C", {Part(1047, 300)}},
      {"ML C MN C", {Part(1047, 300), Part(1047, 262), Part(0, 37)}},
      {"P4", {Part(0, 300)}},
      {"P4.", {Part(0, 450)}},
      {"P0", {}},
      {"P0.", {}},
      {"N0", {Part(0, 300)}},
      {"N1", {Part(65, 262), Part(0, 37)}},
      {"N49", {Part(1047, 262), Part(0, 37)}},
      {"N84", {Part(7902, 262), Part(0, 37)}},
      // The shortest note leaves no silence at all: zero-length parts are not queued.
      {"T255 L64 C", {Part(1047, 6)}},
      {"T32 L1 C", {Part(1047, 3937), Part(0, 562)}},
      {"O6 > C", {Part(4186, 262), Part(0, 37)}},
      {"O0 < C", {Part(65, 262), Part(0, 37)}},
      {"< C", {Part(523, 262), Part(0, 37)}},
      {"O2 C", {Part(262, 262), Part(0, 37)}},
      // Blanks and tabs anywhere, any letter case, numbers closed by ";".
      {" c 4\t. ", {Part(1047, 393), Part(0, 55)}},
      {"l8;c", {Part(1047, 130), Part(0, 18)}},
      {"o3;t120;c", {Part(523, 262), Part(0, 37)}},
      {"", {}},
  };
  for (const MusicCase& c : cases) {
    MusicState state;
    EXPECT_EQ(ParseMusic(c.music, state), c.parts) << c.music;
  }
}

TEST(ParseMusic, BadCommandsAndValuesAreIllegalFunctionCalls) {
  const std::vector<const char*> bad = {
      "E#", "F-", "B#",  "C-",   "E+",  "X", "H",   "1", ";",  "C;",  "L", "L0", "L65",     "Lx",
      "O7", "O",  "T31", "T256", "N85", "N", "P65", "P", "C0", "C65", "M", "MX", "L123456", "C4.;",
  };
  for (const char* music : bad) {
    MusicState state;
    try {
      ParseMusic(music, state);
      ADD_FAILURE() << music << " was accepted";
    } catch (const Failure& failure) {
      EXPECT_EQ(failure.code(), ErrorCode::IllegalFunctionCall) << music;
    }
  }
}

TEST(ParseMusic, SettingsCarryOverButAFailedStringChangesNothing) {
  MusicState state;
  ParseMusic("T60 O2 L8 MS MB", state);
  EXPECT_EQ(state.tempo, 60);
  EXPECT_EQ(state.octave, 2);
  EXPECT_EQ(state.length, 8);
  EXPECT_EQ(state.articulation, MusicState::Articulation::Staccato);
  EXPECT_FALSE(state.foreground);
  // A note's own length and a pause leave the default length alone.
  ParseMusic("C16 P2", state);
  EXPECT_EQ(state.length, 8);

  EXPECT_THROW(ParseMusic("L16 O5 X", state), Failure);
  EXPECT_EQ(state.length, 8);
  EXPECT_EQ(state.octave, 2);
}

class PlayMusicTest : public KeyboardTest {};

TEST_F(PlayMusicTest, GIsAQuarterNoteUntilL12HasBeenPlayed) {
  PlayMusic(machine, "g");
  PlayMusic(machine, "L12");
  PlayMusic(machine, "g");
  const std::vector<HeadlessHost::ToneRecord>& log = host.toneLog();
  ASSERT_EQ(log.size(), 4u);
  EXPECT_EQ(log[0].part, Part(1568, 262));
  EXPECT_EQ(log[2].part, Part(1568, 85));
  // Each string in the foreground returns once it has sounded.
  EXPECT_EQ(log[2].start, (262 + 37) * kMusicTick);
  EXPECT_EQ(host.Now(), (262 + 37 + 85 + 12) * kMusicTick);
}

TEST_F(PlayMusicTest, ForegroundWaitsOnTheToneQueueWithoutSpinning) {
  PlayMusic(machine, "CDEFGAB");
  EXPECT_EQ(host.TonePartsPending(), 0u);
  EXPECT_EQ(host.Now(), 7 * (262 + 37) * kMusicTick);
  EXPECT_EQ(host.waitCount(), 1);
}

TEST_F(PlayMusicTest, KeysPressedDuringMusicAreQueued) {
  host.KeyAt(1000, KeyEvent::Char('x'));
  host.KeyAt(2000, KeyEvent::ModifierDown());
  PlayMusic(machine, "C");
  EXPECT_EQ(host.Now(), (262 + 37) * kMusicTick);
  EXPECT_EQ(PollKey(machine), "x");
  EXPECT_EQ(PollKey(machine), "");
}

TEST_F(PlayMusicTest, BackgroundReturnsOnceQueuedWithAtMost38PartsPending) {
  PlayMusic(machine, "MB C");
  EXPECT_EQ(host.Now(), 0u);
  EXPECT_EQ(host.TonePartsPending(), 2u);

  PlayMusic(machine, std::string(30, 'C'));  // 60 parts more
  EXPECT_EQ(host.toneLog().size(), 62u);
  EXPECT_LE(host.TonePartsPending(), kBackgroundQueueParts);
  EXPECT_GT(host.Now(), 0u);
  EXPECT_LT(host.Now(), host.ToneQueueEnd());
  // It waited only as long as needed: the 62nd part went in when the 24th had just ended.
  EXPECT_EQ(host.toneLog()[23].start + host.toneLog()[23].part.length, host.Now());

  // A foreground string after them waits for everything queued.
  PlayMusic(machine, "MF");
  EXPECT_EQ(host.TonePartsPending(), 0u);
  EXPECT_EQ(host.Now(), 31 * (262 + 37) * kMusicTick);
}

TEST_F(PlayMusicTest, ABadStringSoundsNothing) {
  try {
    PlayMusic(machine, "CDE X");
    ADD_FAILURE() << "accepted";
  } catch (const Failure& failure) {
    EXPECT_EQ(failure.code(), ErrorCode::IllegalFunctionCall);
  }
  EXPECT_TRUE(host.toneLog().empty());
}

TEST_F(PlayMusicTest, ARememberedBreakStopsTheMusicAtOnce) {
  host.KeyAt(0, KeyEvent::CtrlBreak());
  EXPECT_THROW(PlayMusic(machine, "C"), BreakStop);
  EXPECT_TRUE(host.toneLog().empty());
}

TEST_F(PlayMusicTest, ABreakDuringTheMusicStopsIt) {
  host.KeyAt(5000, KeyEvent::CtrlBreak());
  EXPECT_THROW(PlayMusic(machine, "CDEFG"), BreakStop);
  EXPECT_EQ(host.Now(), 5000u);
}

}  // namespace
}  // namespace provarium::testing
