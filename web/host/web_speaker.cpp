/*
 * Each sound change brings the local synthesiser up to the clock, applies there, then goes to
 * send_ stamped with that same sample; the queries catch up and send nothing.
 */
#include "web/host/web_speaker.h"

#include <algorithm>
#include <utility>

#include "host/audio/bell.h"

namespace provarium {

// The member clock_ is called, since the parameter is already moved from; it must stay declared
// before origin_.
WebSpeaker::WebSpeaker(Clock clock, Send send)
    : clock_(std::move(clock)), send_(std::move(send)), origin_(clock_()) {}

std::uint64_t WebSpeaker::Follow() {
  const Ticks now = std::max(clock_(), origin_);
  const std::uint64_t reached = ToneSynth::SamplesOf(now - origin_);
  // Counting from origin_ each time keeps rounding from adding up; the test stops the unsigned
  // difference wrapping.
  if (reached > synth_.position()) synth_.Skip(reached - synth_.position());
  return synth_.position();
}

void WebSpeaker::QueueTone(const TonePart& part) {
  const std::uint64_t at = Follow();
  synth_.Queue(part);
  send_(ToneCommand{ToneCommand::Kind::Queue, part.frequency, part.length, at});
}

std::size_t WebSpeaker::TonePartsPending() {
  Follow();
  return synth_.PartsPending();
}

Ticks WebSpeaker::ToneQueueEnd() {
  Follow();
  // A queue that ran out earlier gives the present time, not a past one.
  return std::max(clock_(), origin_ + ToneSynth::TicksOf(synth_.QueueEnd()));
}

void WebSpeaker::StopSound() {
  const std::uint64_t at = Follow();
  synth_.Stop();
  send_(ToneCommand{ToneCommand::Kind::Stop, 0, 0, at});
}

void WebSpeaker::Bell() {
  const std::uint64_t at = Follow();
  synth_.Bell(kBellTone.frequency, kBellTone.length);
  send_(ToneCommand{ToneCommand::Kind::Bell, kBellTone.frequency, kBellTone.length, at});
}

}  // namespace provarium
