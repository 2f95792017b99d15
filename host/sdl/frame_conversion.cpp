#include "host/sdl/frame_conversion.h"

namespace provarium {

PaletteTable MakeArgbPalette() {
  PaletteTable table{};
  for (std::size_t i = 0; i < table.size(); ++i)
    table[i] = 0xFF000000u | kPalette[i];
  return table;
}

void ConvertFramebuffer(const Framebuffer& pixels, const PaletteTable& palette, std::uint32_t* out,
                        int pitchPixels) {
  const std::uint8_t* from = pixels.data();
  for (int y = 0; y < kScreenHeight; ++y) {
    std::uint32_t* row = out + static_cast<std::ptrdiff_t>(y) * pitchPixels;
    for (int x = 0; x < kScreenWidth; ++x)
      row[x] = palette[from[x] & 15];
    from += kScreenWidth;
  }
}

}  // namespace provarium
