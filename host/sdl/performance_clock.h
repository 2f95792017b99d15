#pragma once

#include <cstdint>

#include "host/host.h"

namespace provarium {

// Converts a count of one clock into whole counts of another, exactly and without overflow for
// any span this program lives through: the whole periods and the remainder are scaled apart.
constexpr std::uint64_t ScaleCount(std::uint64_t count, std::uint64_t fromHz, std::uint64_t toHz) {
  return count / fromHz * toHz + count % fromHz * toHz / fromHz;
}

// The host clock of the window and terminal hosts: the system's performance counter, read as
// exact timer counts since the clock was made. Safe to read from any thread.
class PerformanceClock {
 public:
  PerformanceClock();
  Ticks Now() const;
  // Milliseconds from now until `deadline`, rounded up so that a wait never ends early.
  std::uint32_t MillisecondsUntil(Ticks deadline) const;

 private:
  std::uint64_t start_;
  std::uint64_t frequency_;
};

}  // namespace provarium
