#include "bank/bank_check.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <map>
#include <set>
#include <sstream>
#include <string>

#include "bank/exam_draw.h"
#include "bank/exam_format.h"
#include "bank/figure_source.h"
#include "bank/syllabus.h"
#include "bank/text_wrap.h"
#include "codepage/code_page.h"

namespace provarium {

namespace {

constexpr double kNearDuplicate = 0.7;
constexpr int kExamsWithoutRepeats = 5;
// Two questions of different topics whose stem and key share this much of their words likely
// ask the same fact, so that both can come up in one exam.
constexpr double kSameFact = 0.45;
// A word of the stem that only the key repeats gives the answer away when the bank uses it in
// no more than this many questions.
constexpr std::size_t kRareWordQuestions = 6;
constexpr double kKeyLetterShare = 0.30;
constexpr int kSimulatedDraws = 500;
// Below this many questions a topic's letters are too few to tell a habit from chance.
constexpr std::size_t kFewestForKeyShare = 8;
constexpr std::string_view kGuessableOptions[] = {
    "todas as anteriores",
    "nenhuma das anteriores",
    "todas as opções",
    "nenhuma das opções",
    "todas estão corretas",
    "ambas",
    "a e b",
    "b e c",
    "a, b e c",
};

std::string Lower(std::string_view text) {
  std::string lower(text);
  for (char& c : lower)
    c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return lower;
}

std::string Quote(std::string_view text) {
  return "«" + std::string(text) + "»";
}

// Adds the words of `text`, in small letters, of at least `least` characters.
void AddWords(std::set<std::string>& words, std::string_view text, std::size_t least = 1) {
  std::string word;
  const auto flush = [&] {
    if (!word.empty() && CharacterCount(word) >= least) words.insert(word);
    word.clear();
  };
  for (char c : Lower(text)) {
    if (std::isalnum(static_cast<unsigned char>(c)) || (c & 0x80)) {
      word += c;
    } else {
      flush();
    }
  }
  flush();
}

// The words that carry meaning: four letters or more.
constexpr std::size_t kContentWord = 4;

// The words of a question and its options, for telling near-copies apart.
std::set<std::string> Words(const BankQuestion& q) {
  std::set<std::string> words;
  for (const std::string& part : q.question)
    AddWords(words, part);
  for (const std::string& option : q.options)
    AddWords(words, option);
  return words;
}

// The content words of the stem.
std::set<std::string> StemWords(const BankQuestion& q) {
  std::set<std::string> words;
  for (const std::string& part : q.question)
    AddWords(words, part, kContentWord);
  return words;
}

// The stem and the right option: what a question asks and what it takes for the answer.
std::set<std::string> StemAndKey(const BankQuestion& q) {
  std::set<std::string> words = StemWords(q);
  AddWords(words, q.options[static_cast<std::size_t>(q.key)], kContentWord);
  return words;
}

double Overlap(const std::set<std::string>& a, const std::set<std::string>& b) {
  std::size_t common = 0;
  for (const std::string& word : a)
    common += b.count(word);
  const std::size_t all = a.size() + b.size() - common;
  return all == 0 ? 1.0 : static_cast<double>(common) / static_cast<double>(all);
}

class Checker {
 public:
  Checker(BankReport& report, std::string folder) : report_(report), folder_(std::move(folder)) {}

  void Error(const BankQuestion& q, std::string message, int line = 0) {
    report_.errors.push_back({q.file, line > 0 ? line : q.line, std::move(message), q.id});
  }

  // Text the screen shows: every character in code page 860, and no double quote (the exam
  // files quote rows that hold a comma, and a quote inside would end them early).
  void CheckShown(const BankQuestion& q, std::string_view text, int line) {
    std::size_t at = 0;
    while (at < text.size()) {
      const std::size_t start = at;
      const std::optional<char32_t> c = DecodeUtf8(text, at);
      if (!c) {
        Error(q, "sequência UTF-8 inválida em " + Quote(text), line);
        return;
      }
      if (*c == '"') {
        Error(q, "aspas (\") não podem ser mostradas; use « » em " + Quote(text), line);
        return;
      } else if (!CodePage::Cp860().FromUnicode(*c)) {
        char code[16];
        std::snprintf(code, sizeof code, "U+%04X", static_cast<unsigned>(*c));
        Error(q,
              "o carácter " + Quote(text.substr(start, at - start)) + " (" + code +
                  ") não existe na página de código 860",
              line);
      }
    }
  }

