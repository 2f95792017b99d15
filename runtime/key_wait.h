#pragma once

#include "core/text.h"

namespace provarium {

struct Machine;

// The next key from the queue, waiting for one without spinning when none is queued; as
// PollKey gives it (a character, or code 0 and the scan code).
Text WaitForKey(Machine& machine);

}  // namespace provarium
