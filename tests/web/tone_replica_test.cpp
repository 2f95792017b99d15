#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "host/audio/tone_synth.h"
#include "web/host/tone_replica.h"
#include "web/host/web_speaker.h"

namespace provarium {
namespace {

// The web speaker on a clock the test moves, its commands delivered to a replica that makes
// blocks of 128 samples as the audio thread does, `samplesPerBlock` of them for every 128
// samples of the speaker's clock (more than 128: an audio clock that runs fast).
class SpeakerAndReplica : public ::testing::Test {
 protected:
  void Advance(std::uint64_t speakerSamples, std::size_t samplesPerBlock = 128) {
    for (std::uint64_t done = 0; done < speakerSamples; done += 128) {
      now += ToneSynth::TicksOf(128);
      std::vector<std::int16_t> block(samplesPerBlock);
      replica.Fill(block.data(), block.size());
    }
  }

  Ticks now = 0;
  ToneReplica replica;
  WebSpeaker speaker{[this] { return now; },
                     [this](const ToneCommand& command) { replica.Receive(command); }};
};

// The runs of sound a tune's parts make, from the sample its first part starts at: each
// boundary on the running total of timer counts.
std::vector<ToneReplica::SoundRun> Expected(std::uint64_t start,
                                            const std::vector<TonePart>& parts) {
  std::vector<ToneReplica::SoundRun> runs;
  Ticks total = 0;
  for (const TonePart& part : parts) {
    const std::uint64_t from = start + ToneSynth::SamplesOf(total);
    total += part.length;
    if (part.frequency != 0) runs.push_back({from, start + ToneSynth::SamplesOf(total), 0});
  }
  return runs;
}

void ExpectRuns(const std::vector<ToneReplica::SoundRun>& made,
                const std::vector<ToneReplica::SoundRun>& expected) {
  ASSERT_EQ(made.size(), expected.size());
  for (std::size_t i = 0; i < made.size(); ++i) {
    EXPECT_EQ(made[i].start, expected[i].start) << "run " << i;
    EXPECT_EQ(made[i].end, expected[i].end) << "run " << i;
  }
}

const std::vector<TonePart> kTune = {{440, 31337}, {0, 4477},    {660, 27000},
                                     {0, 9001},    {523, 40000}, {0, 3000}};

TEST_F(SpeakerAndReplica, ReplicaSoundsEachPartOnTheSamplesOfItsTimerCounts) {
  Advance(1000);
  const std::uint64_t start = ToneSynth::SamplesOf(now);
  for (const TonePart& part : kTune)
    speaker.QueueTone(part);
  Advance(20000);
  ExpectRuns(replica.Runs(), Expected(start, kTune));
  EXPECT_EQ(replica.lateCommands(), 0u);
  // A 440 Hz square wave changes sign twice a period.
  const double seconds =
      static_cast<double>(replica.Runs()[0].end - replica.Runs()[0].start) / ToneSynth::kSampleRate;
  EXPECT_NEAR(replica.Runs()[0].signChanges, 2 * 440 * seconds, 3);
}

TEST_F(SpeakerAndReplica, FastAudioClockIsCaughtUpAtEachQuietStart) {
  std::vector<ToneReplica::SoundRun> expected;
  for (int tune = 0; tune < 3; ++tune) {
    Advance(48000, 131);
    const std::uint64_t start = ToneSynth::SamplesOf(now);
    for (const TonePart& part : kTune)
      speaker.QueueTone(part);
    const std::vector<ToneReplica::SoundRun> runs = Expected(start, kTune);
    expected.insert(expected.end(), runs.begin(), runs.end());
    Advance(10000, 131);
  }
  Advance(48000, 131);
  ExpectRuns(replica.Runs(), expected);
  EXPECT_EQ(replica.lateCommands(), 0u);
}

TEST_F(SpeakerAndReplica, TimingFollowsTheClockWithoutTheReplica) {
  speaker.QueueTone({440, 20000});
  speaker.QueueTone({0, 10000});
  const Ticks end = speaker.ToneQueueEnd();
  EXPECT_EQ(ToneSynth::SamplesOf(end), ToneSynth::SamplesOf(30000));
  EXPECT_EQ(speaker.TonePartsPending(), 2u);
  now = end - 1;
  EXPECT_EQ(speaker.TonePartsPending(), 1u);
  now = end;
  EXPECT_EQ(speaker.TonePartsPending(), 0u);
  EXPECT_EQ(speaker.ToneQueueEnd(), now);
}

TEST_F(SpeakerAndReplica, StopCutsTheToneShortAndTheBellSounds) {
  Advance(256);
  const std::uint64_t start = ToneSynth::SamplesOf(now);
  speaker.QueueTone({440, 100000});
  Advance(1024);
  const std::uint64_t stopped = ToneSynth::SamplesOf(now);
  speaker.StopSound();
  EXPECT_EQ(speaker.TonePartsPending(), 0u);
  Advance(24000);
  speaker.Bell();
  const std::uint64_t bell = ToneSynth::SamplesOf(now);
  Advance(24000);
  ExpectRuns(replica.Runs(), {{start, stopped + ToneSynth::kFadeSamples, 0},
                              {bell, bell + ToneSynth::SamplesOf(kTimerHz / 8), 0}});
}

TEST_F(SpeakerAndReplica, CommandPastItsSampleSoundsAtOnceAndIsCounted) {
  replica.Receive({ToneCommand::Kind::Queue, 440, 20000, 100000});
  std::vector<std::int16_t> block(128);
  replica.Fill(block.data(), block.size());
  // Due at 100000 + 2400 samples of the replica; this one says it was due before then.
  replica.Receive({ToneCommand::Kind::Queue, 660, 20000, 90000});
  for (int i = 0; i < 400; ++i)
    replica.Fill(block.data(), block.size());
  EXPECT_EQ(replica.lateCommands(), 1u);
}

}  // namespace
}  // namespace provarium
