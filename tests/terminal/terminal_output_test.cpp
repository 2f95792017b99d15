#include "host/terminal/terminal_output.h"

#include <gtest/gtest.h>

#include "codepage/glyphs.h"
#include "host/terminal/cell_classifier.h"
#include "terminal_test_support.h"

namespace provarium {
namespace {

using terminal_test::ForeignControl;

CellGrid GridWith(int row, int column, TerminalCell cell) {
  CellGrid grid{};
  grid[row * kTextColumns + column] = cell;
  return grid;
}

TEST(TerminalWriter, SendsOnlyWhatChanged) {
  for (ColourMode mode : {ColourMode::Ansi16, ColourMode::Palette256, ColourMode::TrueColour}) {
    TerminalWriter writer(mode);
    CellGrid grid = GridWith(3, 4, TerminalCell{U'A', 15, 0});
    std::string first;
    writer.Draw(grid, first);
    EXPECT_GT(first.size(), 2400u);  // a first picture sends every cell

    std::string again;
    writer.Draw(grid, again);
    EXPECT_EQ(again, "");

    grid[22 * kTextColumns + 45] = TerminalCell{U'\u2588', 10, 0};
    std::string one;
    writer.Draw(grid, one);
    EXPECT_LT(one.size(), 64u);
    EXPECT_NE(one.find("\x1b[23;46H"), std::string::npos) << one;
    EXPECT_NE(one.find("\xe2\x96\x88"), std::string::npos);
  }
}

TEST(TerminalWriter, MovesTheCursorOnlyWhereItMustAndSetsColoursOnlyWhenTheyChange) {
  TerminalWriter writer(ColourMode::Ansi16);
  CellGrid grid{};
  std::string out;
  writer.Draw(grid, out);
  for (int column = 10; column < 13; ++column)
    grid[column] = TerminalCell{U'x', 12, 0};
  grid[20] = TerminalCell{U'y', 12, 0};
  out.clear();
  writer.Draw(grid, out);
  // Row 1: to column 11, bright red (VGA 12 is ANSI bright red, 91), three x, then 7 columns on.
  EXPECT_EQ(out, "\x1b[1;11H\x1b[91mxxx\x1b[7Cy");
}

TEST(TerminalWriter, PaletteColoursInEachMode) {
  struct Case {
    ColourMode mode;
    int colour;
    std::string foreground;
  };
  const std::vector<Case> cases = {
      {ColourMode::Ansi16, 1, "\x1b[34m"},   // VGA blue is ANSI blue (4)
      {ColourMode::Ansi16, 4, "\x1b[31m"},   // VGA red is ANSI red (1)
      {ColourMode::Ansi16, 6, "\x1b[33m"},   // brown is ANSI yellow
      {ColourMode::Ansi16, 9, "\x1b[94m"},   // bright blue
      {ColourMode::Ansi16, 14, "\x1b[93m"},  // yellow
      {ColourMode::Palette256, 12, "\x1b[38;5;203m"},
      {ColourMode::Palette256, 7, "\x1b[38;5;248m"},
      {ColourMode::TrueColour, 6, "\x1b[38;2;170;85;0m"},
  };
  for (const Case& c : cases) {
    TerminalWriter writer(c.mode);
    CellGrid grid{};
    std::string out;
    writer.Draw(grid, out);
    grid[0] = TerminalCell{U'Z', static_cast<std::uint8_t>(c.colour), 0};
    out.clear();
    writer.Draw(grid, out);
    EXPECT_EQ(out, "\x1b[1H" + c.foreground + "Z") << c.colour;
  }
}

// A frame line over text: the cell's overline or underline in the frame's colour where the
// terminal draws coloured lines, nothing of it elsewhere; the pen's lines change only when the
// next cell's differ.
TEST(TerminalWriter, LinesAcrossTextAreOverlinesAndUnderlinesInTheirColour) {
  struct Case {
    ColourMode mode;
    bool decorations;
    std::string expected;
  };
  const std::vector<Case> cases = {
      {ColourMode::TrueColour, true,
       "\x1b[1H\x1b[38;2;255;255;85;53;58;2;255;85;85mab\x1b[55;4;58;2;255;85;255mc\x1b[24md"},
      {ColourMode::Palette256, true,
       "\x1b[1H\x1b[38;5;227;53;58;5;203mab\x1b[55;4;58;5;207mc\x1b[24md"},
      {ColourMode::Ansi16, true, "\x1b[1H\x1b[93;53;58;5;9mab\x1b[55;4;58;5;13mc\x1b[24md"},
      {ColourMode::Ansi16, false, "\x1b[1H\x1b[93mabcd"},
  };
  for (const Case& c : cases) {
    TerminalWriter writer(c.mode, c.decorations);
    CellGrid grid{};
    std::string out;
    writer.Draw(grid, out);
    grid[0] = TerminalCell{U'a', 14, 0, kOverline, 12};
    grid[1] = TerminalCell{U'b', 14, 0, kOverline, 12};
    grid[2] = TerminalCell{U'c', 14, 0, kUnderline, 13};
    grid[3] = TerminalCell{U'd', 14, 0};
    out.clear();
    writer.Draw(grid, out);
    EXPECT_EQ(out, c.expected) << static_cast<int>(c.mode) << " " << c.decorations;
  }
}

TEST(TerminalWriter, AfterInvalidateEverythingIsSentAgain) {
  TerminalWriter writer(ColourMode::TrueColour);
  CellGrid grid = GridWith(0, 0, TerminalCell{U'Q', 15, 0});
  std::string out;
  writer.Draw(grid, out);
  std::size_t full = out.size();
  writer.Invalidate();
  out.clear();
  writer.Draw(grid, out);
  EXPECT_EQ(out.size(), full);
  EXPECT_EQ(out.rfind("\x1b[0m\x1b[2J", 0), 0u);
}

// Whatever bytes a question file or font puts on the screen, the terminal gets only characters
// the host chose and the writer's own sequences.
TEST(TerminalWriter, BytesFromFilesNeverReachTheTerminalRaw) {
  auto screen = terminal_test::BlankScreen();
  for (int b = 0; b < 256; ++b) {
    terminal_test::PaintGlyph(*screen, b / 80, b % 80, static_cast<std::uint8_t>(b), 1 + b % 15);
  }
  terminal_test::PaintText(*screen, 10, 0,
                           "\x1b]0;owned\x07\x1b[2J\x9b"
                           "31m\r\n\x7f",
                           14);
  // Bitmap-font-like scribbles: pixels of every colour.
  for (int i = 0; i < 640 * 64; ++i)
    screen->at(320 * 640 + i) = static_cast<std::uint8_t>(i * 7 % 16);
  for (BlockSet blocks : {BlockSet::Full, BlockSet::Quadrants, BlockSet::Halves}) {
    CellClassifier classifier(CodePage::Cp437(), blocks);
    CellGrid cells;
    classifier.ClassifyAll(*screen, cells);
    for (const TerminalCell& cell : cells) {
      EXPECT_GE(cell.character, 0x20u);
      EXPECT_FALSE(cell.character >= 0x7F && cell.character <= 0x9F)
          << static_cast<std::uint32_t>(cell.character);
    }
    for (ColourMode mode : {ColourMode::Ansi16, ColourMode::Palette256, ColourMode::TrueColour}) {
      TerminalWriter writer(mode);
      std::string out;
      writer.Draw(cells, out);
      EXPECT_EQ(ForeignControl(out), "");
    }
  }
}

}  // namespace
}  // namespace provarium
