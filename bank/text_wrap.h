#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "contract/exam_folder.h"

namespace provarium {

// Lengths here count characters (UTF-8 code points), as the screen shows one per cell.
std::size_t CharacterCount(std::string_view utf8);

// Breaks `text` into rows of at most `width` characters at blanks; a word longer than `width`
// stands alone on a row that is too long (the checker refuses such text).
std::vector<std::string> WrapWords(std::string_view text, std::size_t width);

// The rows a question's listing shows, in order: an empty row (the question frame's top edge
// crosses it), the question, an empty row, then "A) ..." to "D) ..." with their continuation
// rows indented under the text. `options` are in the order shown.
// `width` is the row's; beside a figure it is narrower.
std::vector<std::string> QuestionRows(const std::vector<std::string>& question,
                                      const std::vector<std::string>& options,
                                      std::size_t width = kRowWidth);

// A row's text keeps to kRowWidth (contract/exam_folder.h), clear of the question frame's right
// edge; under an option's "A) " three columns fewer are left.
inline constexpr std::size_t kOptionWidth = kRowWidth - 3;
// The frame's rows under the empty first row, which its top edge crosses.
inline constexpr auto kQuestionRows = static_cast<std::size_t>(kFrameRows - 1);
// An explanation shows in the review screens on at most this many rows, as wide as the
// question's, inside the same frame edges.
inline constexpr std::size_t kExplanationWidth = kRowWidth;
inline constexpr std::size_t kExplanationRows = 3;

std::vector<std::string> ExplanationRows(const std::vector<std::string>& explanation);

}  // namespace provarium
