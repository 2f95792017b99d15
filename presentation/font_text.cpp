#include "presentation/font_text.h"

#include "runtime/files.h"
#include "runtime/machine.h"

namespace provarium {

namespace {

constexpr int kWordLength = 2;
constexpr int kBandHeight = 16;
constexpr int kLastBlankCode = 32;
// For a glyph code c, word (c - kDirectoryBias) holds its first word and the next word its end.
constexpr int kDirectoryBias = 29;

}  // namespace

void OpenFontFile(Machine& machine, const Text& fileName, const std::int16_t& fileNumber) {
  OpenRecordFile(machine, fileName, fileNumber, kWordLength);
}

void DrawFontText(Machine& machine, const Text& text, const std::int16_t& x, const std::int16_t& y,
                  const std::int16_t& colour, const std::int16_t& fileNumber) {
  const std::int16_t bandCount = ReadRecord(machine, fileNumber, 1);
  const std::int16_t blankAdvance = ReadRecord(machine, fileNumber, 2);
  const std::int16_t glyphGap = ReadRecord(machine, fileNumber, 3);
  std::int16_t penOffset = 0;

  const std::size_t length = text.size();
  for (std::size_t i = 0; i < length; ++i) {
    const int code = static_cast<std::uint8_t>(text[i]);
    if (code <= kLastBlankCode) {
      penOffset = static_cast<std::int16_t>(penOffset + blankAdvance);
      continue;
    }
    const std::int16_t glyphStart = ReadRecord(machine, fileNumber, code - kDirectoryBias);
    const std::int16_t glyphEnd = ReadRecord(machine, fileNumber, code - kDirectoryBias + 1);

    // Word numbers run in 32 bits, so a glyph at the top of the word range ends its column
    // loop instead of wrapping into a bad record number. A font without bands cannot step
    // through its columns: such a glyph draws nothing rather than looping for ever.
    if (bandCount >= 1 && glyphStart <= glyphEnd - 1) {
      // The columns start at S, S + H, ... up to E - 1, each H words long; their words are
      // read in one go, the same words the column loop would read one by one.
      const std::int32_t columns = (glyphEnd - glyphStart + bandCount - 1) / bandCount;
      const std::vector<std::int16_t> words = ReadRecords(
          machine, fileNumber, glyphStart, static_cast<std::size_t>(columns) * bandCount);
      std::size_t next = 0;
      for (std::int32_t c = 0; c < columns; ++c) {
        const int column = x + penOffset;
        for (std::int32_t k = 0; k < bandCount; ++k) {
          const auto pattern = static_cast<std::uint16_t>(words[next++]);
          const int top = y + kBandHeight * k;
          machine.display.DrawLine(static_cast<float>(column), static_cast<float>(top),
                                   static_cast<float>(column),
                                   static_cast<float>(top + kBandHeight - 1), colour, pattern);
        }
        penOffset = static_cast<std::int16_t>(penOffset + 1);
      }
    }
    penOffset = static_cast<std::int16_t>(penOffset + glyphGap);
  }
}

}  // namespace provarium
