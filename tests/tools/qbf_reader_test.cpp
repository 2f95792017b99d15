#include "tools/font_maker/qbf_reader.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <stdexcept>
#include <string>
#include <vector>

namespace provarium::font_maker {
namespace {

// A hand-made file: header, directory, and words placed at chosen numbers.
class HandMadeFont {
 public:
  HandMadeFont(int bandCount, int blankAdvance, int glyphGap) {
    Set(1, bandCount);
    Set(2, blankAdvance);
    Set(3, glyphGap);
  }
  void Set(int number, int value) {
    const auto offset = static_cast<std::size_t>(number - 1) * 2;
    if (bytes_.size() < offset + 2) bytes_.resize(offset + 2, 0);
    bytes_[offset] = static_cast<std::uint8_t>(value & 0xFF);
    bytes_[offset + 1] = static_cast<std::uint8_t>((value >> 8) & 0xFF);
  }
  void Glyph(int code, int start, int end) {
    Set(code - 29, start);
    Set(code - 28, end);
  }
  QbfWords Words() const { return QbfWords(bytes_); }

 private:
  std::vector<std::uint8_t> bytes_;
};

std::vector<int> InkedColumns(const InkImage& image) {
  std::vector<int> columns;
  for (int x = 0; x < image.width; ++x) {
    for (int y = 0; y < image.height; ++y) {
      if (image.At(x, y)) {
        columns.push_back(x);
        break;
      }
    }
  }
  return columns;
}

TEST(QbfWords, ReadsPastTheEndAsZeroAndAHalfWordAsItsLowByte) {
  const QbfWords words({0x34, 0x12, 0xFF, 0xFF, 0x7F});
  EXPECT_EQ(words.Word(1), 0x1234);
  EXPECT_EQ(words.Word(2), -1);
  EXPECT_EQ(words.Word(3), 0x7F);
  EXPECT_EQ(words.Word(4), 0);
  EXPECT_THROW(words.Word(0), std::out_of_range);
}

TEST(DrawQbfText, FollowsTheColumnLayout) {
  struct Case {
    const char* name;
    int start, end;
    std::vector<int> columns;  // x of the inked columns, text drawn at x 10
    int penAfter;
  };
  // bandCount 2, gap 1; every data word from 300 on paints its band's top pixel.
  const std::vector<Case> cases = {
      {"whole columns", 300, 306, {10, 11, 12}, 4},
      {"last column runs past the end", 300, 305, {10, 11, 12}, 4},
      {"start equals end", 300, 300, {}, 1},
      {"end before start", 306, 300, {}, 1},
  };
  for (const Case& c : cases) {
    HandMadeFont font(2, 5, 1);
    font.Glyph('#', c.start, c.end);
    for (int word = 300; word <= 306; ++word)
      font.Set(word, 0x8000);
    InkImage image{40, 40, std::vector<bool>(40 * 40, false)};
    EXPECT_EQ(DrawQbfText(font.Words(), "#", 10, 0, image), c.penAfter) << c.name;
    EXPECT_EQ(InkedColumns(image), c.columns) << c.name;
  }
}

TEST(DrawQbfText, BlanksAndGapsMoveThePen) {
  HandMadeFont font(1, -2, 3);
  font.Glyph('!', 300, 301);
  font.Set(300, 0xFFFF);
  // Codes up to 32 are blanks; code 200 is a glyph without columns here.
  InkImage nothing;
  EXPECT_EQ(DrawQbfText(font.Words(), std::string("\x01 \xC8!", 4), 0, 0, nothing),
            -2 - 2 + 3 + 1 + 3);
  EXPECT_EQ(DrawQbfText(font.Words(), "", 0, 0, nothing), 0);
  // An empty file is a font without any glyph.
  EXPECT_EQ(DrawQbfText(QbfWords({}), "Provarium", 0, 0, nothing), 0);
}

TEST(DrawQbfText, RefusesWordsTheProgramCannotRead) {
  InkImage nothing;
  HandMadeFont belowOne(1, 0, 0);
  belowOne.Glyph('A', 0, 2);
  EXPECT_THROW(DrawQbfText(belowOne.Words(), "A", 0, 0, nothing), std::runtime_error);

  // The column at 32766 reads words 32766 and 32767; the step after it wraps below 1, and the
  // loop still runs, as the program's 16-bit arithmetic does.
  HandMadeFont pastTheTop(2, 0, 0);
  pastTheTop.Glyph('A', 32766, 32767);
  EXPECT_THROW(DrawQbfText(pastTheTop.Words(), "A", 0, 0, nothing), std::runtime_error);
  // The last column the maker may write ends at word 32766, its end stored as 32767.
  HandMadeFont atTheTop(2, 0, 0);
  atTheTop.Glyph('A', 32765, 32767);
  EXPECT_EQ(DrawQbfText(atTheTop.Words(), "A", 0, 0, nothing), 1);

  HandMadeFont noBands(0, 0, 0);
  noBands.Glyph('A', 300, 302);
  EXPECT_THROW(DrawQbfText(noBands.Words(), "A", 0, 0, nothing), std::runtime_error);
}

}  // namespace
}  // namespace provarium::font_maker
