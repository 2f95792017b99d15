/*
 * Draws the texts twice with the same routine, first to measure them and then to paint them into a
 * one-bit page, and finally enlarges that page into RGB. A second bitmap of the page's size marks
 * the line boxes, so that unpainted box pixels can be told from the margin.
 */
#include "tools/font_maker/preview.h"

#include <algorithm>

namespace provarium::font_maker {
namespace {

constexpr int kMargin = 8;
constexpr int kLineGap = 8;

}  // namespace

RgbImage RenderPreview(const QbfWords& font, const std::vector<std::string>& texts, int scale) {
  // A bandCount of 0 or less still gives a line height of 1.
  const int lineHeight = std::max(1, 16 * static_cast<int>(font.Word(1)));
  std::vector<int> widths;
  int widest = 1;
  for (const std::string& text : texts) {
    // With width and height 0, Paint clips each pixel before it touches the empty ink vector.
    InkImage nothing;  // a dry run measures the pen travel
    widths.push_back(std::max(1, DrawQbfText(font, text, 0, 0, nothing)));
    widest = std::max(widest, widths.back());
  }

  InkImage ink;
  ink.width = widest + 2 * kMargin;
  const int lineCount = static_cast<int>(texts.size());
  // Two lines of one band need 16 + 2 * 16 + 8 = 56 rows.
  ink.height = 2 * kMargin + lineCount * lineHeight + std::max(0, lineCount - 1) * kLineGap;
  ink.ink.assign(static_cast<std::size_t>(ink.width) * ink.height, false);
  std::vector<bool> box(ink.ink.size(), false);
  for (int line = 0; line < lineCount; ++line) {
    const int top = kMargin + line * (lineHeight + kLineGap);
    DrawQbfText(font, texts[line], kMargin, top, ink);
    for (int row = top; row < top + lineHeight; ++row) {
      for (int column = kMargin; column < kMargin + widths[line]; ++column) {
        box[static_cast<std::size_t>(row) * ink.width + column] = true;
      }
    }
  }

  RgbImage image;
  image.width = ink.width * scale;
  image.height = ink.height * scale;
  image.rgb.resize(static_cast<std::size_t>(image.width) * image.height * 3);
  for (int row = 0; row < image.height; ++row) {
    for (int column = 0; column < image.width; ++column) {
      // Integer division repeats pixels: at scale 3, columns 0 to 2 read source column 0.
      const std::size_t source = static_cast<std::size_t>(row / scale) * ink.width + column / scale;
      std::uint8_t* pixel =
          image.rgb.data() + (static_cast<std::size_t>(row) * image.width + column) * 3;
      // Ink is tested first because glyph pixels normally lie inside the box as well.
      if (ink.ink[source]) {
        pixel[0] = pixel[1] = pixel[2] = 255;
      } else if (box[source]) {
        pixel[0] = pixel[1] = pixel[2] = 0;
      } else {
        pixel[0] = 24, pixel[1] = 24, pixel[2] = 72;
      }
    }
  }
  return image;
}

}  // namespace provarium::font_maker
