#pragma once

namespace provarium {

struct Machine;

// The verdict beside the answer echo on row 23, with its tune.
void ShowCorrectVerdict(Machine& machine);
void ShowWrongVerdict(Machine& machine);

// Shows the continue prompt on row 24 and waits until a key is read.
void WaitForAnyKey(Machine& machine);

}  // namespace provarium
