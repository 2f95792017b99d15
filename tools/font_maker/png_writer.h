#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace provarium::font_maker {

struct RgbImage {
  int width = 0;
  int height = 0;
  std::vector<std::uint8_t> rgb;  // three bytes a pixel, row by row
};

// Writes `image` as an 8-bit RGB PNG; throws std::runtime_error when that fails.
void WritePng(const RgbImage& image, const std::string& path);

}  // namespace provarium::font_maker
