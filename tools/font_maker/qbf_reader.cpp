/*
 * Loads a font file as raw bytes, decodes words from them on demand, and draws text by following
 * the glyph directory to the column data. Nothing is validated on loading, so a bad directory
 * entry shows up when a character that uses it is drawn.
 */
#include "tools/font_maker/qbf_reader.h"

#include <fstream>
#include <iterator>
#include <stdexcept>

namespace provarium::font_maker {
namespace {

void Paint(InkImage& image, int x, int y) {
  if (x < 0 || y < 0 || x >= image.width || y >= image.height) return;
  image.ink[static_cast<std::size_t>(y) * image.width + x] = true;
}

// Word numbers are signed 16-bit values in the file and in the program's arithmetic: a step
// past 32767 wraps to a negative number, which cannot be read.
std::int32_t WordNumber(int value) {
  // 32767 + 1 becomes -32768, which CheckedWordNumber then refuses.
  return static_cast<std::int16_t>(value);
}

std::int32_t CheckedWordNumber(std::int32_t number) {
  if (number < 1) {
    throw std::runtime_error("word number " + std::to_string(number) + " cannot be read");
  }
  return number;
}

}  // namespace

std::int16_t QbfWords::Word(std::int32_t number) const {
  if (number < 1) throw std::out_of_range("word numbers start at 1");
  const auto offset = static_cast<std::size_t>(number - 1) * 2;
  const unsigned low = offset < bytes_.size() ? bytes_[offset] : 0;
  const unsigned high = offset + 1 < bytes_.size() ? bytes_[offset + 1] : 0;
  return static_cast<std::int16_t>(static_cast<std::uint16_t>(low | (high << 8)));
}

QbfWords ReadQbfFile(const std::string& path) {
  std::ifstream file(path, std::ios::binary);
  if (!file) throw std::runtime_error("cannot open " + path);
  // The extra parentheses keep this from being parsed as a function declaration.
  std::vector<std::uint8_t> bytes((std::istreambuf_iterator<char>(file)),
                                  std::istreambuf_iterator<char>());
  if (file.bad()) throw std::runtime_error("cannot read " + path);
  return QbfWords(std::move(bytes));
}

int DrawQbfText(const QbfWords& font, std::string_view text, int x, int y, InkImage& image) {
  const int bandCount = font.Word(1);
  const int blankAdvance = font.Word(2);
  const int glyphGap = font.Word(3);
  int penOffset = 0;
  for (const char character : text) {
    const int code = static_cast<unsigned char>(character);
    if (code <= 32) {
      penOffset += blankAdvance;
      continue;
    }
    // Code 33 starts at the number in word 4 and ends before the one in word 5, which is also
    // where code 34 starts.
    const int start = font.Word(code - 29);
    const int end = font.Word(code - 28);
    // With a bandCount of 0 the column loop below would never advance, so such a font is refused
    // first.
    if (start <= end - 1 && bandCount < 1) {
      throw std::runtime_error("a glyph has columns but bandCount is " + std::to_string(bandCount));
    }
    const int lastStart = WordNumber(end - 1);
    // With start 228, end 232 and bandCount 2, the columns start at words 228 and 230. A step that
    // wraps negative still passes the loop condition; the checked read then throws.
    for (int column = start; column <= lastStart; column = WordNumber(column + bandCount)) {
      for (int band = 0; band < bandCount; ++band) {
        const auto word =
            static_cast<std::uint16_t>(font.Word(CheckedWordNumber(WordNumber(column + band))));
        for (int bit = 0; bit < 16; ++bit) {
          if (word & (0x8000u >> bit)) Paint(image, x + penOffset, y + 16 * band + bit);
        }
      }
      ++penOffset;
    }
    penOffset += glyphGap;
  }
  return penOffset;
}

}  // namespace provarium::font_maker
