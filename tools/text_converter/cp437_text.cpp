#include "tools/text_converter/cp437_text.h"

#include <array>
#include <cstdint>
#include <cstdio>

namespace provarium::cp437 {
namespace {

// The characters of the bytes 80h to FFh, in byte order.
constexpr std::array<char32_t, 128> kUpperHalf = {
    0x00C7, 0x00FC, 0x00E9, 0x00E2, 0x00E4, 0x00E0, 0x00E5, 0x00E7,  // 80
    0x00EA, 0x00EB, 0x00E8, 0x00EF, 0x00EE, 0x00EC, 0x00C4, 0x00C5,  // 88
    0x00C9, 0x00E6, 0x00C6, 0x00F4, 0x00F6, 0x00F2, 0x00FB, 0x00F9,  // 90
    0x00FF, 0x00D6, 0x00DC, 0x00A2, 0x00A3, 0x00A5, 0x20A7, 0x0192,  // 98
    0x00E1, 0x00ED, 0x00F3, 0x00FA, 0x00F1, 0x00D1, 0x00AA, 0x00BA,  // A0
    0x00BF, 0x2310, 0x00AC, 0x00BD, 0x00BC, 0x00A1, 0x00AB, 0x00BB,  // A8
    0x2591, 0x2592, 0x2593, 0x2502, 0x2524, 0x2561, 0x2562, 0x2556,  // B0
    0x2555, 0x2563, 0x2551, 0x2557, 0x255D, 0x255C, 0x255B, 0x2510,  // B8
    0x2514, 0x2534, 0x252C, 0x251C, 0x2500, 0x253C, 0x255E, 0x255F,  // C0
    0x255A, 0x2554, 0x2569, 0x2566, 0x2560, 0x2550, 0x256C, 0x2567,  // C8
    0x2568, 0x2564, 0x2565, 0x2559, 0x2558, 0x2552, 0x2553, 0x256B,  // D0
    0x256A, 0x2518, 0x250C, 0x2588, 0x2584, 0x258C, 0x2590, 0x2580,  // D8
    0x03B1, 0x00DF, 0x0393, 0x03C0, 0x03A3, 0x03C3, 0x00B5, 0x03C4,  // E0
    0x03A6, 0x0398, 0x03A9, 0x03B4, 0x221E, 0x03C6, 0x03B5, 0x2229,  // E8
    0x2261, 0x00B1, 0x2265, 0x2264, 0x2320, 0x2321, 0x00F7, 0x2248,  // F0
    0x00B0, 0x2219, 0x00B7, 0x221A, 0x207F, 0x00B2, 0x25A0, 0x00A0,  // F8
};

// The plain letter of each Latin-1 letter C0h to FFh, where the code page lacks the letter
// itself; a blank marks those it has, or that have no plain letter (×, Þ, ÷, þ).
constexpr std::string_view kPlainLatin1 =
    "AAAA    EEEEIIII"   // C0
    "D OOOO  OUUU Y  "   // D0
    "aaaa    eeeeiiii"   // E0
    "d oooo  ouuu y  ";  // F0
static_assert(kPlainLatin1.size() == 64);

struct Alias {
  char32_t character;
  std::string_view bytes;
};

// Characters that share a glyph of the code page, and typographic punctuation that word
// processors put into pasted text.
constexpr std::array<Alias, 13> kAliases = {{
    {0x2126, "\xEA"},  // ohm sign: Ω
    {0x03BC, "\xE6"},  // Greek mu: µ
    {0x03B2, "\xE1"},  // Greek beta, drawn like ß
    {0x2018, "'"},
    {0x2019, "'"},
    {0x2032, "'"},
    {0x201C, "\""},
    {0x201D, "\""},
    {0x201E, "\""},
    {0x2013, "-"},
    {0x2014, "-"},
    {0x2212, "-"},
    {0x2026, "..."},
}};

struct Decoded {
  char32_t character = 0;
  std::size_t length = 0;  // 0: malformed
};

// Strict UTF-8: no overlong forms, no surrogates, nothing above U+10FFFF.
Decoded DecodeUtf8(std::string_view text, std::size_t at) {
  const auto lead = static_cast<unsigned char>(text[at]);
  if (lead < 0x80) return {lead, 1};
  std::size_t length = 0;
  char32_t character = 0;
  char32_t smallest = 0;
  if ((lead & 0xE0) == 0xC0) {
    length = 2, character = lead & 0x1F, smallest = 0x80;
  } else if ((lead & 0xF0) == 0xE0) {
    length = 3, character = lead & 0x0F, smallest = 0x800;
  } else if ((lead & 0xF8) == 0xF0) {
    length = 4, character = lead & 0x07, smallest = 0x10000;
  } else {
    return {};
  }
  if (at + length > text.size()) return {};
  for (std::size_t i = 1; i < length; ++i) {
    const auto next = static_cast<unsigned char>(text[at + i]);
    if ((next & 0xC0) != 0x80) return {};
    character = (character << 6) | (next & 0x3F);
  }
  if (character < smallest || character > 0x10FFFF ||
      (character >= 0xD800 && character <= 0xDFFF)) {
    return {};
  }
  return {character, length};
}

std::string CodePointName(char32_t character) {
  char name[16];
  std::snprintf(name, sizeof name, "U+%04X", static_cast<unsigned>(character));
  return name;
}

}  // namespace

std::optional<std::string> EncodeCharacter(char32_t character) {
  if (character >= 0x20 && character < 0x7F) return std::string(1, static_cast<char>(character));
  for (std::size_t i = 0; i < kUpperHalf.size(); ++i) {
    if (kUpperHalf[i] == character) return std::string(1, static_cast<char>(0x80 + i));
  }
  if (character >= 0xC0 && character <= 0xFF) {
    const char plain = kPlainLatin1[character - 0xC0];
    if (plain != ' ') return std::string(1, plain);
  }
  for (const Alias& alias : kAliases) {
    if (alias.character == character) return std::string(alias.bytes);
  }
  return std::nullopt;
}

Conversion ConvertUtf8ToCp437(std::string_view utf8) {
  Conversion result;
  std::size_t at = 0;
  if (utf8.substr(0, 3) == "\xEF\xBB\xBF") at = 3;
  std::size_t line = 1;
  std::size_t column = 1;
  bool lineOpen = false;  // characters stand on the current line, not yet ended
  const auto refuse = [&](std::string message) {
    result.bytes.clear();
    result.error = ConversionError{line, column, std::move(message)};
    return result;
  };
  while (at < utf8.size()) {
    const char byte = utf8[at];
    if (byte == '\n' || byte == '\r') {
      at += (byte == '\r' && at + 1 < utf8.size() && utf8[at + 1] == '\n') ? 2 : 1;
      result.bytes += "\r\n";
      ++line;
      column = 1;
      lineOpen = false;
      continue;
    }
    const Decoded decoded = DecodeUtf8(utf8, at);
    if (decoded.length == 0) {
      char message[64];
      std::snprintf(message, sizeof message, "malformed UTF-8 (byte %02Xh)",
                    static_cast<unsigned>(static_cast<unsigned char>(byte)));
      return refuse(message);
    }
    const char32_t character = decoded.character;
    if (character == '\t') {
      return refuse("tab: write blanks instead, the screen shows a tab as a symbol");
    }
    if (character < 0x20 || (character >= 0x7F && character < 0xA0)) {
      return refuse("control character " + CodePointName(character) +
                    " has no place in a text file");
    }
    const std::optional<std::string> encoded = EncodeCharacter(character);
    if (!encoded) {
      return refuse(CodePointName(character) + " '" + std::string(utf8.substr(at, decoded.length)) +
                    "' has no form in code page 437");
    }
    result.bytes += *encoded;
    at += decoded.length;
    ++column;
    lineOpen = true;
  }
  if (lineOpen) result.bytes += "\r\n";
  return result;
}

std::vector<CheckProblem> CheckQuestionText(std::string_view cp437) {
  std::vector<CheckProblem> problems;
  if (cp437.empty()) {
    problems.push_back({0, 0, "the file is empty: the reader fails at its first read"});
    return problems;
  }
  std::vector<std::string_view> lines;
  for (std::size_t start = 0; start < cp437.size();) {
    const std::size_t end = cp437.find("\r\n", start);
    if (end == std::string_view::npos) {
      lines.push_back(cp437.substr(start));
      break;
    }
    lines.push_back(cp437.substr(start, end - start));
    start = end + 2;
  }
  for (std::size_t index = 0; index < lines.size(); ++index) {
    const std::string_view text = lines[index];
    const std::size_t number = index + 1;
    if (text.size() > kMaxLineLength) {
      problems.push_back({number, 0,
                          std::to_string(text.size()) + " characters; at most " +
                              std::to_string(kMaxLineLength) +
                              " fit on a row after the three leading blanks"});
    }
    const std::size_t first = text.find_first_not_of(' ');
    if (first == std::string_view::npos) continue;
    if (first > 0) {
      problems.push_back({number, 1, "leading blanks are dropped: indentation does not show"});
    }
    std::size_t commasFrom = first;
    if (text[first] == '"') {
      problems.push_back({number, first + 1,
                          "a leading double quote starts a quoted item: the quotes do not show "
                          "and the item runs to the next double quote"});
      const std::size_t closing = text.find('"', first + 1);
      if (closing == std::string_view::npos) {
        problems.push_back({number, 0,
                            "no closing double quote on this line: the item runs on over the "
                            "following lines"});
        continue;
      }
      commasFrom = closing + 1;
    }
    for (std::size_t comma = text.find(',', commasFrom); comma != std::string_view::npos;
         comma = text.find(',', comma + 1)) {
      problems.push_back({number, comma + 1,
                          "a comma ends the item: the rest of the line shows on a row of its "
                          "own"});
    }
  }
  if (lines.size() > kMaxLines) {
    problems.push_back({0, 0,
                        std::to_string(lines.size()) + " lines; at most " +
                            std::to_string(kMaxLines) + " fit inside the question frame"});
  }
  return problems;
}

}  // namespace provarium::cp437
