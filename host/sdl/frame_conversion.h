#pragma once

#include <array>
#include <cstdint>

#include "host/framebuffer.h"

namespace provarium {

// The palette as ARGB8888 pixels, opaque.
using PaletteTable = std::array<std::uint32_t, 16>;
PaletteTable MakeArgbPalette();

// Writes the framebuffer as ARGB8888 pixels into `out`, rows `pitchPixels` apart. A colour
// index above 15 shows as its low four bits.
void ConvertFramebuffer(const Framebuffer& pixels, const PaletteTable& palette, std::uint32_t* out,
                        int pitchPixels);

}  // namespace provarium
