#pragma once

#include <functional>

#include "host/sdl_audio/sdl_speaker.h"

namespace provarium {

// The terminal host's speaker: SDL audio where a device opens, as in the window. Without one
// (none opens, muted, or an SSH session, whose computer is not the candidate's) the bell rings
// the terminal's own bell instead, the one sound that still reaches the candidate.
class TerminalSpeaker : public SdlSpeaker {
 public:
  // `ringTerminal` sends the terminal its bell.
  TerminalSpeaker(Clock clock, bool mute, std::function<void()> ringTerminal);

  void Bell() override;

 private:
  std::function<void()> ringTerminal_;
};

}  // namespace provarium
