#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "bank/bank_reader.h"
#include "bank/exam_draw.h"
#include "bank/exam_writer.h"
#include "bank/text_wrap.h"
#include "codepage/code_page.h"
#include "exam_fixture.h"

namespace provarium::testing {
namespace {

// A drawn exam written into the run's folder by the program's own folder writer, fonts and
// all, run by the unchanged exam driver.
class DrawnExamRun : public ExamRun {
 protected:
  void Draw(std::uint64_t seed) {
    bank = ReadBank(PROVARIUM_DATA_DIR "/bank");
    ASSERT_TRUE(bank.errors.empty());
    exam = DrawExam(bank, seed, {});
    WriteExamFolder(exam, directory.path().string(), PROVARIUM_DATA_DIR);
  }
  std::string Key(std::size_t question) const {
    return std::string(1, exam.questions[question].keyLetter());
  }

  Bank bank;
  DrawnExam exam;
};

TEST_F(DrawnExamRun, AnsweringFromTheKeyGivesTwentyOfTwenty) {
  Draw(11);
  std::vector<std::string> answers;
  for (std::size_t i = 0; i < 20; ++i) {
    // Half typed in small letters: the exam folds a lone a to d.
    std::string key = Key(i);
    if (i % 2 == 1) key[0] = static_cast<char>(key[0] - 'A' + 'a');
    answers.push_back(key);
  }
  AnswerAll(answers);
  EXPECT_EQ(Run(), 0);
  ASSERT_EQ(resultRows.size(), 2u);
  EXPECT_NE(resultRows[0].find("Acertou  20  perguntas em 20"), std::string::npos);
  for (int n = 1; n <= 20; ++n) {
    EXPECT_NE(seen[n].echo.find("correcta"), std::string::npos) << n;
    EXPECT_EQ(seen[n].listingPauses, 0) << n;
  }
}

// The written key follows the shuffled options: the letter that was right in the bank's own
// order is, in most questions, no longer the key, and answering with it loses those points.
TEST_F(DrawnExamRun, AShuffledOrderStillJudgesRight) {
  Draw(12);
  std::vector<std::string> answers;
  int stillRight = 0;
  for (const DrawnQuestion& drawn : exam.questions) {
    const char bankLetter = static_cast<char>('A' + drawn.question->key);
    answers.emplace_back(1, bankLetter);
    stillRight += bankLetter == drawn.keyLetter();
  }
  ASSERT_LT(stillRight, 20);
  AnswerAll(answers);
  EXPECT_EQ(Run(), 0);
  ASSERT_EQ(resultRows.size(), 2u);
  EXPECT_NE(resultRows[0].find("Acertou  " + std::to_string(stillRight) + " "), std::string::npos)
      << resultRows[0];
}

// The first question screen shows the drawn question's rows, byte for byte: its text, then the
// options in their drawn order, lettered.
TEST_F(DrawnExamRun, TheQuestionScreenShowsTheDrawnOptionsInOrder) {
  Draw(13);
  std::vector<std::string> rows;
  alsoObserve = [&] {
    if (rows.empty() && ScreenText(machine.display, 2, 32, 12) == "PERGUNTA N\xA7 ") {
      // Columns 2 to 79: the frame's sides run through the first and the last.
      for (int row = 3; row <= 18; ++row) {
        std::string text = ScreenText(machine.display, row, 2, 78);
        rows.push_back(text.erase(text.find_last_not_of(' ') + 1));
      }
    }
  };
  AnswerAll(std::vector<std::string>(20, "A"));
  EXPECT_EQ(Run(), 0);
  ASSERT_FALSE(rows.empty());
  const DrawnQuestion& first = exam.questions[0];
  const std::vector<std::string> expected =
      QuestionRows(first.question->question, first.shownOptions());
  // Row 3, the empty first row, lies under the frame's top edge; the rest read back as written.
  for (std::size_t i = 1; i < expected.size(); ++i) {
    std::string row = "  " + CodePage::Cp860().FromUtf8(expected[i]);
    EXPECT_EQ(rows[i], row.erase(row.find_last_not_of(' ') + 1)) << i;
  }
}

}  // namespace
}  // namespace provarium::testing
