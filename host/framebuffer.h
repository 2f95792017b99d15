#pragma once

#include <array>
#include <cstdint>

namespace provarium {

// The picture the program draws: 640x480 pixels, one byte per pixel, each a colour index 0..15.
inline constexpr int kScreenWidth = 640;
inline constexpr int kScreenHeight = 480;

using Framebuffer = std::array<std::uint8_t, kScreenWidth * kScreenHeight>;

// The standard VGA 16-colour palette on a 0..255 scale, as 0xRRGGBB.
inline constexpr std::array<std::uint32_t, 16> kPalette = {
    0x000000, 0x0000AA, 0x00AA00, 0x00AAAA, 0xAA0000, 0xAA00AA, 0xAA5500, 0xAAAAAA,
    0x555555, 0x5555FF, 0x55FF55, 0x55FFFF, 0xFF5555, 0xFF55FF, 0xFFFF55, 0xFFFFFF,
};

}  // namespace provarium
