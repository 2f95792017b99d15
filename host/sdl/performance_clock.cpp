#include "host/sdl/performance_clock.h"

#include <SDL.h>

#include <algorithm>

namespace provarium {

PerformanceClock::PerformanceClock()
    : start_(SDL_GetPerformanceCounter()), frequency_(SDL_GetPerformanceFrequency()) {}

Ticks PerformanceClock::Now() const {
  return ScaleCount(SDL_GetPerformanceCounter() - start_, frequency_, kTimerHz);
}

std::uint32_t PerformanceClock::MillisecondsUntil(Ticks deadline) const {
  const Ticks now = Now();
  if (deadline <= now) return 0;
  const Ticks left = std::min<Ticks>(deadline - now, kTimerHz * 86400);
  const Ticks milliseconds = (left * 1000 + kTimerHz - 1) / kTimerHz;
  return static_cast<std::uint32_t>(milliseconds);
}

}  // namespace provarium
