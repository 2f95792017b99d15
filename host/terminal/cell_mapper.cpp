#include "host/terminal/cell_mapper.h"

#include <bit>
#include <functional>
#include <limits>
#include <vector>

#include "host/framebuffer.h"

namespace provarium {

namespace {

// A set of the 128 pixels of a cell, pixel y * 8 + x at bit (y * 8 + x) % 64 of word / 64.
struct Mask {
  std::uint64_t words[2] = {0, 0};

  void Set(int index) { words[index / 64] |= std::uint64_t{1} << (index % 64); }
  int CountWith(const Mask& other) const {
    return std::popcount(words[0] & other.words[0]) + std::popcount(words[1] & other.words[1]);
  }
};

struct Shape {
  char32_t character;
  Mask mask;  // the pixels drawn in the foreground colour
};

Mask MaskOf(const std::function<bool(int x, int y)>& inside) {
  Mask mask;
  for (int y = 0; y < kCellHeight; ++y) {
    for (int x = 0; x < kCellWidth; ++x) {
      if (inside(x, y)) mask.Set(y * kCellWidth + x);
    }
  }
  return mask;
}

// The candidates in order of preference: on equal fit the earlier (and shorter in UTF-8) wins.
std::vector<Shape> MakeShapes(BlockSet blocks) {
  std::vector<Shape> shapes;
  auto add = [&shapes](char32_t c, const std::function<bool(int, int)>& inside) {
    shapes.push_back(Shape{c, MaskOf(inside)});
  };
  add(0x2580, [](int, int y) { return y < 8; });
  add(0x2584, [](int, int y) { return y >= 8; });
  add(0x258C, [](int x, int) { return x < 4; });
  add(0x2590, [](int x, int) { return x >= 4; });
  if (blocks == BlockSet::Halves) return shapes;

  // Quadrants: which of upper left, upper right, lower left, lower right each one fills.
  struct Quadrant {
    char32_t c;
    bool ul, ur, ll, lr;
  };
  static constexpr Quadrant kQuadrants[] = {
      {0x2598, true, false, false, false}, {0x259D, false, true, false, false},
      {0x2596, false, false, true, false}, {0x2597, false, false, false, true},
      {0x259A, true, false, false, true},  {0x259E, false, true, true, false},
      {0x2599, true, false, true, true},   {0x259B, true, true, true, false},
      {0x259C, true, true, false, true},   {0x259F, false, true, true, true},
  };
  for (const Quadrant& q : kQuadrants) {
    add(q.c, [q](int x, int y) {
      bool left = x < 4, top = y < 8;
      return top ? (left ? q.ul : q.ur) : (left ? q.ll : q.lr);
    });
  }
  // Bars growing from the bottom and from the left, and the thin bars at the other two edges.
  static constexpr int kLowerRows[] = {14, 12, 10, 6, 4, 2};
  static constexpr char32_t kLower[] = {0x2581, 0x2582, 0x2583, 0x2585, 0x2586, 0x2587};
  for (int i = 0; i < 6; ++i)
    add(kLower[i], [i](int, int y) { return y >= kLowerRows[i]; });
  static constexpr int kLeftColumns[] = {7, 6, 5, 3, 2, 1};
  static constexpr char32_t kLeft[] = {0x2589, 0x258A, 0x258B, 0x258D, 0x258E, 0x258F};
  for (int i = 0; i < 6; ++i)
    add(kLeft[i], [i](int x, int) { return x < kLeftColumns[i]; });
  add(0x2594, [](int, int y) { return y < 2; });
  add(0x2595, [](int x, int) { return x >= 7; });
  // Thin lines across the middle of the cell: a frame line seldom falls on an edge. Unicode 13
  // has a one-eighth line for each place; where its characters cannot be trusted, the box
  // drawing lines that every font has stand for a line anywhere inside the cell, drawn across
  // its middle.
  const bool legacyLines = blocks == BlockSet::Full;
  for (int k = 1; k <= 6; ++k) {
    add(legacyLines ? 0x1FB76 + static_cast<char32_t>(k - 1) : U'\u2500',
        [k](int, int y) { return y / 2 == k; });
    add(legacyLines ? 0x1FB70 + static_cast<char32_t>(k - 1) : U'\u2502',
        [k](int x, int) { return x == k; });
  }
  if (blocks == BlockSet::Quadrants) {
    // The half lines, for where a frame line ends inside a cell (a corner's stub), which the
    // sextants would draw.
    for (int k = 1; k <= 6; ++k) {
      add(U'\u2574', [k](int x, int y) { return y / 2 == k && x < 4; });
      add(U'\u2576', [k](int x, int y) { return y / 2 == k && x >= 4; });
      add(U'\u2575', [k](int x, int y) { return x == k && y < 8; });
      add(U'\u2577', [k](int x, int y) { return x == k && y >= 8; });
    }
    return shapes;
  }
  // Sextants: two columns by three rows; bit 2 * row + column of the pattern fills that part.
  // The patterns of the empty, full and half cells are not in the range.
  for (int pattern = 1; pattern < 63; ++pattern) {
    if (pattern == 21 || pattern == 42) continue;
    char32_t c = 0x1FB00 + static_cast<char32_t>(pattern - 1 - (pattern > 21) - (pattern > 42));
    add(c, [pattern](int x, int y) {
      int third = y < 5 ? 0 : y < 11 ? 1 : 2;
      return (pattern >> (third * 2 + (x >= 4 ? 1 : 0))) & 1;
    });
  }
  return shapes;
}

const std::vector<Shape>& Shapes(BlockSet blocks) {
  static const std::vector<Shape> halves = MakeShapes(BlockSet::Halves);
  static const std::vector<Shape> quadrants = MakeShapes(BlockSet::Quadrants);
  static const std::vector<Shape> full = MakeShapes(BlockSet::Full);
  switch (blocks) {
    case BlockSet::Halves:
      return halves;
    case BlockSet::Quadrants:
      return quadrants;
    case BlockSet::Full:
      break;
  }
  return full;
}

// Squared distance of two palette colours in RGB.
struct Distances {
  int value[16][16];
  Distances() {
    for (int a = 0; a < 16; ++a) {
      for (int b = 0; b < 16; ++b) {
        int sum = 0;
        for (int shift : {16, 8, 0}) {
          int d = static_cast<int>((kPalette[a] >> shift) & 0xFF) -
                  static_cast<int>((kPalette[b] >> shift) & 0xFF);
          sum += d * d;
        }
        value[a][b] = sum;
      }
    }
  }
};

}  // namespace

TerminalCell ApproximateCell(const CellPixels& pixels, BlockSet blocks) {
  static const Distances kDistance;
  Mask colourMasks[16];
  int counts[16] = {};
  for (int i = 0; i < kCellWidth * kCellHeight; ++i) {
    int colour = pixels[i] & 15;
    colourMasks[colour].Set(i);
    ++counts[colour];
  }
  int present[16];
  int presentCount = 0;
  for (int c = 0; c < 16; ++c) {
    if (counts[c] > 0) present[presentCount++] = c;
  }

  // The cost of drawing a part with these pixel counts in each of the cell's colours.
  auto partCosts = [&](const int* partCounts, long* costs) {
    for (int i = 0; i < presentCount; ++i) {
      long sum = 0;
      for (int j = 0; j < presentCount; ++j) {
        sum += static_cast<long>(partCounts[j]) * kDistance.value[present[j]][present[i]];
      }
      costs[i] = sum;
    }
  };

  // Candidates compare by cost; on equal cost two colours beat one (a thin line that half fills
  // a bar still shows), and colour 0 behind beats another (the screen's own background).
  struct Key {
    long cost;
    int oneColour;
    int backgroundNotZero;
    bool operator<(const Key& other) const {
      if (cost != other.cost) return cost < other.cost;
      if (oneColour != other.oneColour) return oneColour < other.oneColour;
      return backgroundNotZero < other.backgroundNotZero;
    }
  };
  Key bestKey{std::numeric_limits<long>::max(), 1, 1};
  TerminalCell best;
  for (const Shape& shape : Shapes(blocks)) {
    int inside[16], outside[16];
    for (int j = 0; j < presentCount; ++j) {
      inside[j] = colourMasks[present[j]].CountWith(shape.mask);
      outside[j] = counts[present[j]] - inside[j];
    }
    long fgCosts[16], bgCosts[16];
    partCosts(inside, fgCosts);
    partCosts(outside, bgCosts);
    for (int f = 0; f < presentCount; ++f) {
      for (int b = 0; b < presentCount; ++b) {
        Key key{fgCosts[f] + bgCosts[b], f == b ? 1 : 0, present[b] != 0 ? 1 : 0};
        if (key < bestKey) {
          bestKey = key;
          best = TerminalCell{shape.character, static_cast<std::uint8_t>(present[f]),
                              static_cast<std::uint8_t>(present[b])};
        }
      }
    }
  }
  // One colour for the whole cell: a blank on that background.
  int all[16];
  for (int j = 0; j < presentCount; ++j)
    all[j] = counts[present[j]];
  long uniformCosts[16];
  partCosts(all, uniformCosts);
  for (int u = 0; u < presentCount; ++u) {
    Key key{uniformCosts[u], 1, present[u] != 0 ? 1 : 0};
    if (key < bestKey) {
      bestKey = key;
      best = TerminalCell{U' ', 0, static_cast<std::uint8_t>(present[u])};
    }
  }
  if (best.character != U' ' && best.foreground == best.background) {
    best = TerminalCell{U' ', 0, best.background};
  }
  return best;
}

}  // namespace provarium
