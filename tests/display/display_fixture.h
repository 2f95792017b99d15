#pragma once

#include <gtest/gtest.h>

#include <string>

#include "core/failure.h"
#include "display/display_surface.h"
#include "codepage/glyphs.h"
#include "host/headless/headless_host.h"

namespace provarium {

// A surface in graphics mode on a headless host, with checks of what a text cell shows that
// compare against the glyph table rather than against shapes written into the tests.
class DisplayTest : public ::testing::Test {
 protected:
  void SetUp() override { display.SetGraphicsMode(); }

  // Paints every pixel in `colour`, so that a cell text output touched stands out from one it
  // did not touch whatever the glyphs look like.
  void Fill(int colour) {
    for (int y = 0; y < kScreenHeight; ++y)
      display.DrawLine(0, static_cast<float>(y), 639, static_cast<float>(y), colour, 0xFFFF);
  }

  // True when the cell shows `byte` whole: glyph pixels in `colour`, the others 0.
  bool CellShows(int row, int column, std::uint8_t byte, int colour) const {
    for (int y = 0; y < 16; ++y) {
      for (int x = 0; x < 8; ++x) {
        const bool ink = kGlyphs[byte][y] & (0x80 >> x);
        const int expected = ink ? colour : 0;
        if (display.Pixel((column - 1) * 8 + x, (row - 1) * 16 + y) != expected) return false;
      }
    }
    return true;
  }

  // True when every pixel of the cell still holds `colour`.
  bool CellHolds(int row, int column, int colour) const {
    for (int y = 0; y < 16; ++y) {
      for (int x = 0; x < 8; ++x) {
        if (display.Pixel((column - 1) * 8 + x, (row - 1) * 16 + y) != colour) return false;
      }
    }
    return true;
  }

  // True when `text` stands from (row, column) on, in text colour 15, wrapping at column 80.
  bool Shows(int row, int column, const std::string& text) const {
    for (char c : text) {
      if (column > DisplaySurface::kColumns) {
        ++row;
        column = 1;
      }
      if (!CellShows(row, column, static_cast<std::uint8_t>(c), 15)) return false;
      ++column;
    }
    return true;
  }

  // A text of `length` bytes, all different from their neighbours.
  static std::string Letters(std::size_t length, char first = 'A') {
    std::string text;
    for (std::size_t i = 0; i < length; ++i)
      text += static_cast<char>(first + i % 26);
    return text;
  }

  HeadlessHost host;
  DisplaySurface display{host};
};

}  // namespace provarium
