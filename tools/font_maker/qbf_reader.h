#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace provarium::font_maker {

// A .qbf file read as its words, on its own terms and independent of the writer, so that a
// preview shows what the program will draw from the file rather than what the maker meant.
class QbfWords {
 public:
  explicit QbfWords(std::vector<std::uint8_t> bytes) : bytes_(std::move(bytes)) {}

  // Word `number` (from 1), little-endian and signed. Words past the end read as 0, and a last
  // word with only its low byte present reads as that byte. Throws std::out_of_range below 1.
  std::int16_t Word(std::int32_t number) const;

 private:
  std::vector<std::uint8_t> bytes_;
};

// Reads the whole file; throws std::runtime_error when it cannot be read.
QbfWords ReadQbfFile(const std::string& path);

// A one-bit picture: true where a glyph paints.
struct InkImage {
  int width = 0;
  int height = 0;
  std::vector<bool> ink;  // row by row

  bool At(int x, int y) const { return ink[static_cast<std::size_t>(y) * width + x]; }
};

// Paints `text` (code page 437 bytes) the way the program draws font text: the header is read,
// blanks move the pen by blankAdvance, each glyph paints its columns of bandCount 16-pixel
// bands from (x, y) on, then moves the pen by glyphGap. Pixels outside the image are clipped.
// Returns the pen offset after the last character. Word numbers are 16-bit signed sums, as in
// the program. Throws std::runtime_error on a word number below 1 (a bad directory entry, or a
// step past 32767 that wrapped), and on a glyph with columns in a font whose bandCount is
// below 1.
int DrawQbfText(const QbfWords& font, std::string_view text, int x, int y, InkImage& image);

}  // namespace provarium::font_maker
