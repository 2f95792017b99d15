#pragma once

#include <cstdint>

namespace provarium {

// The draw's source of chance: SplitMix64, small and the same on every platform and standard
// library, so that one seed gives one exam wherever the program runs (the standard
// distributions may differ between libraries).
class DrawRandom {
 public:
  explicit DrawRandom(std::uint64_t seed) : state_(seed) {}
  std::uint64_t Next();
  // A whole number in [0, bound), bound > 0, without the bias of a plain modulo.
  std::uint64_t Below(std::uint64_t bound);

 private:
  std::uint64_t state_;
};

// A fresh seed from the system's source of chance, for a draw nobody asked a seed for: up to
// nine digits, so that a person can type it again to repeat the draw.
std::uint64_t FreshSeed();

}  // namespace provarium
