// "Novo exame" in the page: a fresh exam drawn from the question bank, which the page has
// written under /bank, written as an exam folder as --write-exam writes one, and run in code
// page 860 with the review of wrong answers after the result.
#include <emscripten.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdint>
#include <string>
#include <vector>

#include "bank/bank_reader.h"
#include "bank/exam_draw.h"
#include "bank/exam_review.h"
#include "bank/exam_writer.h"
#include "flow/exam_driver.h"
#include "flow/review_screen.h"
#include "codepage/code_page.h"
#include "web/host/web_host.h"
#include "runtime/machine.h"
#include "runtime/program_end.h"

// Draws the exam of `seed` (a whole number below 2^53) into a folder of its own, with the
// bundled fonts, and runs it; returns the exit status, or 3 when the bank cannot give an exam.
extern "C" EMSCRIPTEN_KEEPALIVE int provarium_run_drawn(double seed) {
  using namespace provarium;
  std::vector<ReviewQuestion> review;
  const std::string folder = "/drawn/" + std::to_string(static_cast<std::uint64_t>(seed));
  try {
    const Bank bank = ReadBank("/bank");
    if (!bank.errors.empty()) return 3;
    // Written as the fixed exam's files, which cannot show a figure: questions with one stay
    // out.
    DrawFilter filter;
    filter.withFigures = false;
    const DrawnExam exam =
        DrawExam(bank, static_cast<std::uint64_t>(seed), {}, kExamQuestions, filter);
    mkdir("/drawn", 0755);
    mkdir(folder.c_str(), 0755);
    WriteExamFolder(exam, folder, "/exam");
    review = ReviewOf(exam);
  } catch (const std::exception&) {
    return 3;
  }
  if (chdir(folder.c_str()) != 0) return 3;
  WebHost host(CodePage::Cp860());
  Machine machine(host, CodePage::Cp860());
  return RunProgram(machine, [&review](Machine& m) { ExamDriver(m, &review); });
}
