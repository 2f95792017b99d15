#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>

#include "exam_fixture.h"

namespace provarium::testing {
namespace {

const std::string kKey20 =
    "A\r\nB\r\nC\r\nD\r\nA\r\nB\r\nC\r\nD\r\nA\r\nB\r\n"
    "C\r\nD\r\nA\r\nB\r\nC\r\nD\r\nA\r\nB\r\nC\r\nD\r\n";

std::vector<std::string> Repeat(const std::string& answer, int times) {
  return std::vector<std::string>(static_cast<std::size_t>(times), answer);
}

// Row 23 from column 7 as the driver writes it: the answer echo, the verdict at column 40.
std::string Echo(const std::string& answer, bool correct) {
  std::string row = "A sua resposta foi ...  [ " + answer + " ] ";
  row.resize(33, ' ');
  row += correct ? "A resposta estava correcta !" : "A resposta estava ERRADA !";
  return row;
}

TEST_F(ExamRun, JudgesAnswersTypedInEitherCaseAndCountsThem) {
  WriteExam(kKey20);
  std::vector<std::string> answers = {"a", "B", "c", "D", "A", "x", "ab", "", " d ", "b"};
  for (int i = 10; i < 20; ++i)
    answers.push_back("A");
  AnswerAll(answers);
  EXPECT_EQ(Run(), 0);

  EXPECT_EQ(seen[1].echo, Echo("A", true));
  EXPECT_EQ(seen[2].echo, Echo("B", true));
  EXPECT_EQ(seen[6].echo, Echo("x", false));
  EXPECT_EQ(seen[7].echo, Echo("ab", false));
  EXPECT_EQ(seen[8].echo, Echo("", false));
  EXPECT_EQ(seen[9].echo, Echo("D", false));  // blanks dropped, folded, but the key says A
  EXPECT_EQ(seen[10].echo, Echo("B", true));
  // Of the last ten "A"s, questions 13 and 17 expect A.
  ASSERT_EQ(resultRows.size(), 2u);
  EXPECT_NE(resultRows[0].find("Acertou  8  perguntas em 20"), std::string::npos);
  EXPECT_NE(resultRows[1].find("Lamento mas tem que estudar mais..."), std::string::npos);
  EXPECT_TRUE(host.restored());
}

TEST_F(ExamRun, PassesWithTenAndShowsTheResultUntilAKey) {
  WriteExam(kKey20);
  std::vector<std::string> answers = {"A", "B", "C", "D", "A", "B", "C", "D", "A", "B"};
  for (int i = 10; i < 20; ++i)
    answers.push_back("E");
  AnswerAll(answers);
  EXPECT_EQ(Run(), 0);
  ASSERT_EQ(resultRows.size(), 2u);
  EXPECT_NE(resultRows[0].find("Acertou  10  perguntas em 20"), std::string::npos);
  EXPECT_NE(resultRows[1].find("Parabens passou o exame...."), std::string::npos);
}

// One row of a table of exams, each run on a fixture of its own (a fresh directory, host and
// machine): its name, as gtest shows it, comes from the row.
template <typename Row>
class ExamTable : public ExamRun, public ::testing::WithParamInterface<Row> {
 public:
  static std::string RowName(const ::testing::TestParamInfo<Row>& info) {
    std::string name = info.param.name;
    for (char& c : name) {
      if (!std::isalnum(static_cast<unsigned char>(c))) c = '_';
    }
    return name;
  }
};

struct KeyRow {
  const char* name;
  std::string perDat;
  std::vector<std::string> answers;
  std::vector<bool> correct;  // for the first answers
};

using ShortKeysEmptyLinesAndSmallLettersInTheKey = ExamTable<KeyRow>;

TEST_P(ShortKeysEmptyLinesAndSmallLettersInTheKey, JudgesEachAnswerAgainstItsItem) {
  const KeyRow& row = GetParam();
  directory.Write("per.dat", row.perDat);
  for (int n = 1; n <= 20; ++n)
    WriteQuestion(n, "Pergunta\r\n");
  std::vector<std::string> answers = row.answers;
  answers.resize(20, "nada");
  AnswerAll(answers);
  std::vector<std::string> echoes;
  alsoObserve = [&] {
    if (ScreenRow(machine.display, 24).find("Prima") != std::string::npos) {
      echoes.push_back(EchoRow(machine.display));
    }
  };
  EXPECT_EQ(Run(), 0);
  ASSERT_EQ(echoes.size(), 21u);  // twenty questions and the result screen
  for (std::size_t i = 0; i < row.correct.size(); ++i) {
    std::string shown = answers[i];
    if (shown.size() == 1 && shown[0] >= 'a' && shown[0] <= 'd') shown[0] -= 32;
    EXPECT_EQ(echoes[i], Echo(shown, row.correct[i])) << "question " << i + 1;
  }
}

INSTANTIATE_TEST_SUITE_P(
    ExamRun, ShortKeysEmptyLinesAndSmallLettersInTheKey,
    ::testing::Values(
        // Three items: from question 4 on only the empty answer is right.
        KeyRow{"short key",
               "A\r\nB\r\nC\r\n",
               {"a", "b", "c", "", "A"},
               {true, true, true, true, false}},
        // The empty line takes slot 2 and shifts B to slot 3.
        KeyRow{"empty line", "A\r\n\r\nB\r\n", {"A", "", "B", "B"}, {true, true, true, false}},
        // A key "b" is never matched: a typed b arrives as B.
        KeyRow{"small letter", "b\r\nB\r\n", {"b", "b"}, {false, true}},
        // Twenty answers and an empty last line make 21 items; the 21st is dropped.
        KeyRow{"21 items", kKey20 + "\r\n", {"A", "B"}, {true, true}}),
    ShortKeysEmptyLinesAndSmallLettersInTheKey::RowName);

TEST_F(ExamRun, ListingPausesAfterEvery24Items) {
  WriteExam(kKey20);
  const std::vector<std::pair<int, int>> itemsAndPauses = {{10, 0}, {24, 1}, {25, 1}, {48, 2}};
  for (std::size_t i = 0; i < itemsAndPauses.size(); ++i) {
    WriteQuestion(static_cast<int>(i) + 1, Lines(itemsAndPauses[i].first));
  }
  // The pauses end with Shift alone, which queues nothing, so the answers stay as typed.
  for (const auto& [items, pauses] : itemsAndPauses) {
    for (int p = 0; p < pauses; ++p)
      host.KeyWhenIdle(KeyEvent::ModifierDown());
    host.TypeWhenIdle("A\r ");
  }
  AnswerAll(Repeat("A", 16));
  EXPECT_EQ(Run(), 0);
  for (std::size_t i = 0; i < itemsAndPauses.size(); ++i) {
    SCOPED_TRACE(itemsAndPauses[i].first);
    EXPECT_EQ(seen[static_cast<int>(i) + 1].listingPauses, itemsAndPauses[i].second);
  }
  EXPECT_EQ(seen[1].echo, Echo("A", true));
  EXPECT_EQ(seen[2].echo, Echo("A", false));
}

TEST_F(ExamRun, AnEnterThatEndsTheListingPauseAnswersEmpty) {
  WriteExam("\r\n");
  WriteQuestion(1, Lines(24));
  host.TypeWhenIdle("\r ");  // Enter ends the pause and, still queued, the answer
  AnswerAll(Repeat("x", 19));
  EXPECT_EQ(Run(), 0);
  EXPECT_EQ(seen[1].echo, Echo("", true));
}

TEST_F(ExamRun, ALongQuestionScrollsTheListingAndTheFramesStayPut) {
  WriteExam(kKey20);
  WriteQuestion(1, Lines(30, "item "));
  std::vector<std::string> rows;
  alsoObserve = [&] {
    if (rows.empty() && machine.display.Pixel(30, 341) == 13) {  // at the answer prompt
      rows = {ScreenRow(machine.display, 27), ScreenRow(machine.display, 28)};
    }
  };
  host.KeyWhenIdle(KeyEvent::ModifierDown());
  AnswerAll(Repeat("A", 20));
  EXPECT_EQ(Run(), 0);
  ASSERT_EQ(rows.size(), 2u);
  EXPECT_EQ(rows[0], "   item 29");
  EXPECT_EQ(rows[1], "   item 30");
}

TEST_F(ExamRun, AKeyDuringTheTitlePauseEndsItAndStartsTheFirstAnswer) {
  WriteExam(kKey20);
  host.KeyAt(kTimerHz, KeyEvent::Char('b'));  // one second into the five-second pause
  host.TypeWhenIdle("\r ");
  AnswerAll(Repeat("A", 19));
  EXPECT_EQ(Run(), 0);
  EXPECT_EQ(seen[1].echo, Echo("B", false));  // folded to B; the key says A
  ASSERT_FALSE(host.toneLog().empty());
  EXPECT_LT(host.toneLog().front().start, 2 * kTimerHz);  // the pause did not run its 5 s
}

TEST_F(ExamRun, AKeyPressedDuringAVerdictTuneEndsTheContinueWait) {
  WriteExam(kKey20);
  // The title pause ends at 5 s; question 1's wrong verdict "g" then plays for half a second.
  host.KeyAt(5 * kTimerHz + kTimerHz / 5, KeyEvent::Char(' '));
  host.TypeWhenIdle("E\r");  // no continue key for question 1: the one from the tune does it
  AnswerAll(Repeat("B", 19));
  EXPECT_EQ(Run(), 0);
  EXPECT_EQ(seen[2].echo, Echo("B", true));
}

TEST_F(ExamRun, WrongVerdictNoteIsAQuarterUntilTheFirstCorrectTuneSetsTwelfths) {
  WriteExam(kKey20);
  AnswerAll({"E", "B", "E"});
  EXPECT_THROW(Run(), HeadlessStall);  // the script ends after question 3
  std::vector<TonePart> gNotes;
  for (const auto& record : host.toneLog()) {
    if (record.part.frequency == 1568) gNotes.push_back(record.part);
  }
  // Question 1's "g" (a quarter), then question 3's (a twelfth). The correct tunes of
  // question 2 hold no G in octave 4.
  ASSERT_EQ(gNotes.size(), 2u);
  EXPECT_EQ(gNotes[0].length, (262u) * kMusicTick);
  EXPECT_EQ(gNotes[1].length, (57u + 28u) * kMusicTick);
}

struct MissingFileRow {
  const char* name;
  bool keyPresent;
  std::string key;
  bool questionPresent;
  std::string question;
  std::string message;
};

using MissingOrEmptyFilesStopWithTheReportAndStatusOne = ExamTable<MissingFileRow>;

TEST_P(MissingOrEmptyFilesStopWithTheReportAndStatusOne, ReportsTheBasicError) {
  const MissingFileRow& row = GetParam();
  if (row.keyPresent) directory.Write("per.dat", row.key);
  if (row.questionPresent) WriteQuestion(1, row.question);
  host.TypeWhenIdle(" ");  // the key that the report waits for
  std::string screen;
  alsoObserve = [&] {
    screen.clear();
    for (int r = 1; r <= 30; ++r)
      screen += ScreenRow(machine.display, r) + "\n";
  };
  EXPECT_EQ(Run(), 1);
  EXPECT_NE(screen.find(row.message + " in module "), std::string::npos) << screen;
  EXPECT_NE(screen.find("Hit any key to return to system"), std::string::npos) << screen;
  EXPECT_TRUE(host.restored());
}

INSTANTIATE_TEST_SUITE_P(
    ExamRun, MissingOrEmptyFilesStopWithTheReportAndStatusOne,
    ::testing::Values(
        MissingFileRow{"no per.dat", false, "", true, "Q\r\n", "File not found"},
        MissingFileRow{"empty per.dat", true, "", true, "Q\r\n", "Input past end of file"},
        MissingFileRow{"blank last line", true, "A\r\n   ", true, "Q\r\n",
                       "Input past end of file"},
        MissingFileRow{"no question file", true, "A\r\n", false, "", "File not found"},
        MissingFileRow{"empty question file", true, "A\r\n", true, "", "Input past end of file"}),
    MissingOrEmptyFilesStopWithTheReportAndStatusOne::RowName);

TEST_F(ExamRun, MissingFontsLeaveTheFramesOnlyAndEmptyFilesBehind) {
  WriteExam(kKey20);
  Framebuffer title{};
  alsoObserve = [&] {
    if (host.waitCount() == 1) title = machine.display.pixels();
  };
  EXPECT_THROW(Run(), HeadlessStall);  // no keys: the run stops at question 1
  for (const char* font : {"modern.qbf", "lucidabl.qbf", "lucidaha.qbf"}) {
    EXPECT_TRUE(directory.Exists(font)) << font;
    EXPECT_EQ(directory.Size(font), 0u) << font;
  }
  auto at = [&](int x, int y) { return title[static_cast<std::size_t>(y * kScreenWidth + x)]; };
  EXPECT_EQ(at(0, 0), 0);
  EXPECT_EQ(at(2, 2), 12);
  EXPECT_EQ(at(639, 479), 12);
  EXPECT_EQ(at(10, 10), 0);
  EXPECT_EQ(at(11, 11), 14);
  EXPECT_EQ(at(630, 470), 0);
  const int inside = static_cast<int>(std::count_if(
      title.begin(), title.end(), [](auto p) { return p != 0 && p != 12 && p != 14; }));
  EXPECT_EQ(inside, 0);
  for (int y = 16; y < 465; ++y) {
    for (int x = 16; x < 625; ++x)
      ASSERT_EQ(at(x, y), 0) << x << "," << y;
  }
}

}  // namespace
}  // namespace provarium::testing
