#include "tools/font_maker/qbf_format.h"

#include <stdexcept>
#include <string>

namespace provarium::font_maker {
namespace {

void PutWord(std::vector<std::uint8_t>& bytes, int wordNumber, std::uint16_t value) {
  const auto offset = static_cast<std::size_t>(wordNumber - 1) * 2;
  bytes[offset] = static_cast<std::uint8_t>(value & 0xFF);
  bytes[offset + 1] = static_cast<std::uint8_t>(value >> 8);
}

}  // namespace

std::vector<std::uint8_t> EncodeQbf(const QbfFont& font) {
  if (font.bandCount < 1) throw std::invalid_argument("bandCount must be at least 1");
  const int bandCount = font.bandCount;

  // Lay the glyphs out first, so an oversized font is refused before anything is written.
  std::array<int, kGlyphCodeCount + 1> starts{};
  long nextWord = kFirstDataWord;
  for (int index = 0; index < kGlyphCodeCount; ++index) {
    starts[index] = static_cast<int>(nextWord);
    for (const GlyphColumn& column : font.glyphs[index]) {
      if (static_cast<int>(column.size()) != bandCount) {
        throw std::invalid_argument("code " + std::to_string(index + kFirstGlyphCode) +
                                    " has a column of " + std::to_string(column.size()) +
                                    " words, not bandCount");
      }
    }
    nextWord += static_cast<long>(font.glyphs[index].size()) * bandCount;
    // The end of this glyph is stored as a word number too, so it must fit as well.
    if (nextWord > kLastWordNumber) {
      throw std::invalid_argument("the glyphs need word numbers past " +
                                  std::to_string(kLastWordNumber) + " (at code " +
                                  std::to_string(index + kFirstGlyphCode) + ")");
    }
  }
  starts[kGlyphCodeCount] = static_cast<int>(nextWord);

  std::vector<std::uint8_t> bytes(static_cast<std::size_t>(nextWord - 1) * 2, 0);
  PutWord(bytes, 1, static_cast<std::uint16_t>(font.bandCount));
  PutWord(bytes, 2, static_cast<std::uint16_t>(font.blankAdvance));
  PutWord(bytes, 3, static_cast<std::uint16_t>(font.glyphGap));
  // Word (code - 29) is code's start; the entry after it, its end, is the next code's start.
  for (int index = 0; index <= kGlyphCodeCount; ++index) {
    PutWord(bytes, index + kFirstGlyphCode - 29, static_cast<std::uint16_t>(starts[index]));
  }
  for (int index = 0; index < kGlyphCodeCount; ++index) {
    int word = starts[index];
    for (const GlyphColumn& column : font.glyphs[index]) {
      for (std::uint16_t band : column)
        PutWord(bytes, word++, band);
    }
  }
  return bytes;
}

}  // namespace provarium::font_maker
