#pragma once

#include <cstddef>
#include <cstdint>
#include <deque>
#include <vector>

#include "host/audio/tone_synth.h"
#include "web/host/web_speaker.h"

namespace provarium {

// The sound side of the web speaker, run in the page's audio worklet: a ToneSynth of its own
// that applies the speaker's commands on the samples they are stamped with, so it makes the
// very parts the program waited for, sample for sample.
//
// It plays a fixed lag behind the speaker, so that a command posted from the program reaches
// it before its sample is due. The lag is set afresh whenever the replica has fallen quiet and
// a command arrives, so the audio clock and the program's clock cannot drift apart by more than
// one tune. A command that comes too late anyway sounds at once and is counted.
class ToneReplica {
 public:
  // 50 ms at 48000 samples a second: far more than a message takes to reach the worklet.
  static constexpr std::uint64_t kLagSamples = 2400;
  // A sound ends after this many silent samples in a row (a square wave touches 0 now and then).
  static constexpr std::uint64_t kRunGap = 16;

  // A stretch of sound the replica made, in samples of the speaker: the first sample that was
  // not 0, the one after the last, and how often the wave changed sign in between.
  struct SoundRun {
    std::uint64_t start = 0;
    std::uint64_t end = 0;
    std::uint32_t signChanges = 0;
  };

  // A command arrived from the speaker.
  void Receive(const ToneCommand& command);
  // Makes the next `count` samples.
  void Fill(std::int16_t* out, std::size_t count);

  // The stretches of sound made so far, the one still sounding included, oldest first; at most
  // kRunsKept of the latest.
  static constexpr std::size_t kRunsKept = 512;
  std::vector<SoundRun> Runs() const;
  std::uint64_t lateCommands() const { return late_; }
  // Everything applied has finished sounding and no command waits.
  bool Quiet() const;

 private:
  void Apply(const ToneCommand& command);
  void Record(const std::int16_t* samples, std::size_t count);

  ToneSynth synth_;
  std::deque<ToneCommand> pending_;
  std::int64_t base_ = 0;            // the speaker's sample of synthesiser sample 0
  std::uint64_t soundingUntil_ = 0;  // synthesiser sample after which nothing applied sounds
  std::uint64_t late_ = 0;

  std::deque<SoundRun> runs_;
  bool inRun_ = false;
  SoundRun current_;
  std::uint64_t lastSound_ = 0;  // speaker sample after the last one that was not 0
  int lastSign_ = 0;
};

}  // namespace provarium
