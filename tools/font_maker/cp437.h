#pragma once

#include <cstdint>

namespace provarium::font_maker {

// The Unicode character that code page 437 byte `code` shows. The control bytes 01h-1Fh and 7Fh
// map to their usual display forms (smileys, arrows, the house); 00h, FFh and the space map to
// U+0000, U+00A0 and U+0020.
char32_t Cp437ToUnicode(std::uint8_t code);

}  // namespace provarium::font_maker
