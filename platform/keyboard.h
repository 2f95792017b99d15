#pragma once

#include <cstdint>

#include "presentation/display/text.h"

namespace provarium {

struct Machine;

// The type-ahead queue the host feeds. (Filled in with the keyboard services.)
class Keyboard {};

// One key from the queue without waiting: its character, or code 0 and the scan code for an
// extended key; the empty text with nothing queued.
Text PollKey(Machine& machine);
// Blocks, using no CPU, until the queue holds a key (the loops that poll for a key call it
// between polls so that they never spin).
void AwaitKey(Machine& machine);
// Writes the prompt, "? " and edits a line at the cursor; returns it taken as one item.
Text InputLine(Machine& machine, const Text& prompt);
// A pause of `seconds` (0: no limit) that any key going down ends; the key stays queued.
void PauseSeconds(Machine& machine, std::int32_t seconds);

}  // namespace provarium
