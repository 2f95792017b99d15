#pragma once

#include <array>
#include <cstdint>

namespace provarium {

// The lines a text cell draws along its edges (a bit set), for a frame line that crosses text.
enum CellLine : std::uint8_t {
  kNoLine = 0,
  kOverline = 1,
  kUnderline = 2,
};

// What one cell of the terminal shows: a character the host chose, in a palette colour over a
// palette colour, with the lines a frame drew across it.
struct TerminalCell {
  char32_t character = U' ';
  std::uint8_t foreground = 0;   // palette index 0..15; of no account for a blank
  std::uint8_t background = 0;   // palette index 0..15
  std::uint8_t lines = kNoLine;  // CellLine bits
  std::uint8_t lineColour = 0;   // palette index of the lines; of no account without them

  friend bool operator==(const TerminalCell&, const TerminalCell&) = default;
};

// The character of a cell that an image shows: the writer leaves it to the image.
inline constexpr char32_t kImageCell = U'\0';

inline constexpr int kTextRows = 30;
inline constexpr int kTextColumns = 80;
inline constexpr int kCellWidth = 8;
inline constexpr int kCellHeight = 16;

using CellGrid = std::array<TerminalCell, kTextRows * kTextColumns>;

// The 128 pixels of one text cell, row by row, each a palette index.
using CellPixels = std::array<std::uint8_t, kCellWidth * kCellHeight>;

// Which picture characters the terminal's font is trusted to have.
enum class BlockSet : std::uint8_t {
  Halves,     // the full block and the four half blocks, as in code page 437 (the Linux console)
  Quadrants,  // every block element (U+2580 to U+259F), quadrants and eighth bars included
  Full,       // also the sextants and one-eighth lines of Unicode 13's legacy computing symbols
};

}  // namespace provarium
