#pragma once

#include <cstdint>

namespace provarium {

struct Machine;

// A pause of `seconds` (0: no limit) that any key going down ends; the key stays queued.
void PauseSeconds(Machine& machine, std::int32_t seconds);

}  // namespace provarium