  void CheckQuestion(const BankQuestion& q) {
    for (const std::string& part : q.question)
      CheckShown(q, part, q.questionLine);
    for (std::size_t k = 0; k < 4; ++k)
      CheckShown(q, q.options[k], q.optionLines[k]);
    for (const std::string& part : q.explanation)
      CheckShown(q, part, q.explanationLine);
    // Two options alike leave the candidate two right answers, or none.
    for (std::size_t k = 0; k < 4; ++k) {
      for (std::size_t j = 0; j < k; ++j) {
        if (Lower(q.options[k]) == Lower(q.options[j])) {
          Error(q,
                "as opções " + std::string(1, static_cast<char>('a' + j)) + " e " +
                    std::string(1, static_cast<char>('a' + k)) + " de " + q.id + " são iguais",
                q.optionLines[k]);
        }
      }
    }
    const std::size_t width = q.figure.empty() ? kRowWidth : kRowWidth - kFigureColumns;
    if (!q.figure.empty()) CheckFigure(q);
    const std::vector<std::string> rows = QuestionRows(
        q.question, std::vector<std::string>(q.options.begin(), q.options.end()), width);
    for (const std::string& row : rows) {
      if (CharacterCount(row) > width) {
        Error(q, "a linha " + Quote(row) + " não cabe nas " + std::to_string(width) +
                     " colunas: tem uma palavra longa demais");
      }
    }
    if (rows.size() - 1 > kQuestionRows) {
      Error(q, "a pergunta " + q.id + " ocupa " + std::to_string(rows.size() - 1) +
                   " linhas no ecrã; cabem " + std::to_string(kQuestionRows));
    }
    const std::vector<std::string> explanation = ExplanationRows(q.explanation);
    if (explanation.size() > kExplanationRows) {
      Error(q, "a explicação de " + q.id + " ocupa " + std::to_string(explanation.size()) +
                   " linhas; cabem " + std::to_string(kExplanationRows));
    }
    for (const std::string& row : explanation) {
      if (CharacterCount(row) > kExplanationWidth) {
        Error(q, "a explicação tem uma palavra longa demais: " + Quote(row));
      }
    }
    for (const std::string& option : q.options) {
      const std::string lower = Lower(option);
      for (std::string_view guessable : kGuessableOptions) {
        if (lower.rfind(guessable, 0) == 0) {
          report_.warnings.push_back({q.file, q.line,
                                      "a opção " + Quote(option) + " de " + q.id +
                                          " deixa adivinhar; prefira um erro plausível"});
        }
      }
    }
  }

  // The figure's source: in figuras/, a plain name, an SVG of the palette's colours that fits.
  void CheckFigure(const BankQuestion& q) {
    const auto fault = [&](const std::string& message) {
      report_.errors.push_back(
          {q.file, q.figureLine, "figura " + Quote(q.figure) + ": " + message});
    };
    if (q.figure.find('/') != std::string::npos || q.figure.front() == '.' || q.figure.size() < 5 ||
        q.figure.substr(q.figure.size() - 4) != ".svg") {
      fault("dê só o nome de um ficheiro .svg da pasta figuras/");
      return;
    }
    const std::filesystem::path path = std::filesystem::path(folder_) / "figuras" / q.figure;
    std::error_code error;
    if (!std::filesystem::is_regular_file(path, error)) {
      fault("o ficheiro não existe em " + (std::filesystem::path(folder_) / "figuras").string());
      return;
    }
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    if (const std::optional<std::string> problem = FigureSourceProblem(text.str())) fault(*problem);
  }

  void CheckRepeats(const std::vector<const BankQuestion*>& all) {
    std::map<std::string, const BankQuestion*> ids;
    std::vector<std::set<std::string>> words;
    for (const BankQuestion* q : all)
      words.push_back(Words(*q));
    for (std::size_t i = 0; i < all.size(); ++i) {
      const BankQuestion& q = *all[i];
      auto [seen, fresh] = ids.emplace(q.id, &q);
      if (!fresh) {
        Error(q, "o id " + q.id + " já foi usado em " + seen->second->file + ":" +
                     std::to_string(seen->second->line));
      }
      for (std::size_t j = 0; j < i; ++j) {
        if (Overlap(words[i], words[j]) >= kNearDuplicate) {
          Error(q, "a pergunta " + q.id + " é igual ou quase igual a " + all[j]->id + " (" +
                       all[j]->file + ":" + std::to_string(all[j]->line) + ")");
        }
      }
    }
  }

