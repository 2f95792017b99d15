// Checks the question bank before it serves an exam: every problem as file:line and a message
// in the user's language, the warnings on balance after them, and the count of questions by
// topic. Exit status 1 when there is an error.

#include <cstdio>
#include <filesystem>
#include <string>

#include "bank/bank_check.h"
#include "bank/bank_reader.h"
#include "core/messages.h"

namespace {

void Print(const provarium::BankProblem& problem, const char* kind) {
  if (problem.file.empty()) {
    std::printf("%s: %s\n", kind, problem.message.c_str());
  } else {
    std::printf("%s:%d: %s: %s\n", problem.file.c_str(), problem.line, kind,
                problem.message.c_str());
  }
}

// The bank installed beside the checker (../share/provarium/bank), else the source tree's.
std::string DefaultBank() {
  std::error_code error;
  const std::filesystem::path self = std::filesystem::read_symlink("/proc/self/exe", error);
  if (!error) {
    const std::filesystem::path installed =
        self.parent_path() / ".." / "share" / "provarium" / "bank";
    if (std::filesystem::is_directory(installed, error))
      return installed.lexically_normal().string();
  }
  return "data/bank";
}

}  // namespace

int main(int argc, char** argv) {
  using provarium::Tr;
  provarium::SetUpMessages();
  if (argc > 2 || (argc == 2 && argv[1][0] == '-')) {
    std::fputs(Tr("usage: bank_checker [FOLDER]   (by default the bank that comes with the "
                  "program, or data/bank)\n"),
               stderr);
    return 2;
  }
  const std::string folder = argc == 2 ? argv[1] : DefaultBank();
  const provarium::Bank bank = provarium::ReadBank(folder);
  const provarium::BankReport report = provarium::CheckBank(bank);
  for (const auto& error : report.errors)
    Print(error, Tr("error"));
  for (const auto& warning : report.warnings)
    Print(warning, Tr("warning"));
  // The counts by topic, by the categories whose exam may ask them, and with a figure.
  std::printf("%-22s %5s %5s %5s %5s %7s\n", Tr("topic"), Tr("all"), Tr("cat 1"), Tr("cat 2"),
              Tr("cat 3"), Tr("figures"));
  std::size_t total[5] = {};
  for (const auto& topic : bank.topics) {
    std::size_t counts[5] = {topic.questions.size(), 0, 0, 0, 0};
    for (const auto& q : topic.questions) {
      for (int c = 1; c <= 3; ++c)
        counts[c] += q.InCategory(c);
      counts[4] += !q.figure.empty();
    }
    std::printf("%-22s %5zu %5zu %5zu %5zu %7zu\n", topic.name.c_str(), counts[0], counts[1],
                counts[2], counts[3], counts[4]);
    for (int k = 0; k < 5; ++k)
      total[k] += counts[k];
  }
  std::printf("%-22s %5zu %5zu %5zu %5zu %7zu\n", Tr("total"), total[0], total[1], total[2],
              total[3], total[4]);
  std::printf(
      "%s, %s\n",
      provarium::Format(provarium::TrCount("%zu error", "%zu errors", report.errors.size()),
                        report.errors.size())
          .c_str(),
      provarium::Format(provarium::TrCount("%zu warning", "%zu warnings", report.warnings.size()),
                        report.warnings.size())
          .c_str());
  return report.errors.empty() ? 0 : 1;
}
