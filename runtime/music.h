#pragma once

#include <deque>

#include "host/host.h"
#include "core/text.h"

namespace provarium {

struct Machine;

// The music settings of the run, carried from one music string to the next.
struct MusicState {
  enum class Articulation { Normal, Legato, Staccato };
  int tempo = 120;
  int octave = 4;
  int length = 4;
  Articulation articulation = Articulation::Normal;
  bool foreground = true;

  // When each part queued by the background music ends on the host clock, oldest first: a full
  // queue waits for the oldest to end.
  std::deque<Ticks> partEnds;
};

// Background music returns once its parts are queued, waiting only while this many are queued.
inline constexpr std::size_t kBackgroundQueueParts = 38;

// Plays a music string; in the foreground it returns once the last part has sounded. A bad
// command fails with "Illegal function call" before anything of the string sounds.
void PlayMusic(Machine& machine, const Text& music);

}  // namespace provarium
