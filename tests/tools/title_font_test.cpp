// The committed title font must fit the title screen: its six lines, each 16 x bandCount rows
// from its y, may not run into each other nor past the inner frame at x 625.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tools/font_maker/qbf_reader.h"

namespace provarium::font_maker {
namespace {

TEST(TitleFont, SixLinesFitInsideTheInnerFrame) {
  const QbfWords font = ReadQbfFile(std::string(PROVARIUM_DATA_DIR) + "/lucidaha.qbf");
  ASSERT_EQ(font.Word(1), 2);
  struct Line {
    const char* text;
    int x, y;
  };
  const std::vector<Line> lines = {{"Zorvelanto", 100, 60},   {"QZ7KPZ", 220, 130},
                                   {"Apresenta :", 180, 200}, {"Provarium", 100, 260},
                                   {"Classe B", 220, 310},    {"Versao 1.00", 190, 350}};
  for (const Line& line : lines) {
    InkImage image{640, 480, std::vector<bool>(640 * 480, false)};
    DrawQbfText(font, line.text, line.x, line.y, image);
    int inked = 0;
    for (int y = 0; y < image.height; ++y) {
      for (int x = 0; x < image.width; ++x) {
        if (!image.At(x, y)) continue;
        ++inked;
        EXPECT_TRUE(x >= line.x && x < 625 && y >= line.y && y < line.y + 32)
            << line.text << " at " << x << "," << y;
      }
    }
    EXPECT_GT(inked, 100) << line.text;
  }
}

}  // namespace
}  // namespace provarium::font_maker
