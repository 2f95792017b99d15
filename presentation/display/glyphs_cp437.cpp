#include "presentation/display/glyphs.h"

namespace provarium {

// Placeholder until the generated glyph table lands.
const std::array<std::array<std::uint8_t, 16>, 256> kGlyphs{};

}  // namespace provarium
