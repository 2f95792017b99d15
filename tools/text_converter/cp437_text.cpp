/*
 * Converts UTF-8 to single-byte text with CR LF line ends, and separately checks such text for
 * what a question file cannot show. Conversion decodes one character at a time and encodes it
 * through the code page, then the plain-letter table, then the alias list; the first character
 * without a form stops it. The check expects converted bytes, since it splits lines at CR LF and
 * counts a byte as a column.
 */
#include "tools/text_converter/cp437_text.h"

#include "codepage/code_page.h"

#include <array>
#include <cstdint>
#include <cstdio>

namespace provarium::cp437 {
namespace {

// The plain letter of each Latin-1 letter C0h to FFh, for the letters the chosen code page
// lacks; a blank marks those without a plain letter (×, Þ, ß, ÷, þ).
constexpr std::string_view kPlainLatin1 =
    "AAAAAAACEEEEIIII"   // C0
    "DNOOOOO OUUUUY  "   // D0
    "aaaaaaaceeeeiiii"   // E0
    "dnooooo ouuuuy y";  // F0
// Indexes run from 0 to 63 for C0h to FFh, so a lost or added letter would shift the letters after
// it or allow a read past the end.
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

// Pads to at least four hex digits. Even eight digits with the prefix and terminator take 11 of
// the 16 chars.
std::string CodePointName(char32_t character) {
  char name[16];
  std::snprintf(name, sizeof name, "U+%04X", static_cast<unsigned>(character));
  return name;
}

}  // namespace

// The order matters: a letter that the page holds is kept, and a substitute is used only when the
// lookup fails. The result can be longer than one byte, as with the ellipsis.
std::optional<std::string> EncodeCharacter(char32_t character, const CodePage& page) {
  if (std::optional<std::uint8_t> byte = page.FromUnicode(character)) {
    return std::string(1, static_cast<char>(*byte));
  }
  if (character >= 0xC0 && character <= 0xFF) {
    // For ã, U+00E3, the index is 35, which holds 'a'.
    const char plain = kPlainLatin1[character - 0xC0];
    if (plain != ' ') return std::string(1, plain);
  }
  for (const Alias& alias : kAliases) {
    if (alias.character == character) return std::string(alias.bytes);
  }
  return std::nullopt;
}

Conversion ConvertUtf8ToCp437(std::string_view utf8, const CodePage& page) {
  Conversion result;
  std::size_t at = 0;
  // A leading byte order mark is skipped without counting as a column.
  if (utf8.substr(0, 3) == "\xEF\xBB\xBF") at = 3;
  std::size_t line = 1;
  std::size_t column = 1;
  bool lineOpen = false;  // characters stand on the current line, not yet ended
  // Clears the bytes converted so far, so a failed result never carries partial text. The position
  // is that of the offending character, because line and column advance only after a success.
  const auto refuse = [&](std::string message) {
    result.bytes.clear();
    result.error = ConversionError{line, column, std::move(message)};
    return result;
  };
  while (at < utf8.size()) {
    const char byte = utf8[at];
    if (byte == '\n' || byte == '\r') {
      // CR LF is consumed as one line end, while a lone CR or LF counts as one by itself, so mixed
      // input comes out uniform.
      at += (byte == '\r' && at + 1 < utf8.size() && utf8[at + 1] == '\n') ? 2 : 1;
      result.bytes += "\r\n";
      ++line;
      column = 1;
      lineOpen = false;
      continue;
    }
    // Decoding moves next, not at, so that the source bytes of a character without a form can be
    // quoted in the message.
    std::size_t next = at;
    const std::optional<char32_t> decoded = DecodeUtf8(utf8, next);
    if (!decoded) {
      char message[64];
      std::snprintf(message, sizeof message, "malformed UTF-8 (byte %02Xh)",
                    static_cast<unsigned>(static_cast<unsigned char>(byte)));
      return refuse(message);
    }
    const char32_t character = *decoded;
    if (character == '\t') {
      return refuse("tab: write blanks instead, the screen shows a tab as a symbol");
    }
    if (character < 0x20 || (character >= 0x7F && character < 0xA0)) {
      return refuse("control character " + CodePointName(character) +
                    " has no place in a text file");
    }
    const std::optional<std::string> encoded = EncodeCharacter(character, page);
    if (!encoded) {
      return refuse(CodePointName(character) + " '" + std::string(utf8.substr(at, next - at)) +
                    "' has no form in code page 437");
    }
    result.bytes += *encoded;
    at = next;
    // Counts source characters, not bytes of input or output: after "é…" the column is 3.
    ++column;
    lineOpen = true;
  }
  // A last line without an end gets one. Text that already ends with one, or is empty, gains
  // nothing.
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
  // A final CR LF ends the last line and does not open another: "a", CR LF, "b", CR LF is two
  // lines.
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
                              " show whole on a row, clear of the question frame's edge"});
    }
    const std::size_t first = text.find_first_not_of(' ');
    // Lines that are empty or only blanks have no item to examine, but their length has been
    // checked already and they still count towards the line limit.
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
        // Commas after an unclosed quote belong to the quoted item, so they are not reported.
        continue;
      }
      // Commas inside the quotes do not split the item. In "a,b",c with its quotes, the search
      // starts at offset 5 and reports just the comma in column 6.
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
