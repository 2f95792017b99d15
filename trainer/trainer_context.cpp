#include "trainer/trainer_context.h"

#include <algorithm>

#include "history/card_book.h"

namespace provarium {

const FigureImage* FigureShelf::Find(const BankQuestion& question) {
  if (question.figure.empty()) return nullptr;
  const auto known = loaded_.find(question.figure);
  if (known != loaded_.end()) return known->second.get();
  std::unique_ptr<FigureImage> image;
  for (const std::string& folder : folders_) {
    if (std::optional<FigureImage> read =
            ReadFigureImage(folder + "/" + FigureImageName(question.figure))) {
      image = std::make_unique<FigureImage>(std::move(*read));
      break;
    }
  }
  return (loaded_[question.figure] = std::move(image)).get();
}

std::vector<const BankQuestion*> QuestionsFor(const TrainerContext& context,
                                              const std::vector<std::string>& topics) {
  std::vector<const BankQuestion*> pool;
  for (const BankTopic& topic : context.bank.topics) {
    if (!topics.empty() && std::find(topics.begin(), topics.end(), topic.name) == topics.end()) {
      continue;
    }
    for (const BankQuestion& q : topic.questions) {
      if (q.InCategory(context.category)) pool.push_back(&q);
    }
  }
  return pool;
}

const CardBook& Cards(TrainerContext& context) {
  if (!context.cards) {
    context.cards = std::make_unique<CardBook>(context.history, QuestionHashes(context));
  }
  return *context.cards;
}

const std::map<std::string, std::string>& QuestionHashes(TrainerContext& context) {
  if (context.hashes.empty()) context.hashes = BankHashes(context.bank);
  return context.hashes;
}

namespace {

constexpr const char* kCategorySetting = "categoria";

}  // namespace

int KeptCategory(const HistoryStore& history) {
  const std::optional<std::string> kept = history.Setting(kCategorySetting);
  return kept == "2" ? 2 : kept == "3" ? 3 : 1;
}

void KeepCategory(HistoryStore& history, int category) {
  history.SetSetting(kCategorySetting, std::to_string(category));
}

std::map<std::string, std::string> BankHashes(const Bank& bank) {
  std::map<std::string, std::string> hashes;
  for (const BankTopic& topic : bank.topics) {
    for (const BankQuestion& q : topic.questions) {
      std::string text;
      for (const std::string& part : q.question)
        text += part + "\n";
      for (const std::string& option : q.options)
        text += option + "\n";
      text += static_cast<char>('a' + q.key);
      hashes[q.id] = TextHash(text);
    }
  }
  return hashes;
}

std::string TopicTitle(const Bank& bank, const std::string& name) {
  for (const BankTopic& topic : bank.topics) {
    if (topic.name == name) return topic.title.empty() ? name : topic.title;
  }
  return name;
}

}  // namespace provarium
