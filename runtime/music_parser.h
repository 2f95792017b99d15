#pragma once

#include <vector>

#include "host/host.h"
#include "runtime/music.h"
#include "core/text.h"

namespace provarium {

// Turns a music string into the parts it sounds, lengths in timer counts, and applies its
// settings to `state`. A bad command throws Failure (Illegal function call) and leaves `state`
// as it was.
std::vector<TonePart> ParseMusic(const Text& music, MusicState& state);

}  // namespace provarium
