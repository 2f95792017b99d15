// Where a click falls on the picture: the window's whole-number scale and the black around it.
#include <gtest/gtest.h>

#include "host/sdl/window_presenter.h"

namespace provarium {
namespace {

TEST(CellUnder, FindsTheCellAtEveryScaleAndNothingInTheBorder) {
  struct Case {
    int width, height, x, y;
    std::optional<std::pair<int, int>> cell;
  };
  const Case cases[] = {
      {640, 480, 0, 0, std::pair{1, 1}},
      {640, 480, 639, 479, std::pair{80, 30}},
      {640, 480, 8, 16, std::pair{2, 2}},
      // Scale 2, centred in 1400x1000: the picture spans x 60..1339, y 20..979.
      {1400, 1000, 60, 20, std::pair{1, 1}},
      {1400, 1000, 59, 500, std::nullopt},
      {1400, 1000, 1340, 500, std::nullopt},
      {1400, 1000, 60 + 16 * 39 + 15, 20 + 32 * 14, std::pair{40, 15}},
      {1400, 1000, 700, 980, std::nullopt},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(CellUnder(c.width, c.height, c.x, c.y), c.cell)
        << c.width << "x" << c.height << " at " << c.x << "," << c.y;
  }
}

}  // namespace
}  // namespace provarium
