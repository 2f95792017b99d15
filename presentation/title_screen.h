#pragma once

namespace provarium {

struct Machine;

// Clears the screen and draws the title: two thick frames and six lines in the title font.
// Returns at once, with no file left open.
void ShowTitle(Machine& machine);

}  // namespace provarium
