// One presentation's conversion: the 640x480 colour-index picture into the ARGB8888 texture
// pixels, through the 16-entry palette table.

#include <benchmark/benchmark.h>

#include <vector>

#include "host/sdl/frame_conversion.h"

namespace {

void BM_ConvertFramebuffer(benchmark::State& state) {
  using namespace provarium;
  Framebuffer pixels{};
  for (std::size_t i = 0; i < pixels.size(); ++i)
    pixels[i] = static_cast<std::uint8_t>(i * 7 % 16);
  const PaletteTable palette = MakeArgbPalette();
  // A texture pitch as SDL gives one: the row of 640 pixels.
  std::vector<std::uint32_t> texture(static_cast<std::size_t>(kScreenWidth) * kScreenHeight);
  for (auto _ : state) {
    ConvertFramebuffer(pixels, palette, texture.data(), kScreenWidth);
    benchmark::DoNotOptimize(texture.data());
    benchmark::ClobberMemory();
  }
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations()) * kScreenWidth *
                          kScreenHeight * 4);
}
BENCHMARK(BM_ConvertFramebuffer)->Unit(benchmark::kMicrosecond);

}  // namespace
