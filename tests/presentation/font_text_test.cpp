#include "presentation/font_text.h"

#include <gtest/gtest.h>

#include <map>
#include <vector>

#include "host/headless/headless_host.h"
#include "runtime/files.h"
#include "runtime/machine.h"
#include "core/failure.h"
#include "support/scratch_directory.h"

namespace provarium::testing {
namespace {

// Builds a .qbf file word by word: word n at byte offset 2(n - 1), little-endian.
class FontBuilder {
 public:
  FontBuilder(int bandCount, int blankAdvance, int glyphGap) {
    Set(1, bandCount);
    Set(2, blankAdvance);
    Set(3, glyphGap);
  }
  FontBuilder& Set(int word, int value) {
    words_[word] = static_cast<std::uint16_t>(value);
    return *this;
  }
  FontBuilder& Glyph(int code, int start, int end) {
    return Set(code - 29, start).Set(code - 28, end);
  }
  std::string Bytes() const {
    std::string bytes;
    const int last = words_.rbegin()->first;
    for (int n = 1; n <= last; ++n) {
      auto found = words_.find(n);
      std::uint16_t value = found == words_.end() ? 0 : found->second;
      bytes.push_back(static_cast<char>(value & 0xFF));
      bytes.push_back(static_cast<char>(value >> 8));
    }
    return bytes;
  }

 private:
  std::map<int, std::uint16_t> words_;
};

class FontText : public ::testing::Test {
 protected:
  void SetUp() override { machine.display.SetGraphicsMode(); }

  void Draw(const FontBuilder& font, const Text& text, std::int16_t x = 100, std::int16_t y = 50,
            std::int16_t colour = 14) {
    directory.Write("font.qbf", font.Bytes());
    OpenFontFile(machine, "font.qbf", 3);
    DrawFontText(machine, text, x, y, colour, 3);
    CloseAllFiles(machine);
  }
  // The colours of `height` pixels down from (x, y).
  std::vector<int> Column(int x, int y, int height) const {
    std::vector<int> colours;
    for (int dy = 0; dy < height; ++dy)
      colours.push_back(machine.display.Pixel(x, y + dy));
    return colours;
  }
  // The columns from x0 to x1 that hold any set pixel in rows y..y+height-1.
  std::vector<int> InkedColumns(int x0, int x1, int y = 0, int height = 480) const {
    std::vector<int> columns;
    for (int x = x0; x <= x1; ++x) {
      for (int dy = 0; dy < height; ++dy) {
        if (machine.display.Pixel(x, y + dy) != 0) {
          columns.push_back(x);
          break;
        }
      }
    }
    return columns;
  }