  // Across topics: the same fact asked twice. Within every question: a stem that gives its
  // answer away with a rare word the key alone repeats.
  void CheckGiveAways(const std::vector<const BankQuestion*>& all) {
    std::vector<std::set<std::string>> facts;
    std::map<std::string, std::size_t> questionsWith;
    for (const BankQuestion* q : all) {
      facts.push_back(StemAndKey(*q));
      std::set<std::string> seen = StemWords(*q);
      for (const std::string& option : q->options)
        AddWords(seen, option, kContentWord);
      for (const std::string& w : seen)
        ++questionsWith[w];
    }
    for (std::size_t i = 0; i < all.size(); ++i) {
      const BankQuestion& q = *all[i];
      for (std::size_t j = 0; j < i; ++j) {
        if (all[j]->topic != q.topic && facts[i].size() >= 4 &&
            Overlap(facts[i], facts[j]) >= kSameFact) {
          report_.warnings.push_back({q.file, q.line,
                                      "a pergunta " + q.id + " parece perguntar o mesmo que " +
                                          all[j]->id + " (" + all[j]->file + ":" +
                                          std::to_string(all[j]->line) + ")",
                                      q.id});
        }
      }
      const std::set<std::string> stem = StemWords(q);
      std::set<std::string> others, key;
      for (int k = 0; k < 4; ++k)
        AddWords(k == q.key ? key : others, q.options[static_cast<std::size_t>(k)], kContentWord);
      for (const std::string& w : key) {
        if (stem.count(w) != 0 && others.count(w) == 0 && questionsWith[w] <= kRareWordQuestions) {
          report_.warnings.push_back({q.file, q.questionLine > 0 ? q.questionLine : q.line,
                                      "a pergunta " + q.id +
                                          " dá a resposta: só a opção certa repete «" + w +
                                          "» da pergunta",
                                      q.id});
        }
      }
    }
  }

  void CheckTopics(const Bank& bank) {
    for (const SyllabusTopic& wanted : Syllabus()) {
      const auto topic = std::find_if(bank.topics.begin(), bank.topics.end(),
                                      [&](const BankTopic& t) { return t.name == wanted.name; });
      if (topic == bank.topics.end()) {
        report_.errors.push_back({"", 0,
                                  "falta o tópico " + std::string(wanted.name) + " (pelo menos " +
                                      std::to_string(wanted.minimum) + " perguntas)"});
      } else if (topic->questions.size() < static_cast<std::size_t>(wanted.minimum)) {
        report_.errors.push_back(
            {topic->file, 1,
             "o tópico " + topic->name + " tem " + std::to_string(topic->questions.size()) +
                 " perguntas; o programa pede pelo menos " + std::to_string(wanted.minimum)});
      }
    }
    for (const BankTopic& topic : bank.topics) {
      std::size_t longest = 0;
      for (const BankQuestion& q : topic.questions) {
        const std::size_t key = CharacterCount(q.options[static_cast<std::size_t>(q.key)]);
        bool strictly = true;
        for (int k = 0; k < 4; ++k) {
          if (k != q.key && CharacterCount(q.options[static_cast<std::size_t>(k)]) >= key) {
            strictly = false;
          }
        }
        longest += strictly;
      }
      std::array<std::size_t, 4> keys{};
      for (const BankQuestion& q : topic.questions)
        ++keys[static_cast<std::size_t>(q.key)];
      for (std::size_t k = 0; k < 4 && topic.questions.size() >= kFewestForKeyShare; ++k) {
        if (static_cast<double>(keys[k]) >
            kKeyLetterShare * static_cast<double>(topic.questions.size())) {
          report_.warnings.push_back(
              {topic.file, 1,
               "a chave " + std::string(1, static_cast<char>('A' + k)) + " é a de " +
                   std::to_string((keys[k] * 100 + topic.questions.size() - 1) /
                                  topic.questions.size()) +
                   " % das perguntas do tópico " + topic.name +
                   " na ordem do ficheiro (o sorteio baralha-as, um exame fixo não)"});
        }
      }
      if (!topic.questions.empty() && longest * 3 > topic.questions.size()) {
        report_.warnings.push_back({topic.file, 1,
                                    "a opção certa é a mais longa em " + std::to_string(longest) +
                                        " de " + std::to_string(topic.questions.size()) +
                                        " perguntas do tópico " + topic.name});
      }
    }
  }

