#pragma once

namespace provarium {

struct Machine;

// The verdict beside the answer echo, with its tune.
void ShowCorrectVerdict(Machine& machine);
void ShowWrongVerdict(Machine& machine);

// Shows the continue prompt under the answer and waits until a key is read.
void WaitForAnyKey(Machine& machine);

}  // namespace provarium