  ScratchDirectory directory;
  HeadlessHost host;
  Machine machine{host};
};

std::vector<int> Band(std::uint16_t word, int colour) {
  std::vector<int> colours;
  for (int bit = 15; bit >= 0; --bit)
    colours.push_back((word >> bit) & 1 ? colour : 0);
  return colours;
}

TEST_F(FontText, ColumnsComeFromTheDirectoryInStepsOfTheBandCount) {
  struct Case {
    const char* name;
    int start, end;
    std::vector<int> columns;  // expected inked pixel columns for "A" at x = 100
  };
  const std::vector<Case> cases = {
      {"S 300 E 306", 300, 306, {100, 101, 102}},
      {"S 300 E 305: the last column runs past E", 300, 305, {100, 101, 102}},
      {"S = E", 300, 300, {}},
      {"E < S", 306, 300, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    machine.display.ClearScreen();
    FontBuilder font(2, 0, 0);
    font.Glyph('A', c.start, c.end);
    for (int word = 300; word <= 306; ++word)
      font.Set(word, 0xFFFF);
    Draw(font, "A");
    EXPECT_EQ(InkedColumns(90, 120), c.columns);
  }
}

TEST_F(FontText, BandWordsPaintTopBitFirstAndLeaveClearBitsAlone) {
  FontBuilder font(2, 0, 0);
  font.Glyph('A', 300, 306).Set(300, 0x8001).Set(301, 0xFFFF).Set(302, 0x0000).Set(303, 0x1234);
  font.Set(304, 0xFFFF).Set(305, 0x8001);
  machine.display.DrawLine(101, 50, 101, 81, 9, 0xFFFF);  // under the middle column
  Draw(font, "A");
  EXPECT_EQ(Column(100, 50, 16), Band(0x8001, 14));
  EXPECT_EQ(Column(100, 66, 16), Band(0xFFFF, 14));
  EXPECT_EQ(Column(101, 50, 16), std::vector<int>(16, 9));  // 0000h painted nothing
  std::vector<int> mixed = Band(0x1234, 14);
  for (int& colour : mixed)
    colour = colour ? 14 : 9;
  EXPECT_EQ(Column(101, 66, 16), mixed);
  EXPECT_EQ(Column(102, 66, 16), Band(0x8001, 14));  // word 305, read past E - 1
}

TEST_F(FontText, ThePenMovesByColumnsGapsAndBlanks) {
  struct Case {
    const char* name;
    int blankAdvance, glyphGap;
    Text text;
    std::vector<int> columns;
  };
  // "A" is two columns wide; "B" (words 310..) one column.
  const std::vector<Case> cases = {
      {"two glyphs with a gap", 5, 3, "AB", {100, 101, 105}},
      {"two leading blanks", 5, 3, "  B", {110}},
      {"control codes are blanks", 4, 0, std::string("\x01\x1F", 2) + "B", {108}},
      {"negative gap overlaps", 5, -2, "AB", {100, 101}},
      {"negative blank moves left", -3, 0, " B", {97}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    machine.display.ClearScreen();
    FontBuilder font(1, c.blankAdvance, c.glyphGap);
    font.Glyph('A', 300, 302).Glyph('B', 302, 303);  // B's start is A's end word
    font.Set(300, 0xFFFF).Set(301, 0xFFFF).Set(302, 0xFFFF);
    Draw(font, c.text);
    EXPECT_EQ(InkedColumns(80, 130), c.columns);
  }
}

TEST_F(FontText, CodesAbove127AreGlyphs) {
  FontBuilder font(1, 7, 0);
  font.Glyph(200, 300, 301).Set(300, 0xFFFF);
  Draw(font, "\xC8");
  EXPECT_EQ(InkedColumns(90, 120), std::vector<int>{100});
}

TEST_F(FontText, ASecondColourDrawnOverTheFirstShowsWhereBitsAreSet) {
  FontBuilder font(1, 0, 0);
  font.Glyph('A', 300, 301).Set(300, 0xF0F0);
  directory.Write("font.qbf", font.Bytes());
  OpenFontFile(machine, "font.qbf", 1);
  machine.display.DrawLine(100, 50, 100, 65, 9, 0xFFFF);
  DrawFontText(machine, "A", 100, 50, 12, 1);
  DrawFontText(machine, "A", 100, 50, 13, 1);
  std::vector<int> expected = Band(0xF0F0, 13);
  for (int& colour : expected)
    colour = colour ? 13 : 9;
  EXPECT_EQ(Column(100, 50, 16), expected);
}

TEST_F(FontText, AnEmptyFontDrawsNothingAndAMissingOneIsCreatedEmpty) {
  OpenFontFile(machine, "missing.qbf", 2);
  DrawFontText(machine, "Provarium", 100, 50, 15, 2);
  CloseAllFiles(machine);
  EXPECT_TRUE(directory.Exists("missing.qbf"));
  EXPECT_EQ(directory.Size("missing.qbf"), 0u);
  EXPECT_TRUE(InkedColumns(0, 639).empty());
}

TEST_F(FontText, FontsOutsideTheFormatNeitherHangNorWrap) {
  struct Case {
    const char* name;
    FontBuilder font;
    std::vector<int> columns;
  };
  const std::vector<Case> cases = {
      // Without bands the column loop could not advance: the glyph is skipped, gap kept.
      {"band count 0", FontBuilder(0, 0, 4).Glyph('A', 300, 302).Glyph('B', 302, 303), {}},
      {"band count -1", FontBuilder(-1, 0, 4).Glyph('A', 300, 302), {}},
      // The step after the last column passes 32767: the loop ends there, in 32 bits.
      {"top of the word range",
       FontBuilder(2, 0, 0).Glyph('A', 32766, 32767).Set(32766, 0xFFFF).Set(32767, 0xFFFF),
       {100}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    machine.display.ClearScreen();
    Draw(c.font, "AB");
    EXPECT_EQ(InkedColumns(80, 130), c.columns);
  }
}

TEST_F(FontText, FailuresOfTheFontFile) {
  // Not open, even for an empty text: the header read fails.
  try {
    DrawFontText(machine, "", 0, 0, 15, 4);
    FAIL() << "drew with no file open";
  } catch (const Failure& failure) {
    EXPECT_EQ(failure.code(), ErrorCode::BadFileNameOrNumber);
  }
  // A directory entry of 0 for a glyph with columns reaches word 0.
  directory.Write("bad.qbf", FontBuilder(1, 0, 0).Glyph('A', 0, 3).Bytes());
  OpenFontFile(machine, "bad.qbf", 1);
  try {
    DrawFontText(machine, "A", 0, 0, 15, 1);
    FAIL() << "read word 0";
  } catch (const Failure& failure) {
    EXPECT_EQ(failure.code(), ErrorCode::BadRecordNumber);
  }
  // The same file number twice.
  try {
    OpenFontFile(machine, "bad.qbf", 1);
    FAIL() << "opened twice";
  } catch (const Failure& failure) {
    EXPECT_EQ(failure.code(), ErrorCode::FileAlreadyOpen);
  }
}

}  // namespace
}  // namespace provarium::testing
