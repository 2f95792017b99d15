#pragma once

namespace provarium {

struct Machine;

// Clears the screen and draws the framed result: the count out of `questionCount` and the pass
// or fail message. Does not wait.
void ShowResult(Machine& machine, const float& correctCount, int questionCount);

}  // namespace provarium
