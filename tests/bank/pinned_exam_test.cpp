#include <gtest/gtest.h>

#include <array>
#include <string>
#include <vector>

#include "bank/bank_question.h"
#include "bank/exam_draw.h"

namespace provarium {
namespace {

// Two topics the syllabus does not know (so each weighs its size), five questions and three,
// the key on a different option from one question to the next.
Bank SmallBank() {
  Bank bank;
  const std::vector<std::pair<std::string, std::vector<std::pair<std::string, int>>>> topics = {
      {"alfa", {{"alf-1", 0}, {"alf-2", 1}, {"alf-3", 2}, {"alf-4", 3}, {"alf-5", 0}}},
      {"beta", {{"bet-1", 1}, {"bet-2", 2}, {"bet-3", 3}}},
  };
  for (const auto& [name, questions] : topics) {
    BankTopic topic;
    topic.name = name;
    for (const auto& [id, key] : questions) {
      BankQuestion question;
      question.id = id;
      question.topic = name;
      question.question = {"Pergunta " + id};
      question.options = {id + " a", id + " b", id + " c", id + " d"};
      question.key = key;
      question.categories = 0b1110;
      topic.questions.push_back(question);
    }
    bank.topics.push_back(topic);
  }
  return bank;
}

// The same exam on any machine: for one seed, which questions, in which order, each with its
// options in which order and so the letter of its key. A change here changes every exam a
// candidate was given a seed for.
TEST(PinnedExam, OneSeedGivesTheseQuestionsInThisOrderWithTheseOptions) {
  struct Drawn {
    std::string id;
    std::array<int, 4> order;
    char key;
  };
  const std::vector<Drawn> pinned = {
      {"bet-1", {2, 0, 3, 1}, 'D'}, {"alf-2", {0, 3, 2, 1}, 'D'}, {"alf-3", {2, 3, 0, 1}, 'A'},
      {"bet-3", {3, 0, 2, 1}, 'A'}, {"alf-4", {3, 2, 1, 0}, 'A'},
  };
  const Bank bank = SmallBank();
  const DrawnExam exam = DrawExam(bank, 2026, {}, pinned.size());
  EXPECT_EQ(exam.seed, 2026u);
  ASSERT_EQ(exam.questions.size(), pinned.size());
  for (std::size_t i = 0; i < pinned.size(); ++i) {
    SCOPED_TRACE(i);
    const DrawnQuestion& drawn = exam.questions[i];
    EXPECT_EQ(drawn.question->id, pinned[i].id);
    EXPECT_EQ(drawn.order, pinned[i].order);
    EXPECT_EQ(drawn.keyLetter(), pinned[i].key);
  }
}

}  // namespace
}  // namespace provarium
