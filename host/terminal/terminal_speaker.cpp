#include "host/terminal/terminal_speaker.h"

#include <utility>

namespace provarium {

TerminalSpeaker::TerminalSpeaker(Clock clock, bool mute, std::function<void()> ringTerminal)
    : SdlSpeaker(std::move(clock), mute), ringTerminal_(std::move(ringTerminal)) {}

void TerminalSpeaker::Bell() {
  SdlSpeaker::Bell();
  if (!audible()) ringTerminal_();
}

}  // namespace provarium
