#pragma once

#include <array>
#include <cstdint>
#include <unordered_map>

#include "host/framebuffer.h"
#include "host/terminal/terminal_cell.h"

namespace provarium {

using GlyphTable = std::array<std::array<std::uint8_t, 16>, 256>;

// Decides what each text cell of the framebuffer becomes on the terminal. A cell whose pixels
// are exactly one glyph in one colour over another (text, and text under the line input's
// cursor mark) is that character, mapped from code page 437; a cell of colour 0 alone is a
// blank; every other cell is approximated with block characters.
class CellClassifier {
 public:
  CellClassifier(const GlyphTable& glyphs, BlockSet blocks);

  TerminalCell Classify(const Framebuffer& pixels, int row, int column) const;
  void ClassifyAll(const Framebuffer& pixels, CellGrid& cells) const;

 private:
  struct Bits {
    std::uint64_t top, bottom;
    friend bool operator==(const Bits&, const Bits&) = default;
  };
  struct BitsHash {
    std::size_t operator()(const Bits& bits) const {
      return std::hash<std::uint64_t>()(bits.top * 0x9E3779B97F4A7C15ull ^ bits.bottom);
    }
  };

  std::unordered_map<Bits, std::uint8_t, BitsHash> glyphByBits_;
  BlockSet blocks_;
};

}  // namespace provarium
