#include "runtime/pause.h"

#include "runtime/machine.h"
#include "runtime/waiting.h"

namespace provarium {

namespace {

// 18.2 timer ticks a second: 18n + n/5 ticks, to the nearest whole tick. 91n/5 never falls on a
// half, so adding 2 before the division rounds it.
Ticks PauseTicks(std::int32_t seconds) {
  return (Ticks{91} * static_cast<Ticks>(seconds) + 2) / 5;
}

}  // namespace

void PauseSeconds(Machine& machine, std::int32_t seconds) {
  // A negative length is no pause at all.
  if (seconds < 0) return;
  // Keys that arrived before the pause began are queued and do not end it.
  TakeArrivedEvents(machine);
  if (seconds == 0) {
    while (!KeyWentDown(WaitForEvent(machine, std::nullopt))) {
    }
    return;
  }
  const Ticks deadline = machine.host.Now() + PauseTicks(seconds) * kTimerTick;
  while (machine.host.Now() < deadline) {
    if (KeyWentDown(WaitForEvent(machine, deadline))) return;
  }
}

}  // namespace provarium
