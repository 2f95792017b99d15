/*
 * Draws the title picture on a headless machine and checks it pixel by pixel. Which picture
 * appears depends on the files a test puts in the scratch directory before it calls ShowTitle: a
 * solid font makes the text lines easy to locate, and a directory without fonts leaves the frames
 * alone. The last test opens files afterwards, to show that the title gave its file numbers back.
 */
#include "presentation/title_screen.h"

#include <gtest/gtest.h>

#include "host/headless/headless_host.h"
#include "runtime/files.h"
#include "runtime/machine.h"
#include "support/scratch_directory.h"

namespace provarium::testing {
namespace {

// A font of two bands in which every glyph is one solid column, one pixel apart.
std::string SolidFont() {
  std::vector<std::uint16_t> words(227 + 2 * 223 + 2, 0);
  words[0] = 2;  // bandCount
  words[1] = 4;  // blankAdvance
  words[2] = 1;  // glyphGap
  // Offsets count words from 1, hence the - 1. Code 33 stores 228 in word 4 and code 256 stores
  // 674 in word 227, so the last glyph's two words end at 675, the size of the vector.
  for (int code = 33; code <= 256; ++code) {
    words[static_cast<std::size_t>(code - 29 - 1)] =
        static_cast<std::uint16_t>(228 + 2 * (code - 33));
  }
  for (std::size_t n = 228; n <= words.size(); ++n)
    words[n - 1] = 0xFFFF;
  std::string bytes;
  for (std::uint16_t word : words) {
    bytes.push_back(static_cast<char>(word & 0xFF));
    bytes.push_back(static_cast<char>(word >> 8));
  }
  return bytes;
}

class TitleScreen : public ::testing::Test {
 protected:
  void SetUp() override { machine.display.SetGraphicsMode(); }
  int At(int x, int y) const { return machine.display.Pixel(x, y); }

  ScratchDirectory directory;
  HeadlessHost host;
  Machine machine{host};
};

TEST_F(TitleScreen, SixLinesInTheThirdFontAtTheirPlacesAndColours) {
  directory.Write("lucidaha.qbf", SolidFont());
  directory.Write("modern.qbf", "garbage that is never read");
  ShowTitle(machine);
  struct Line {
    int x, y, colour;
  };
  for (const Line& line : {Line{100, 60, 14}, Line{220, 130, 2}, Line{180, 200, 9},
                           Line{100, 260, 15}, Line{220, 310, 11}, Line{190, 350, 12}}) {
    SCOPED_TRACE(line.y);
    // Dark to the left and above but lit at the corner pins the start of the line to one pixel.
    // Two bands of 16 rows make the column 32 high, so row 31 is lit and row 32 is not.
    EXPECT_EQ(At(line.x - 1, line.y), 0);
    EXPECT_EQ(At(line.x, line.y - 1), 0);
    EXPECT_EQ(At(line.x, line.y), line.colour);
    EXPECT_EQ(At(line.x, line.y + 31), line.colour);
    EXPECT_EQ(At(line.x, line.y + 32), 0);
    EXPECT_EQ(At(line.x + 1, line.y), 0);  // the gap between glyphs
    EXPECT_EQ(At(line.x + 2, line.y), line.colour);
  }
  // "Apresenta :": nine glyphs two pixels apart, then the blank moves the pen by 4.
  EXPECT_EQ(At(180 + 16, 200), 9);
  // The ninth glyph at 196 leaves the pen at 198, and the blank moves it to 202, where the colon
  // is drawn.
  EXPECT_EQ(At(180 + 18, 200), 0);
  EXPECT_EQ(At(180 + 20, 200), 0);
  EXPECT_EQ(At(180 + 22, 200), 9);
}

TEST_F(TitleScreen, WithoutFontsOnlyTheFramesShowAndEmptyFontsStayBehind) {
  ShowTitle(machine);
  for (const char* font : {"modern.qbf", "lucidabl.qbf", "lucidaha.qbf"}) {
    EXPECT_TRUE(directory.Exists(font)) << font;
    EXPECT_EQ(directory.Size(font), 0u) << font;
  }
  struct Pixel {
    int x, y, colour;
  };
  for (const Pixel& p :
       {Pixel{0, 0, 0}, Pixel{1, 240, 0}, Pixel{2, 2, 12}, Pixel{9, 240, 12}, Pixel{10, 240, 0},
        Pixel{11, 240, 14}, Pixel{15, 240, 14}, Pixel{16, 240, 0}, Pixel{625, 240, 14},
        Pixel{630, 240, 0}, Pixel{631, 240, 0}, Pixel{632, 240, 12}, Pixel{639, 479, 12},
        Pixel{320, 470, 0}, Pixel{320, 471, 0}, Pixel{320, 472, 12}}) {
    EXPECT_EQ(At(p.x, p.y), p.colour) << p.x << "," << p.y;
  }
  for (int y = 16; y < 465; ++y) {
    for (int x = 16; x < 625; ++x)
      ASSERT_EQ(At(x, y), 0) << x << "," << y;
  }
}

TEST_F(TitleScreen, LeavesNoFileOpen) {
  ShowTitle(machine);
  directory.Write("per.dat", "A\r\n");
  // A number still in use would throw FileAlreadyOpen here.
  EXPECT_NO_THROW(OpenForReading(machine, "per.dat", 1));
  EXPECT_NO_THROW(OpenRecordFile(machine, "lucidaha.qbf", 3, 2));
}

}  // namespace
}  // namespace provarium::testing
