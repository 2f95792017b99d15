#pragma once

#include <array>
#include <cstdint>

namespace provarium {

// An 8x16 character set of the PC display: 256 glyphs of 16 rows, bit 7 the leftmost pixel.
using GlyphTable = std::array<std::array<std::uint8_t, 16>, 256>;

// Code page 437, the PC's own, and code page 860, the Portuguese one (ã, õ, Á, Ê ... where
// 437 has ä, å, ë ...). Both generated from the same Terminus source.
extern const GlyphTable kGlyphs;
extern const GlyphTable kGlyphsCp860;

}  // namespace provarium
