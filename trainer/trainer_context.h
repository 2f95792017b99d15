#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "bank/bank_question.h"
#include "bank/figure_image.h"
#include "history/card_book.h"
#include "history/history_store.h"

namespace provarium {

struct Machine;

// Where the figures' images are found: the first folder that holds the image wins.
class FigureShelf {
 public:
  explicit FigureShelf(std::vector<std::string> folders) : folders_(std::move(folders)) {}
  // The image of `question`'s figure, or nothing when it has none or it cannot be read.
  const FigureImage* Find(const BankQuestion& question);

 private:
  std::vector<std::string> folders_;
  std::map<std::string, std::unique_ptr<FigureImage>> loaded_;
};

// What every trainer screen works with: the machine, the bank, the history, the figures, and
// the candidate's choices.
struct TrainerContext {
  Machine& machine;
  const Bank& bank;
  HistoryStore& history;
  FigureShelf& figures;
  // BankHashes(bank), made when first needed (QuestionHashes).
  std::map<std::string, std::string> hashes = {};
  std::string fontFolder = {};  // the bundled fonts, for the title
  int category = 1;
  std::vector<std::string> topics = {};  // --topic: limits practice and study
  std::size_t count = 20;                // --count: the questions of a study session
  // A fresh seed for a draw, when none was asked for.
  std::function<std::uint64_t()> randomSeed = {};
  // Lines for standard error once the screen is given back (the seeds drawn with).
  std::vector<std::string> farewell = {};
  // The memory of every question, made from the history when first needed and kept up to date
  // with each answer recorded, so that no screen replays the whole history again.
  std::unique_ptr<CardBook> cards = {};
};

// The memory of the candidate's questions (see TrainerContext::cards).
const CardBook& Cards(TrainerContext& context);
// The hashes of the bank's questions, made from the bank once.
const std::map<std::string, std::string>& QuestionHashes(TrainerContext& context);

// The category chosen last, kept in the history (1 when none was), and keeping a new one.
int KeptCategory(const HistoryStore& history);
void KeepCategory(HistoryStore& history, int category);

// The bank's questions the category's exam may ask, limited to `topics` when there are any.
std::vector<const BankQuestion*> QuestionsFor(const TrainerContext& context,
                                              const std::vector<std::string>& topics);
// The hashes of the bank's questions as the history keeps them.
std::map<std::string, std::string> BankHashes(const Bank& bank);
// The title of a topic ("Antenas e linhas de transmissão"), or its name.
std::string TopicTitle(const Bank& bank, const std::string& name);

}  // namespace provarium
