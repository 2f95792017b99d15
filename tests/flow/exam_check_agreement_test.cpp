#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "contract/exam_folder.h"
#include "flow/exam_check.h"
#include "flow/exam_driver.h"
#include "host/headless/headless_host.h"
#include "runtime/machine.h"
#include "runtime/program_end.h"
#include "support/scratch_directory.h"

namespace provarium::testing {
namespace {

using namespace std::string_literals;  // "..."s keeps NUL bytes
namespace fs = std::filesystem;

const std::string kKey = [] {
  std::string key;
  for (int n = 0; n < kFixedExamQuestions; ++n)
    key += std::string(1, static_cast<char>('A' + n % 4)) + "\r\n";
  return key;
}();

// A small exam folder as a teacher writes one: the key, one short question a file, the fonts.
void WriteFolder(const ScratchDirectory& folder) {
  folder.Write(std::string(kAnswerKeyFile), kKey);
  for (int n = 1; n <= kFixedExamQuestions; ++n)
    folder.Write(QuestionFileName(n), "\r\nPergunta " + std::to_string(n) + "\r\nA) sim\r\n");
  for (const std::string_view font : kExamFonts)
    fs::copy_file(fs::path(PROVARIUM_DATA_DIR) / font, folder.path() / font);
}

// The exam on the folder, every question answered: 1 when it stopped with a failure report.
int RunExam() {
  HeadlessHost host;
  Machine machine(host);
  for (int n = 1; n <= kFixedExamQuestions; ++n) {
    host.TypeWhenIdle("A\r");
    host.TypeWhenIdle(" ");
  }
  host.TypeWhenIdle(" ");  // the result screen, or the failure report
  return RunProgram(machine, [](Machine& m) { ExamDriver(m); });
}

// `text` with its CR LF line ends made lone CRs.
std::string LoneCrs(std::string text) {
  text.erase(std::remove(text.begin(), text.end(), '\n'), text.end());
  return text;
}

struct OddFolder {
  const char* name;
  std::function<void(const ScratchDirectory&)> fault;
  bool stops;  // the exam stops on it with a failure report
};

std::function<void(const ScratchDirectory&)> Writes(const std::string& name,
                                                    const std::string& bytes) {
  return [=](const ScratchDirectory& folder) { folder.Write(name, bytes); };
}
std::function<void(const ScratchDirectory&)> Removes(const std::string& name) {
  return [=](const ScratchDirectory& folder) { fs::remove(folder.path() / name); };
}
std::function<void(const ScratchDirectory&)> Directory(const std::string& name) {
  return [=](const ScratchDirectory& folder) {
    fs::remove(folder.path() / name);
    fs::create_directory(folder.path() / name);
  };
}

// A folder that --check passes is one the exam runs on, and one the check says the exam stops
// on does stop it: both read the files with the same open and the same item reader.
TEST(ExamCheck, AgreesWithTheExamOnWhetherItStops) {
  const std::string key(kAnswerKeyFile);
  const std::string question = QuestionFileName(7);
  const std::string longRows = [] {
    std::string rows;
    for (int n = 1; n <= 40; ++n)
      rows += "linha " + std::to_string(n) + "\r\n";
    return rows;
  }();
  const std::vector<OddFolder> cases = {
      {"the folder as written", [](const ScratchDirectory&) {}, false},
      {"no answer key", Removes(key), true},
      {"an empty answer key", Writes(key, ""), true},
      {"blanks after the key's last line", Writes(key, kKey + "   "), true},
      {"a short key", Writes(key, "A\r\nB\r\n"), false},
      {"extra items in the key", Writes(key, kKey + "A\r\nB, C\r\n\r\n"), false},
      {"an empty item in the key", Writes(key, "A\r\n\r\n" + kKey.substr(6)), false},
      {"a key without its last line end", Writes(key, kKey.substr(0, kKey.size() - 2)), false},
      {"a key of lone CRs", Writes(key, LoneCrs(kKey)), false},
      {"a missing question", Removes(question), true},
      {"an empty question", Writes(question, ""), true},
      {"a question of blanks", Writes(question, "    "), true},
      {"a question that ends at once", Writes(question, "\x1A\r\nPergunta\r\n"), true},
      {"blanks after a question's last line", Writes(question, "\r\nPergunta\r\n  "), true},
      {"a question that is a directory", Directory(question), true},
      {"an unterminated quote", Writes(question, "\r\n\"Qual a resposta?\r\nA) x\r\n"), false},
      {"a too-long line", Writes(question, std::string(200, 'x') + "\r\n"), false},
      {"lone CRs", Writes(question, "\rPergunta\rA) x\r"), false},
      {"no line end at the end", Writes(question, "\r\nPergunta"), false},
      {"a lone LF", Writes(question, "\n"), false},
      {"NULs only", Writes(question, "\0\0\0"s), false},
      {"a listing of 40 rows", Writes(question, longRows), false},
      {"a missing font", Removes(std::string(kExamFonts[0])), false},
      {"a font that is a directory", Directory(std::string(kExamFonts[2])), true},
  };
  for (const OddFolder& c : cases) {
    SCOPED_TRACE(c.name);
    ScratchDirectory folder;  // the current directory, where the exam reads its files
    WriteFolder(folder);
    c.fault(folder);
    const std::vector<ExamFinding> findings = CheckExamFolder(folder.path().string());
    std::string said;
    for (const ExamFinding& finding : findings)
      said += finding.file + ":" + std::to_string(finding.line) + ": " + finding.message + "\n";
    const bool checkStops = std::any_of(findings.begin(), findings.end(),
                                        [](const ExamFinding& finding) { return finding.stops; });
    EXPECT_EQ(checkStops, c.stops) << said;
    EXPECT_EQ(RunExam() == 1, c.stops);
  }
}

}  // namespace
}  // namespace provarium::testing
