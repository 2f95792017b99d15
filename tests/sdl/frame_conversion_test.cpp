#include "host/sdl/frame_conversion.h"

#include <gtest/gtest.h>

#include <vector>

namespace provarium {
namespace {

TEST(FrameConversion, EachIndexBecomesItsOpaquePaletteColourOnPaddedRows) {
  Framebuffer pixels{};
  for (int x = 0; x < 16; ++x)
    pixels[x] = static_cast<std::uint8_t>(x);
  pixels[kScreenWidth * 479 + 639] = 12;
  constexpr int kPitch = kScreenWidth + 16;
  std::vector<std::uint32_t> out(kPitch * kScreenHeight, 0x12345678);
  ConvertFramebuffer(pixels, MakeArgbPalette(), out.data(), kPitch);
  for (int x = 0; x < 16; ++x)
    EXPECT_EQ(out[x], 0xFF000000u | kPalette[x]) << x;
  EXPECT_EQ(out[16], 0xFF000000u);
  EXPECT_EQ(out[kPitch * 479 + 639], 0xFFFF5555u);
  EXPECT_EQ(out[kPitch * 479 + 640], 0x12345678u);  // padding untouched
}

}  // namespace
}  // namespace provarium
