#include "host/headless/headless_speaker.h"

#include <algorithm>

#include "host/audio/bell.h"

namespace provarium {

void HeadlessSpeaker::QueueTone(const TonePart& part) {
  Ticks start = std::max(clock_(), soundEnd_);
  log_.push_back(ToneRecord{start, part, false});
  soundEnd_ = start + part.length;
}

std::size_t HeadlessSpeaker::TonePartsPending() {
  const Ticks now = clock_();
  while (firstPending_ < log_.size()) {
    const ToneRecord& record = log_[firstPending_];
    if (record.start + record.part.length > now) break;
    ++firstPending_;
  }
  std::size_t pending = 0;
  for (std::size_t i = firstPending_; i < log_.size(); ++i) {
    if (!log_[i].bell) ++pending;
  }
  return pending;
}

Ticks HeadlessSpeaker::ToneQueueEnd() {
  return std::max(clock_(), soundEnd_);
}

void HeadlessSpeaker::StopSound() {
  soundEnd_ = clock_();
  // Parts not yet begun never sound: cut them from the log's view of what is pending.
  firstPending_ = log_.size();
}

void HeadlessSpeaker::Bell() {
  log_.push_back(ToneRecord{clock_(), kBellTone, true});
}

}  // namespace provarium