  // Each category's exam can be drawn five times in a row without a question coming twice:
  // every topic it weighs holds at least five exams' share of questions tagged for it.
  void CheckCategories(const Bank& bank) {
    for (const ExamFormat& format : ExamFormats()) {
      int total = 0;
      for (const SyllabusTopic& topic : Syllabus())
        total += topic.WeightIn(format.category);
      for (const SyllabusTopic& wanted : Syllabus()) {
        const int weight = wanted.WeightIn(format.category);
        if (weight == 0 || total == 0) continue;
        const std::size_t needed = static_cast<std::size_t>(
            (kExamsWithoutRepeats * format.questions * weight + total - 1) / total);
        std::size_t tagged = 0;
        std::string file;
        for (const BankTopic& topic : bank.topics) {
          if (topic.name != wanted.name) continue;
          file = topic.file;
          for (const BankQuestion& q : topic.questions)
            tagged += q.InCategory(format.category);
        }
        if (tagged < needed) {
          report_.errors.push_back({file, file.empty() ? 0 : 1,
                                    "o exame da categoria " + std::to_string(format.category) +
                                        " precisa de " + std::to_string(needed) + " perguntas de " +
                                        std::string(wanted.name) + " marcadas para ela (há " +
                                        std::to_string(tagged) + ")"});
        }
      }
    }
  }

  // The share of each key letter over many drawn exams.
  void CheckKeyLetters(const Bank& bank) {
    std::array<long, 4> count{};
    long total = 0;
    try {
      for (int seed = 1; seed <= kSimulatedDraws; ++seed) {
        for (const DrawnQuestion& drawn :
             DrawExam(bank, static_cast<std::uint64_t>(seed), {}).questions) {
          ++count[static_cast<std::size_t>(drawn.shownKey)];
          ++total;
        }
      }
    } catch (const std::exception&) {
      return;  // too few questions to draw: already an error
    }
    for (std::size_t k = 0; k < 4; ++k) {
      if (total > 0 &&
          static_cast<double>(count[k]) > kKeyLetterShare * static_cast<double>(total)) {
        report_.warnings.push_back({"", 0,
                                    "a chave " + std::string(1, static_cast<char>('A' + k)) +
                                        " sai em mais de 30 % das perguntas sorteadas"});
      }
    }
  }

 private:
  BankReport& report_;
  std::string folder_;
};

}  // namespace

BankReport CheckQuestions(const Bank& bank) {
  BankReport report;
  Checker checker(report, bank.folder);
  for (const BankTopic& topic : bank.topics) {
    for (const BankQuestion& q : topic.questions)
      checker.CheckQuestion(q);
  }
  return report;
}

Bank UsableBank(Bank bank, std::vector<BankProblem>& leftOut) {
  const BankReport report = CheckQuestions(bank);
  leftOut = bank.errors;
  for (const BankProblem& problem : report.errors)
    leftOut.push_back(problem);
  std::set<std::string> faulty;
  for (const BankProblem& problem : report.errors)
    faulty.insert(problem.questionId);
  std::set<std::string> seen;
  for (BankTopic& topic : bank.topics) {
    std::vector<BankQuestion> kept;
    for (BankQuestion& q : topic.questions) {
      if (faulty.count(q.id) != 0) continue;
      if (!seen.insert(q.id).second) {
        leftOut.push_back({q.file, q.line, "o id " + q.id + " já foi usado", q.id});
        continue;
      }
      kept.push_back(std::move(q));
    }
    topic.questions = std::move(kept);
  }
  bank.errors.clear();
  return bank;
}

BankReport CheckBank(const Bank& bank) {
  BankReport report;
  report.errors = bank.errors;
  Checker checker(report, bank.folder);
  std::vector<const BankQuestion*> all;
  for (const BankTopic& topic : bank.topics) {
    for (const BankQuestion& q : topic.questions) {
      checker.CheckQuestion(q);
      all.push_back(&q);
    }
  }
  checker.CheckRepeats(all);
  checker.CheckGiveAways(all);
  checker.CheckTopics(bank);
  checker.CheckCategories(bank);
  checker.CheckKeyLetters(bank);
  return report;
}

}  // namespace provarium
