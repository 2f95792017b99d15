#include "web/host/tone_replica.h"

#include <algorithm>

namespace provarium {

bool ToneReplica::Quiet() const {
  return pending_.empty() && synth_.PartsPending() == 0 && synth_.position() >= soundingUntil_;
}

void ToneReplica::Receive(const ToneCommand& command) {
  if (Quiet()) {
    // Fallen quiet: the lag is set afresh. A stretch of sound still open has ended.
    if (inRun_) {
      current_.end = lastSound_;
      runs_.push_back(current_);
      if (runs_.size() > kRunsKept) runs_.pop_front();
      inRun_ = false;
    }
    base_ = static_cast<std::int64_t>(command.at) -
            static_cast<std::int64_t>(synth_.position() + kLagSamples);
  }
  pending_.push_back(command);
}

void ToneReplica::Apply(const ToneCommand& command) {
  const std::uint64_t now = synth_.position();
  switch (command.kind) {
    case ToneCommand::Kind::Queue:
      synth_.Queue(TonePart{command.frequency, command.length});
      soundingUntil_ = std::max(soundingUntil_, synth_.QueueEnd());
      break;
    case ToneCommand::Kind::Bell:
      synth_.Bell(command.frequency, command.length);
      soundingUntil_ = std::max(soundingUntil_, now + ToneSynth::SamplesOf(command.length));
      break;
    case ToneCommand::Kind::Stop:
      synth_.Stop();
      // What sounds now fades out over the next few samples.
      soundingUntil_ = std::min(soundingUntil_, now + ToneSynth::kFadeSamples);
      break;
  }
}

void ToneReplica::Fill(std::int16_t* out, std::size_t count) {
  std::size_t made = 0;
  while (made < count) {
    std::size_t chunk = count - made;
    while (!pending_.empty()) {
      const std::int64_t due = static_cast<std::int64_t>(pending_.front().at) - base_;
      const auto now = static_cast<std::int64_t>(synth_.position());
      if (due > now) {
        chunk = std::min<std::size_t>(chunk, static_cast<std::size_t>(due - now));
        break;
      }
      if (due < now) ++late_;
      Apply(pending_.front());
      pending_.pop_front();
    }
    synth_.Fill(out + made, chunk);
    Record(out + made, chunk);
    made += chunk;
  }
}

void ToneReplica::Record(const std::int16_t* samples, std::size_t count) {
  const std::uint64_t first =
      static_cast<std::uint64_t>(static_cast<std::int64_t>(synth_.position() - count) + base_);
  for (std::size_t i = 0; i < count; ++i) {
    const std::uint64_t at = first + i;
    if (inRun_ && at >= lastSound_ + kRunGap) {
      current_.end = lastSound_;
      runs_.push_back(current_);
      if (runs_.size() > kRunsKept) runs_.pop_front();
      inRun_ = false;
    }
    if (samples[i] == 0) continue;
    const int sign = samples[i] > 0 ? 1 : -1;
    if (!inRun_) {
      inRun_ = true;
      current_ = SoundRun{at, at, 0};
    } else if (sign != lastSign_) {
      ++current_.signChanges;
    }
    lastSign_ = sign;
    lastSound_ = at + 1;
  }
}

std::vector<ToneReplica::SoundRun> ToneReplica::Runs() const {
  std::vector<SoundRun> runs(runs_.begin(), runs_.end());
  if (inRun_) {
    SoundRun sounding = current_;
    sounding.end = lastSound_;
    runs.push_back(sounding);
  }
  return runs;
}

}  // namespace provarium
