#pragma once

#include <array>
#include <cstdint>
#include <vector>

namespace provarium::font_maker {

// The layout of a .qbf bitmap font: 16-bit little-endian words, numbered from 1. Words 1-3 hold
// bandCount, blankAdvance and glyphGap; words 4-227 are the glyph directory, where word
// (code - 29) is where code's columns start and word (code - 28) where they end; the column
// data follows. Word numbers are signed 16-bit values, so nothing may lie past word 32767.
inline constexpr int kFirstGlyphCode = 33;
inline constexpr int kLastGlyphCode = 255;
inline constexpr int kGlyphCodeCount = kLastGlyphCode - kFirstGlyphCode + 1;
inline constexpr int kFirstDataWord = 228;
inline constexpr int kLastWordNumber = 32767;

// One pixel column of a glyph: bandCount words, top band first, bit 15 the top pixel.
using GlyphColumn = std::vector<std::uint16_t>;

struct QbfFont {
  std::int16_t bandCount = 1;
  std::int16_t blankAdvance = 0;
  std::int16_t glyphGap = 0;
  // Indexed by code - kFirstGlyphCode; a code without a glyph has no columns.
  std::array<std::vector<GlyphColumn>, kGlyphCodeCount> glyphs;
};

// The file bytes of `font`, the glyphs' columns stored one after the other in code order.
// Throws std::invalid_argument when bandCount is below 1, when a column does not have
// bandCount words, or when the data would need word numbers past 32767.
std::vector<std::uint8_t> EncodeQbf(const QbfFont& font);

}  // namespace provarium::font_maker
