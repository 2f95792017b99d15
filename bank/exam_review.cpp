#include "bank/exam_review.h"

#include "bank/text_wrap.h"
#include "codepage/code_page.h"

namespace provarium {

namespace {

std::vector<std::string> InCodePage860(const std::vector<std::string>& rows) {
  std::vector<std::string> bytes;
  for (const std::string& row : rows)
    bytes.push_back(CodePage::Cp860().FromUtf8(row));
  return bytes;
}

ReviewQuestion ReviewOne(const DrawnQuestion& drawn) {
  ReviewQuestion review;
  review.rows = InCodePage860(QuestionRows(drawn.question->question, drawn.shownOptions()));
  review.rightAnswer = std::string(1, drawn.keyLetter());
  const auto key = static_cast<std::size_t>(drawn.question->key);
  // Shown after "Resposta certa: ": wrapped in what that leaves of the row, each further row
  // under the first.
  constexpr std::size_t kLead = 16 + 3;
  std::vector<std::string> rows;
  for (const std::string& row : WrapWords(drawn.question->options[key], kRowWidth - kLead)) {
    rows.push_back(
        (rows.empty() ? std::string(1, drawn.keyLetter()) + ") " : std::string(kLead, ' ')) + row);
  }
  review.rightOption = InCodePage860(rows);
  review.explanation = InCodePage860(ExplanationRows(drawn.question->explanation));
  return review;
}

}  // namespace

std::vector<ReviewQuestion> ReviewOf(const DrawnExam& exam) {
  std::vector<ReviewQuestion> review;
  for (const DrawnQuestion& drawn : exam.questions)
    review.push_back(ReviewOne(drawn));
  return review;
}

}  // namespace provarium
