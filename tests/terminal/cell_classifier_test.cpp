#include "host/terminal/cell_classifier.h"

#include <gtest/gtest.h>

#include <map>

#include "codepage/code_page.h"
#include "codepage/glyphs.h"
#include "host/terminal/cell_mapper.h"
#include "terminal_test_support.h"

namespace provarium {
namespace {

using terminal_test::BlankScreen;
using terminal_test::Fill;
using terminal_test::PaintGlyph;

bool IsBlockOrSextant(char32_t c) {
  return (c >= 0x2580 && c <= 0x259F) || (c >= 0x1FB00 && c <= 0x1FB3B) ||
         (c >= 0x1FB70 && c <= 0x1FB7B);
}

class CellClassifierTest : public ::testing::Test {
 protected:
  std::unique_ptr<Framebuffer> screen = BlankScreen();
  CellClassifier classifier{CodePage::Cp437(), BlockSet::Full};
};

TEST_F(CellClassifierTest, EveryGlyphOfItsOwnIsItsCharacterInItsColour) {
  std::map<std::array<std::uint8_t, 16>, int> sharing;
  for (int b = 0; b < 256; ++b)
    ++sharing[kGlyphs[b]];
  int checked = 0;
  for (int b = 0; b < 256; ++b) {
    const auto& glyph = kGlyphs[b];
    bool blank = glyph == std::array<std::uint8_t, 16>{};
    bool full = glyph == kGlyphs[0xDB];
    if (blank || full || sharing[glyph] > 1) continue;
    PaintGlyph(*screen, 5, 7, static_cast<std::uint8_t>(b), 14);
    TerminalCell cell = classifier.Classify(*screen, 5, 7);
    EXPECT_EQ(cell, (TerminalCell{Cp437ToUnicode(static_cast<std::uint8_t>(b)), 14, 0}))
        << "byte " << b;
    ++checked;
  }
  EXPECT_GT(checked, 200);
}

TEST_F(CellClassifierTest, BlankAndSolidCells) {
  EXPECT_EQ(classifier.Classify(*screen, 0, 0), (TerminalCell{U' ', 0, 0}));
  Fill(*screen, 8, 0, 15, 15, 12);
  EXPECT_EQ(classifier.Classify(*screen, 0, 1), (TerminalCell{U' ', 0, 12}));
}

TEST_F(CellClassifierTest, TextUnderTheCursorMarkShowsInReverse) {
  PaintGlyph(*screen, 22, 30, 'A', 10);
  for (int y = 22 * 16; y < 23 * 16; ++y) {
    for (int x = 30 * 8; x < 31 * 8; ++x)
      screen->at(y * kScreenWidth + x) ^= 10;
  }
  EXPECT_EQ(classifier.Classify(*screen, 22, 30), (TerminalCell{U'A', 0, 10}));
}

TEST_F(CellClassifierTest, FrameCellsBecomeBlocksInTheFrameColour) {
  // The question area's frame: three pixels thick, from (2, 36) inwards.
  for (int ring = 0; ring < 3; ++ring) {
    Fill(*screen, 2 + ring, 36 + ring, 637 - ring, 36 + ring, 12);
    Fill(*screen, 2 + ring, 36 + ring, 2 + ring, 298 - ring, 12);
  }
  struct Expect {
    int row, column;
  };
  for (Expect at : {Expect{2, 10}, Expect{5, 0}, Expect{2, 0}}) {
    TerminalCell cell = classifier.Classify(*screen, at.row, at.column);
    EXPECT_TRUE(IsBlockOrSextant(cell.character)) << at.row << "," << at.column;
    EXPECT_EQ(cell.foreground, 12);
    EXPECT_EQ(cell.background, 0);
  }
  // The top edge runs through pixel rows 4..6 of text row 3: the one-eighth line over rows 4
  // and 5 fits it best.
  EXPECT_EQ(classifier.Classify(*screen, 2, 10).character, U'\U0001FB77');
}

// The top edge of the question frame runs through text row 3, where a question's first item
// may stand: the text stays readable, the line over it as its overline.
TEST_F(CellClassifierTest, TextCrossedByAFrameKeepsItsCharacters) {
  const std::string line = "Pergunta de abertura, qual e a frequencia dos 30 MHz?";
  terminal_test::PaintText(*screen, 2, 3, line, 14);
  Fill(*screen, 0, 36, 639, 38, 12);
  CellGrid cells;
  CellKinds kinds;
  classifier.ClassifyAll(*screen, cells, kinds);
  for (std::size_t i = 0; i < line.size(); ++i) {
    const int at = 2 * kTextColumns + 3 + static_cast<int>(i);
    if (line[i] == ' ') {
      // A blank under the line is the line alone: a picture.
      EXPECT_TRUE(IsBlockOrSextant(cells[at].character)) << i;
      EXPECT_EQ(kinds[at], CellKind::Picture) << i;
    } else {
      EXPECT_EQ(cells[at], (TerminalCell{static_cast<char32_t>(line[i]), 14, 0, kOverline, 12}))
          << i << " '" << line[i] << "'";
      EXPECT_EQ(kinds[at], CellKind::Characters) << i;
    }
  }
}

// A glyph and straight lines across the whole cell, of its own colour or another.
TEST_F(CellClassifierTest, GlyphsUnderStraightLinesAreTheirCharacterWithTheLines) {
  struct Line {
    int first, last;  // pixel rows of the cell
  };
  struct Case {
    const char* name;
    std::uint8_t byte;
    int glyphColour;
    std::vector<Line> lines;
    int lineColour;
    TerminalCell expected;
  };
  const std::vector<Case> cases = {
      {"above the glyph", 'n', 14, {{0, 2}}, 12, {U'n', 14, 0, kOverline, 12}},
      {"through its upper half", 'g', 14, {{4, 6}}, 12, {U'g', 14, 0, kOverline, 12}},
      {"below the glyph", 'A', 15, {{13, 15}}, 13, {U'A', 15, 0, kUnderline, 13}},
      {"through its lower half", 'p', 10, {{11, 13}}, 13, {U'p', 10, 0, kUnderline, 13}},
      {"one line of its own colour", 'e', 14, {{4, 6}}, 14, {U'e', 14, 0, kOverline, 14}},
      {"two lines", 'x', 14, {{1, 2}, {14, 15}}, 12, {U'x', 14, 0, kOverline | kUnderline, 12}},
      {"a letter of the upper half", 0x87, 14, {{0, 1}}, 12, {U'\u00e7', 14, 0, kOverline, 12}},
  };
  for (const Case& c : cases) {
    auto pixels = BlankScreen();
    PaintGlyph(*pixels, 4, 9, c.byte, c.glyphColour);
    for (Line line : c.lines)
      Fill(*pixels, 72, 64 + line.first, 79, 64 + line.last, c.lineColour);
    EXPECT_EQ(classifier.Classify(*pixels, 4, 9), c.expected) << c.name;
  }
}

TEST_F(CellClassifierTest, LinesThatLeaveNoGlyphAreApproximated) {
  struct Rectangle {
    int x1, y1, x2, y2, colour;
  };
  struct Case {
    const char* name;
    std::vector<Rectangle> fills;  // over an H in colour 14
  };
  const std::vector<Case> cases = {
      {"a line and a third colour", {{72, 64, 79, 65, 12}, {72, 72, 79, 79, 9}}},
      {"a line so thick that too little of the glyph shows", {{72, 64, 79, 75, 12}}},
      {"two lines of two colours", {{72, 64, 79, 65, 12}, {72, 78, 79, 79, 13}}},
  };
  for (const Case& c : cases) {
    auto pixels = BlankScreen();
    PaintGlyph(*pixels, 4, 9, 'H', 14);
    for (const Rectangle& r : c.fills)
      Fill(*pixels, r.x1, r.y1, r.x2, r.y2, r.colour);
    CellGrid cells;
    CellKinds kinds;
    classifier.ClassifyAll(*pixels, cells, kinds);
    EXPECT_TRUE(IsBlockOrSextant(cells[4 * kTextColumns + 9].character)) << c.name;
    EXPECT_EQ(kinds[4 * kTextColumns + 9], CellKind::Picture) << c.name;
  }
}

// Where glyphs differ only under the line, the likelier in text is shown, and beside a digit a
// digit: "3" and "S" share every row the line leaves.
TEST_F(CellClassifierTest, AGuessUnderALineTakesDigitsBesideDigits) {
  terminal_test::PaintText(*screen, 2, 3, "S3 30 Sa", 14);
  Fill(*screen, 0, 36, 639, 38, 12);
  CellGrid cells;
  classifier.ClassifyAll(*screen, cells);
  std::u32string shown;
  for (int column = 3; column < 11; ++column)
    shown += cells[2 * kTextColumns + column].character;
  EXPECT_EQ(shown.substr(3, 2), U"30");
  EXPECT_EQ(shown[6], U'S');
  EXPECT_EQ(shown[7], U'a');
}

TEST_F(CellClassifierTest, TextBuriedUnderAFrameIsApproximated) {
  // A thick band leaves too little of the glyph to tell it.
  PaintGlyph(*screen, 2, 10, 'H', 14);
  Fill(*screen, 80, 34, 87, 45, 12);
  TerminalCell cell = classifier.Classify(*screen, 2, 10);
  EXPECT_NE(cell.character, U'H');
  EXPECT_TRUE(IsBlockOrSextant(cell.character) || cell.character == U' ');
}

// Without sextants, whatever the pixels, a picture cell is one of the box drawing lines or
// block elements that every common monospace font has.
TEST(CellMapper, WithoutSextantsOnlyWhatEveryFontHas) {
  CellPixels pixels{};
  for (int seed = 1; seed < 2000; ++seed) {
    for (std::size_t i = 0; i < pixels.size(); ++i)
      pixels[i] =
          static_cast<std::uint8_t>((seed * 7919 + i * i * seed) % 97 % 3 * (seed % 15 + 1) % 16);
    const char32_t c = ApproximateCell(pixels, BlockSet::Quadrants).character;
    EXPECT_TRUE(c == U' ' || (c >= 0x2500 && c <= 0x259F))
        << seed << " U+" << std::hex << static_cast<std::uint32_t>(c);
  }
}

TEST(CellMapper, PicksTheShapeAndTheColoursThatFitBest) {
  struct Case {
    const char* name;
    int x1, y1, x2, y2;  // a rectangle of colour 9 over colour 0 in one cell
    BlockSet blocks;
    TerminalCell expected;
  };
  const std::vector<Case> cases = {
      {"upper half", 0, 0, 7, 7, BlockSet::Full, {U'\u2580', 9, 0}},
      {"lower half", 0, 8, 7, 15, BlockSet::Halves, {U'\u2584', 9, 0}},
      {"upper left quadrant", 0, 0, 3, 7, BlockSet::Full, {U'\u2598', 9, 0}},
      {"upper left quadrant without quadrants", 0, 0, 3, 7, BlockSet::Halves, {U'\u2580', 9, 0}},
      {"top third: a sextant", 0, 0, 7, 4, BlockSet::Full, {U'\U0001FB02', 9, 0}},
      {"left column of the upper two thirds", 0, 0, 3, 10, BlockSet::Full, {U'\U0001FB04', 9, 0}},
      {"a bar growing from the bottom", 0, 12, 7, 15, BlockSet::Full, {U'\u2582', 9, 0}},
      {"one stray pixel: blank", 3, 3, 3, 3, BlockSet::Full, {U' ', 0, 0}},
      {"a thin line across: the one-eighth line",
       0,
       6,
       7,
       7,
       BlockSet::Full,
       {U'\U0001FB78', 9, 0}},
      {"a thin line across without sextants: the box line",
       0,
       6,
       7,
       7,
       BlockSet::Quadrants,
       {U'\u2500', 9, 0}},
      {"a thin line down without sextants: the box line",
       5,
       0,
       5,
       15,
       BlockSet::Quadrants,
       {U'\u2502', 9, 0}},
      {"a corner's stub without sextants: the half line",
       6,
       0,
       7,
       5,
       BlockSet::Quadrants,
       {U'\u2575', 9, 0}},
      {"upper left quadrant without sextants", 0, 0, 3, 7, BlockSet::Quadrants, {U'\u2598', 9, 0}},
  };
  for (const Case& c : cases) {
    CellPixels pixels{};
    for (int y = c.y1; y <= c.y2; ++y) {
      for (int x = c.x1; x <= c.x2; ++x)
        pixels[y * 8 + x] = 9;
    }
    EXPECT_EQ(ApproximateCell(pixels, c.blocks), c.expected) << c.name;
  }
}

}  // namespace
}  // namespace provarium
