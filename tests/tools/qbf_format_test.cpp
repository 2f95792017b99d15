#include "tools/font_maker/qbf_format.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <stdexcept>
#include <vector>

#include "tools/font_maker/qbf_reader.h"

namespace provarium::font_maker {
namespace {

std::vector<GlyphColumn>& Glyph(QbfFont& font, int code) {
  return font.glyphs[code - kFirstGlyphCode];
}

// Word n of the bytes, read here independently of both the writer and the preview reader.
int WordAt(const std::vector<std::uint8_t>& bytes, int number) {
  const auto offset = static_cast<std::size_t>(number - 1) * 2;
  return static_cast<std::int16_t>(bytes.at(offset) | (bytes.at(offset + 1) << 8));
}

TEST(EncodeQbf, WritesHeaderDirectoryAndColumnsInCodeOrder) {
  QbfFont font;
  font.bandCount = 2;
  font.blankAdvance = -3;
  font.glyphGap = 2;
  Glyph(font, 33) = {{0x8001, 0xFFFF}};
  Glyph(font, 200) = {{0x1234, 0x0000}, {0x00FF, 0xFF00}};
  Glyph(font, 255) = {{0x7FFF, 0x8000}};
  const auto bytes = EncodeQbf(font);

  ASSERT_EQ(bytes.size(), (227u + 4 * 2) * 2);
  EXPECT_EQ(WordAt(bytes, 1), 2);
  EXPECT_EQ(WordAt(bytes, 2), -3);
  EXPECT_EQ(WordAt(bytes, 3), 2);
  // Code 33: words 4 and 5; code 200: words 171 and 172; code 255: words 226 and 227.
  EXPECT_EQ(WordAt(bytes, 4), 228);
  EXPECT_EQ(WordAt(bytes, 5), 230);
  EXPECT_EQ(WordAt(bytes, 170), 230);  // code 199, no columns
  EXPECT_EQ(WordAt(bytes, 171), 230);
  EXPECT_EQ(WordAt(bytes, 172), 234);
  EXPECT_EQ(WordAt(bytes, 226), 234);
  EXPECT_EQ(WordAt(bytes, 227), 236);
  // Little-endian, top band first.
  EXPECT_EQ(bytes[227 * 2], 0x01);
  EXPECT_EQ(bytes[227 * 2 + 1], 0x80);
  const std::vector<int> data = {WordAt(bytes, 228), WordAt(bytes, 229), WordAt(bytes, 230),
                                 WordAt(bytes, 231), WordAt(bytes, 232), WordAt(bytes, 233),
                                 WordAt(bytes, 234), WordAt(bytes, 235)};
  EXPECT_EQ(data, (std::vector<int>{-32767, -1, 0x1234, 0, 0xFF, -256, 0x7FFF, -32768}));
}

TEST(EncodeQbf, EmptyFontIsHeaderAndDirectoryOnly) {
  const auto bytes = EncodeQbf(QbfFont{});
  ASSERT_EQ(bytes.size(), 227u * 2);
  for (int word = 4; word <= 227; ++word)
    EXPECT_EQ(WordAt(bytes, word), 228) << word;
}

TEST(EncodeQbf, RefusesWhatTheFormatCannotHold) {
  // Columns of one band fill words 228 to 32766 exactly; the end word 32767 still fits.
  QbfFont full;
  Glyph(full, 33).assign(32767 - 228, GlyphColumn{0});
  EXPECT_EQ(WordAt(EncodeQbf(full), 227), 32767);

  QbfFont oneTooMany = full;
  Glyph(oneTooMany, 255).push_back(GlyphColumn{0});
  EXPECT_THROW(EncodeQbf(oneTooMany), std::invalid_argument);

  QbfFont noBands;
  noBands.bandCount = 0;
  EXPECT_THROW(EncodeQbf(noBands), std::invalid_argument);

  QbfFont shortColumn;
  shortColumn.bandCount = 2;
  Glyph(shortColumn, 65) = {{0xFFFF}};
  EXPECT_THROW(EncodeQbf(shortColumn), std::invalid_argument);
}

TEST(EncodeQbf, PreviewReaderDrawsWhatWasWritten) {
  QbfFont font;
  font.bandCount = 2;
  font.blankAdvance = 4;
  font.glyphGap = 1;
  Glyph(font, 'A') = {{0x8001, 0x0000}, {0x0000, 0x0001}};
  const QbfWords words(EncodeQbf(font));
  InkImage image{20, 40, std::vector<bool>(20 * 40, false)};

  EXPECT_EQ(DrawQbfText(words, " A", 2, 3, image), 4 + 2 + 1);

  std::vector<std::pair<int, int>> inked;
  for (int y = 0; y < image.height; ++y) {
    for (int x = 0; x < image.width; ++x) {
      if (image.At(x, y)) inked.emplace_back(x, y);
    }
  }
  // Column 0 at x + blankAdvance: its top band's top and bottom pixels; column 1: the bottom
  // pixel of its second band.
  EXPECT_EQ(inked, (std::vector<std::pair<int, int>>{{6, 3}, {6, 18}, {7, 34}}));
}

}  // namespace
}  // namespace provarium::font_maker
