#pragma once

#include "presentation/display/text.h"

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
};

// Plays a music string; in the foreground it returns once the last part has sounded.
void PlayMusic(Machine& machine, const Text& music);

}  // namespace provarium
