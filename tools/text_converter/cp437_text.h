#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "codepage/code_page.h"
#include "contract/exam_folder.h"

// Turns the UTF-8 text that data authors write into the code page 437 bytes (or 860, the
// Portuguese one, for a program run with --codepage 860) with CRLF line ends that the exam
// reads, and checks such bytes against what the question screen can show.
namespace provarium::cp437 {

// A line shows whole on its row up to the row's width, clear of the question frame's edge.
inline constexpr std::size_t kMaxLineLength = kRowWidth;
// The rows inside the frame of the question area.
inline constexpr auto kMaxLines = static_cast<std::size_t>(kFrameRows);

// Line and column count from 1; the column counts characters of the UTF-8 input.
struct ConversionError {
  std::size_t line = 0;
  std::size_t column = 0;
  std::string message;
};

struct Conversion {
  std::string bytes;  // code page 437, every line ended by CR LF; empty when refused
  std::optional<ConversionError> error;
};

// The code page form of one character: its own byte where the code page has it, the plain
// letter for an accented letter it lacks (ã -> a, Ê -> E), a plain stand-in for typographic
// punctuation (“ -> ", … -> ...). Empty when the character has no acceptable form. Control
// characters, line ends included, have none: the caller deals with line ends.
std::optional<std::string> EncodeCharacter(char32_t character,
                                           const CodePage& page = CodePage::Cp437());

// Converts a whole text. A byte order mark at the start is dropped; LF, CR LF and a lone CR all
// end a line; the last line gets its CR LF when the input lacks one. The first character that
// cannot be converted, or the first malformed UTF-8 sequence, refuses the whole text.
Conversion ConvertUtf8ToCp437(std::string_view utf8, const CodePage& page = CodePage::Cp437());

// Line 0 stands for the file as a whole, column 0 for the line as a whole.
struct CheckProblem {
  std::size_t line = 0;
  std::size_t column = 0;
  std::string message;
};

// Looks at converted bytes the way the item reader will split them, and reports every place
// where the rows shown would not follow the lines of the file one by one, or would not fit the
// question frame.
std::vector<CheckProblem> CheckQuestionText(std::string_view cp437);

}  // namespace provarium::cp437
