#include "bank/draw_random.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

namespace provarium {
namespace {

// The generator's first outputs for two seeds, as SplitMix64's reference implementation gives
// them: a drawn exam is only the same on every machine while these hold.
TEST(DrawRandom, GivesSplitMix64sKnownValues) {
  struct Row {
    std::uint64_t seed;
    std::vector<std::uint64_t> values;
  };
  const std::vector<Row> rows = {
      {0,
       {0xE220A8397B1DCDAFull, 0x6E789E6AA1B965F4ull, 0x06C45D188009454Full, 0xF88BB8A8724C81ECull,
        0x1B39896A51A8749Bull}},
      {1234567,
       {0x599ED017FB08FC85ull, 0x2C73F08458540FA5ull, 0x883EBCE5A3F27C77ull, 0x3FBEF740E9177B3Full,
        0xE3B8346708CB5ECDull}},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.seed);
    DrawRandom random(row.seed);
    for (std::uint64_t value : row.values)
      EXPECT_EQ(random.Next(), value);
  }
}

// Below(bound) is the next value modulo the bound, the rare values of the last partial run of
// `bound` drawn again; a bound of 1 still takes a value.
TEST(DrawRandom, BelowTakesOneValueEachWithinItsBound) {
  DrawRandom dice(2026);
  std::vector<std::uint64_t> rolls;
  for (int i = 0; i < 8; ++i)
    rolls.push_back(dice.Below(6));
  EXPECT_EQ(rolls, (std::vector<std::uint64_t>{1, 5, 2, 0, 3, 3, 0, 1}));

  DrawRandom wide(2026);
  EXPECT_EQ(wide.Below(1000000007), 666581700u);
  EXPECT_EQ(wide.Below(1000000007), 821287185u);

  DrawRandom one(0), next(0);
  EXPECT_EQ(one.Below(1), 0u);
  next.Next();
  EXPECT_EQ(one.Next(), next.Next());
}

}  // namespace
}  // namespace provarium
