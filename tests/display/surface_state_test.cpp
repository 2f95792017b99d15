#include <vector>

#include "tests/display/display_fixture.h"

namespace provarium {
namespace {

ErrorCode FailureOf(auto&& call) {
  try {
    call();
  } catch (const Failure& failure) {
    return failure.code();
  }
  ADD_FAILURE() << "no failure";
  return ErrorCode::FileNotFound;
}

TEST_F(DisplayTest, TextColourAndCursorOutOfRangeAreError5AndChangeNothing) {
  display.SetTextColour(11);
  display.LocateCursor(7, 9);
  for (int colour : {-1, 16, 255, -32768, 32767}) {
    SCOPED_TRACE(colour);
    EXPECT_EQ(FailureOf([&] { display.SetTextColour(colour); }), ErrorCode::IllegalFunctionCall);
  }
  struct Position {
    int row, column;
  };
  const std::vector<Position> wrong = {{0, 1}, {31, 1}, {1, 0}, {1, 81}, {-1, -1}, {30, 81}};
  for (Position p : wrong) {
    SCOPED_TRACE(testing::Message() << p.row << "," << p.column);
    EXPECT_EQ(FailureOf([&] { display.LocateCursor(p.row, p.column); }),
              ErrorCode::IllegalFunctionCall);
  }
  EXPECT_EQ(display.textColour(), 11);
  EXPECT_EQ(display.cursorRow(), 7);
  EXPECT_EQ(display.cursorColumn(), 9);
}

TEST_F(DisplayTest, TextColourAndCursorAcceptTheirWholeRange) {
  for (int colour : {0, 15}) {
    display.SetTextColour(colour);
    EXPECT_EQ(display.textColour(), colour);
  }
  const std::vector<std::pair<int, int>> corners = {{1, 1}, {1, 80}, {30, 1}, {30, 80}};
  for (auto [row, column] : corners) {
    display.LocateCursor(row, column);
    EXPECT_EQ(display.cursorRow(), row);
    EXPECT_EQ(display.cursorColumn(), column);
  }
}

TEST_F(DisplayTest, GraphicsModeResetsEverythingAndClearScreenKeepsTheColour) {
  display.SetTextColour(4);
  display.LocateCursor(9, 9);
  display.DrawLine(0, 0, 639, 479, 3, 0xFFFF);
  display.ClearScreen();
  for (std::uint8_t pixel : display.pixels())
    ASSERT_EQ(pixel, 0);
  EXPECT_EQ(display.textColour(), 4);
  EXPECT_EQ(display.cursorRow(), 1);
  EXPECT_EQ(display.cursorColumn(), 1);

  display.LocateCursor(9, 9);
  display.DrawLine(0, 0, 639, 479, 3, 0xFFFF);
  display.SetGraphicsMode();
  for (std::uint8_t pixel : display.pixels())
    ASSERT_EQ(pixel, 0);
  EXPECT_EQ(display.textColour(), 15);
  EXPECT_EQ(display.cursorRow(), 1);
  EXPECT_EQ(display.cursorColumn(), 1);
  EXPECT_TRUE(display.graphicsMode());
}

TEST_F(DisplayTest, TextIsPaintedInTheTextColour) {
  Fill(5);
  display.SetTextColour(12);
  display.LocateCursor(4, 6);
  display.PrintText("Ab\xA7", false);
  EXPECT_TRUE(CellShows(4, 6, 'A', 12));
  EXPECT_TRUE(CellShows(4, 7, 'b', 12));
  EXPECT_TRUE(CellShows(4, 8, 0xA7, 12));
  EXPECT_TRUE(CellHolds(4, 9, 5));
}

TEST_F(DisplayTest, PaintCellLeavesTheCursorAndIgnoresCellsOffTheGrid) {
  Fill(5);
  display.LocateCursor(2, 2);
  display.PaintCell(30, 80, 'Q', 9);
  EXPECT_TRUE(CellShows(30, 80, 'Q', 9));
  const Framebuffer before = display.pixels();
  for (auto [row, column] : std::vector<std::pair<int, int>>{{0, 1}, {31, 1}, {1, 0}, {1, 81}}) {
    display.PaintCell(row, column, 'Q', 9);
  }
  EXPECT_EQ(display.pixels(), before);
  EXPECT_EQ(display.cursorRow(), 2);
  EXPECT_EQ(display.cursorColumn(), 2);
}

TEST_F(DisplayTest, CursorMarkCombinesTheBlockGlyphByExclusiveOr) {
  struct Case {
    bool insert;
    std::uint8_t glyph;
  };
  for (Case c : {Case{false, 219}, Case{true, 220}}) {
    SCOPED_TRACE(c.insert ? "insert" : "overwrite");
    Fill(6);
    display.DrawLine(16, 20, 23, 20, 9, 0xFFFF);  // graphics under the mark
    display.SetTextColour(13);
    display.LocateCursor(2, 3);
    const Framebuffer before = display.pixels();
    display.MarkCursor(c.insert);
    for (int y = 0; y < kScreenHeight; ++y) {
      for (int x = 0; x < kScreenWidth; ++x) {
        const std::uint8_t old = before[y * kScreenWidth + x];
        const bool inCell = x >= 16 && x < 24 && y >= 16 && y < 32;
        const bool ink = inCell && (kGlyphs[c.glyph][y - 16] & (0x80 >> (x - 16)));
        ASSERT_EQ(display.Pixel(x, y), ink ? old ^ 13 : old) << x << "," << y;
      }
    }
    display.MarkCursor(c.insert);
    EXPECT_EQ(display.pixels(), before);
    EXPECT_EQ(display.cursorRow(), 2);
    EXPECT_EQ(display.cursorColumn(), 3);
  }
}

TEST_F(DisplayTest, CursorMarkAfterAFullRowSitsOnItsLastCell) {
  display.LocateCursor(5, 80);
  display.PrintText("x", false);
  const Framebuffer before = display.pixels();
  display.MarkCursor(false);
  Framebuffer expected = before;
  for (int y = 0; y < 16; ++y) {
    for (int x = 0; x < 8; ++x) {
      if (kGlyphs[219][y] & (0x80 >> x)) expected[(64 + y) * kScreenWidth + 632 + x] ^= 15;
    }
  }
  EXPECT_EQ(display.pixels(), expected);
  EXPECT_EQ(display.cursorColumn(), 81);
}

TEST_F(DisplayTest, ChangesAreReportedOnceUntilTheNextChange) {
  EXPECT_TRUE(display.TakeChanged());
  EXPECT_FALSE(display.TakeChanged());
  display.LocateCursor(3, 3);
  display.SetTextColour(2);
  display.DrawLine(0, 0, 10, 0, 5, 0);
  display.DrawLine(-5, -5, -5, 50, 5, 0xFFFF);
  EXPECT_FALSE(display.TakeChanged());
  const std::vector<void (*)(DisplaySurface&)> changes = {
      [](DisplaySurface& d) { d.PrintText("a", false); },
      [](DisplaySurface& d) { d.DrawLine(0, 0, 15, 0, 5, 0x0001); },
      [](DisplaySurface& d) { d.DrawBox(0, 0, 10, 10, 5, 0xFFFF); },
      [](DisplaySurface& d) {
        d.LocateCursor(29, 1);
        d.NewLine();
      },
      [](DisplaySurface& d) { d.ClearScreen(); },
      [](DisplaySurface& d) { d.MarkCursor(true); },
      [](DisplaySurface& d) { d.PaintCell(1, 1, 'x', 3); },
  };
  for (std::size_t i = 0; i < changes.size(); ++i) {
    changes[i](display);
    EXPECT_TRUE(display.TakeChanged()) << i;
    EXPECT_FALSE(display.TakeChanged()) << i;
  }
}

TEST_F(DisplayTest, RestoreDisplayHandsTheScreenBackToTheHost) {
  EXPECT_FALSE(host.restored());
  display.RestoreDisplay();
  EXPECT_TRUE(host.restored());
  EXPECT_FALSE(display.graphicsMode());
  EXPECT_EQ(host.presentCount(), 0);
}

}  // namespace
}  // namespace provarium
