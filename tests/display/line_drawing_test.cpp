#include <cmath>
#include <limits>
#include <memory>
#include <utility>
#include <vector>

#include "tests/display/display_fixture.h"

namespace provarium {
namespace {

using Point = std::pair<int, int>;

// The pixels a line or box passes, in drawing order: the n-th takes bit 15 - n % 16.
struct PathCase {
  const char* name;
  float x1, y1, x2, y2;
  std::vector<Point> path;
};

std::vector<Point> Column(int x, int from, int to) {
  std::vector<Point> path;
  for (int y = from;; y += from < to ? 1 : -1) {
    path.emplace_back(x, y);
    if (y == to) break;
  }
  return path;
}

std::vector<Point> Row(int y, int from, int to) {
  std::vector<Point> path;
  for (int x = from;; x += from < to ? 1 : -1) {
    path.emplace_back(x, y);
    if (x == to) break;
  }
  return path;
}

class LineDrawingTest : public DisplayTest {
 protected:
  // Draws with each one-bit pattern in turn and checks that exactly the pixels of the path
  // that take that bit are set.
  template <typename Draw>
  void ExpectPath(const std::vector<Point>& path, Draw draw) {
    for (int bit = 15; bit >= 0; --bit) {
      SCOPED_TRACE(testing::Message() << "bit " << bit);
      display.ClearScreen();
      draw(static_cast<std::uint16_t>(1u << bit));
      Framebuffer expected{};
      for (std::size_t i = 0; i < path.size(); ++i) {
        if (15 - static_cast<int>(i % 16) == bit) {
          expected[path[i].second * kScreenWidth + path[i].first] = 7;
        }
      }
      if (display.pixels() == expected) continue;
      for (int y = 0; y < kScreenHeight; ++y) {
        for (int x = 0; x < kScreenWidth; ++x) {
          ASSERT_EQ(display.Pixel(x, y), expected[y * kScreenWidth + x]) << x << "," << y;
        }
      }
    }
  }
};

TEST_F(LineDrawingTest, LinesTakeThePatternFromTheirStartAndClipToTheScreen) {
  std::vector<Point> diagonal;
  for (int i = 0; i < 20; ++i)
    diagonal.emplace_back(i, i);
  std::vector<Point> cutDiagonal;
  for (int i = 9; i >= 0; --i)
    cutDiagonal.emplace_back(630 + i, i);
  const std::vector<PathCase> cases = {
      {"vertical down", 5, 10, 5, 25, Column(5, 10, 25)},
      {"vertical up", 5, 25, 5, 10, Column(5, 25, 10)},
      {"vertical past the bottom starts at the edge", 7, 470, 7, 485, Column(7, 479, 470)},
      {"vertical from below the bottom", 7, 485, 7, 470, Column(7, 479, 470)},
      {"vertical past the top starts at the edge", 3, 10, 3, -5, Column(3, 0, 10)},
      {"vertical from above the top", 3, -5, 3, 10, Column(3, 0, 10)},
      {"vertical through the whole height", 639, -100, 639, 900, Column(639, 479, 0)},
      {"horizontal", 10, 4, 30, 4, Row(4, 10, 30)},
      {"horizontal from its right end", 30, 4, 10, 4, Row(4, 10, 30)},
      {"horizontal past the right", 630, 4, 700, 4, Row(4, 639, 630)},
      {"horizontal from beyond the right", 700, 4, 630, 4, Row(4, 639, 630)},
      {"horizontal from beyond the left", -10, 479, 5, 479, Row(479, 0, 5)},
      {"horizontal over the whole width", -100, 9, 1000, 9, Row(9, 639, 0)},
      {"one point", 3, 3, 3, 3, {{3, 3}}},
      {"halves go to the even neighbour", 2.5f, 0.5f, 2.5f, 3.5f, Column(2, 0, 4)},
      {"other halves", 3.5f, 1.49f, 3.5f, 1.51f, Column(4, 1, 2)},
      {"diagonal from the end with the smaller x", 19, 19, 0, 0, diagonal},
      {"diagonal past the right starts at the edge", 630, 0, 650, 20, cutDiagonal},
      {"left of the screen", -1, 0, -1, 100, {}},
      {"right of the screen", 640, 0, 640, 100, {}},
      {"below the screen", 0, 480, 100, 480, {}},
      {"above the screen", 0, -1, 100, -1, {}},
      {"diagonal missing the screen", -50, 10, 10, -50, {}},
  };
  for (const PathCase& c : cases) {
    SCOPED_TRACE(c.name);
    ExpectPath(c.path, [&](std::uint16_t pattern) {
      display.DrawLine(c.x1, c.y1, c.x2, c.y2, 7, pattern);
    });
  }
}

TEST_F(LineDrawingTest, BoxSidesRunThePatternOnInTheirOrder) {
  // Row y2, row y1, column x2, column x1, each in its line's own direction.
  auto sides = [](int x1, int y1, int x2, int y2) {
    std::vector<Point> path = Row(y2, std::min(x1, x2), std::max(x1, x2));
    for (Point p : Row(y1, std::min(x1, x2), std::max(x1, x2)))
      path.push_back(p);
    for (Point p : Column(x2, y1, y2))
      path.push_back(p);
    for (Point p : Column(x1, y1, y2))
      path.push_back(p);
    return path;
  };
  const std::vector<PathCase> cases = {
      {"small box", 0, 0, 3, 2, sides(0, 0, 3, 2)},
      {"corners the other way round", 13, 12, 10, 10, sides(13, 12, 10, 10)},
      {"a box longer than the pattern", 100, 100, 130, 140, sides(100, 100, 130, 140)},
      {"bottom side cut off", 630, 470, 635, 490,
       [] {
         std::vector<Point> path = Row(470, 630, 635);
         for (Point p : Column(635, 479, 470))
           path.push_back(p);
         for (Point p : Column(630, 479, 470))
           path.push_back(p);
         return path;
       }()},
  };
  for (const PathCase& c : cases) {
    SCOPED_TRACE(c.name);
    ExpectPath(c.path,
               [&](std::uint16_t pattern) { display.DrawBox(c.x1, c.y1, c.x2, c.y2, 7, pattern); });
  }
}

TEST_F(LineDrawingTest, PatternsZeroAndEightThousandOne) {
  display.DrawLine(50, 100, 50, 115, 9, 0);
  display.DrawBox(0, 0, 639, 479, 9, 0);
  for (std::uint8_t pixel : display.pixels())
    ASSERT_EQ(pixel, 0);

  display.DrawLine(50, 100, 50, 115, 9, 0x8001);
  for (int y = 90; y < 130; ++y) {
    EXPECT_EQ(display.Pixel(50, y), (y == 100 || y == 115) ? 9 : 0) << y;
  }
  display.DrawLine(60, 100, 60, 131, 9, 0x8001);
  for (int y = 90; y < 140; ++y) {
    const bool set = y == 100 || y == 115 || y == 116 || y == 131;
    EXPECT_EQ(display.Pixel(60, y), set ? 9 : 0) << y;
  }
}

TEST_F(LineDrawingTest, ZeroBitsLeaveWhatWasThere) {
  display.DrawLine(0, 5, 639, 5, 4, 0xFFFF);
  display.DrawLine(0, 5, 15, 5, 11, 0xF0F0);
  for (int x = 0; x < 16; ++x)
    EXPECT_EQ(display.Pixel(x, 5), (x / 4) % 2 == 0 ? 11 : 4) << x;
}

TEST_F(LineDrawingTest, ColourNumbersMapToTheSixteenColours) {
  struct Case {
    int colour;
    int drawn;
  };
  display.SetTextColour(9);
  const std::vector<Case> cases = {
      {0, 0},      {1, 1},      {15, 15}, {16, 15},  {255, 15}, {256, 0},   {258, 2},
      {271, 15},   {-1, 9},     {-2, 15}, {-256, 0}, {-255, 1}, {1000, 15},  // E8h
      {32767, 15}, {-32768, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.colour);
    // Colour 6 first: something other than every expected colour.
    display.DrawBox(0, 0, 9, 9, 6, 0xFFFF);
    display.DrawLine(100, 0, 100, 0, 6, 0xFFFF);
    display.DrawBox(0, 0, 9, 9, c.colour, 0xFFFF);
    display.DrawLine(100, 0, 100, 0, c.colour, 0xFFFF);
    EXPECT_EQ(display.Pixel(5, 0), c.drawn);
    EXPECT_EQ(display.Pixel(9, 5), c.drawn);
    EXPECT_EQ(display.Pixel(100, 0), c.drawn);
  }
}

TEST_F(LineDrawingTest, SolidBoxesSetEveryPixelOfTheirSidesWhicheverWayTheCornersCome) {
  struct Case {
    float x1, y1, x2, y2;
  };
  const std::vector<Case> cases = {
      {10, 20, 30, 40}, {30, 40, 10, 20}, {30, 20, 10, 40}, {10, 40, 30, 20}, {5, 5, 5, 9},
  };
  for (const Case& c : cases) {
    display.ClearScreen();
    display.DrawBox(c.x1, c.y1, c.x2, c.y2, 13, 0xFFFF);
    const int left = static_cast<int>(std::min(c.x1, c.x2));
    const int right = static_cast<int>(std::max(c.x1, c.x2));
    const int top = static_cast<int>(std::min(c.y1, c.y2));
    const int bottom = static_cast<int>(std::max(c.y1, c.y2));
    for (int y = 0; y < 60; ++y) {
      for (int x = 0; x < 60; ++x) {
        const bool inside = x >= left && x <= right && y >= top && y <= bottom;
        const bool side = x == left || x == right || y == top || y == bottom;
        ASSERT_EQ(display.Pixel(x, y), inside && side ? 13 : 0) << x << "," << y;
      }
    }
  }
}

TEST_F(LineDrawingTest, TextOverAFrameBlanksTheFramePixelsInItsCells) {
  display.DrawBox(0, 0, 639, 479, 15, 0xFFFF);
  display.DrawLine(4, 0, 4, 479, 10, 0xFFFF);
  display.LocateCursor(1, 1);
  display.PrintText(" ", false);
  EXPECT_TRUE(CellShows(1, 1, ' ', 15));
  EXPECT_EQ(display.Pixel(8, 0), 15);   // the next cell keeps the frame
  EXPECT_EQ(display.Pixel(4, 16), 10);  // and so does the row below
}

TEST(LineDrawing, DrawingBeforeTheGraphicsModeIsError5) {
  HeadlessHost host;
  DisplaySurface display(host);
  const auto expectError5 = [](auto&& call) {
    try {
      call();
      ADD_FAILURE() << "no failure";
    } catch (const Failure& failure) {
      EXPECT_EQ(failure.code(), ErrorCode::IllegalFunctionCall);
    }
  };
  display.ClearScreen();
  display.PrintText("text works in any mode", false);
  expectError5([&] { display.DrawLine(0, 0, 10, 10, 15, 0xFFFF); });
  expectError5([&] { display.DrawBox(0, 0, 10, 10, 15, 0xFFFF); });
  expectError5([&] { display.DrawLine(1e30f, 0, 2e30f, 0, 15, 0); });
  display.SetGraphicsMode();
  EXPECT_NO_THROW(display.DrawBox(0, 0, 10, 10, 15, 0xFFFF));
  display.RestoreDisplay();
  expectError5([&] { display.DrawBox(0, 0, 10, 10, 15, 0xFFFF); });
}

// Guards on both sides of the surface catch a write just outside the framebuffer.
struct Guarded {
  explicit Guarded(Host& host) : display(host) { display.SetGraphicsMode(); }
  std::array<std::uint8_t, 1 << 16> before{};
  DisplaySurface display;
  std::array<std::uint8_t, 1 << 16> after{};
};

TEST(LineDrawing, WildArgumentsNeverWriteOutsideTheScreen) {
  const float inf = std::numeric_limits<float>::infinity();
  const float nan = std::numeric_limits<float>::quiet_NaN();
  const float big = std::numeric_limits<float>::max();
  const std::vector<float> values = {nan,    inf,     -inf,   big,    -big, 1e30f,  -1e30f,
                                     2.2e9f, -2.2e9f, 65536,  -32769, 640,  639.5f, 480,
                                     479.5f, -0.5f,   -0.51f, 0,      320,  1e-30f};
  HeadlessHost host;
  auto guarded = std::make_unique<Guarded>(host);
  DisplaySurface& display = guarded->display;
  int calls = 0;
  for (float a : values) {
    for (float b : values) {
      display.DrawLine(a, b, 320, 240, 200, 0xFFFF);
      display.DrawLine(a, 100, b, 100, -1, 0xFFFF);
      display.DrawLine(100, a, 100, b, 3, 0xFFFF);
      display.DrawLine(a, b, b, a, 14, 0xAAAA);
      display.DrawBox(a, b, -a, -b, 12, 0xFFFF);
      display.DrawBox(a, 5, b, 400, 5000, 0x1234);
      calls += 6;
    }
  }
  EXPECT_EQ(calls, 6 * static_cast<int>(values.size() * values.size()));
  for (std::uint8_t guard : guarded->before)
    ASSERT_EQ(guard, 0);
  for (std::uint8_t guard : guarded->after)
    ASSERT_EQ(guard, 0);
  for (std::uint8_t pixel : display.pixels())
    ASSERT_LE(pixel, 15);
  EXPECT_EQ(display.cursorRow(), 1);
  EXPECT_EQ(display.cursorColumn(), 1);
  EXPECT_EQ(display.textColour(), 15);
}

TEST(LineDrawing, EndsFarOffTheScreenStillDrawTheVisiblePart) {
  HeadlessHost host;
  DisplaySurface display(host);
  display.SetGraphicsMode();
  const float inf = std::numeric_limits<float>::infinity();
  display.DrawLine(5, -1e30f, 5, 1e30f, 2, 0xFFFF);
  display.DrawLine(-inf, 7, inf, 7, 3, 0xFFFF);
  display.DrawBox(-1e20f, -1e20f, 100, 200, 4, 0xFFFF);
  for (int y = 0; y < kScreenHeight; ++y) {
    if (y != 7 && y != 200) {
      EXPECT_EQ(display.Pixel(5, y), 2) << y;
    }
  }
  for (int x = 0; x < kScreenWidth; ++x) {
    if (x != 5 && x != 100) {
      EXPECT_EQ(display.Pixel(x, 7), 3) << x;
    }
  }
  for (int x = 0; x <= 100; ++x)
    EXPECT_EQ(display.Pixel(x, 200), 4) << x;
  for (int y = 0; y <= 200; ++y) {
    if (y != 7) {
      EXPECT_EQ(display.Pixel(100, y), 4) << y;
    }
  }
  EXPECT_EQ(display.Pixel(101, 200), 0);
  EXPECT_EQ(display.Pixel(100, 201), 0);
}

}  // namespace
}  // namespace provarium
