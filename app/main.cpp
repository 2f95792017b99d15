#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "app/exam_check.h"
#include "app/exam_folder.h"
#include "app/fixed_exam_run.h"
#include "app/messages.h"
#include "app/options.h"
#include "app/trainer_launch.h"
#include "core/ending_cleanups.h"

using provarium::Options;

namespace {

// The status of an answer on standard output (--help, --version): 1, with the reason on
// standard error, when it could not be written (a full disk, a closed pipe).
int OutputWritten() {
  if (std::fflush(stdout) == 0 && !std::ferror(stdout)) return 0;
  const int error = errno;
  std::fprintf(
      stderr, "provarium: %s\n",
      provarium::Format(provarium::Tr("cannot write to standard output: %s"), std::strerror(error))
          .c_str());
  return 1;
}

int CheckFolder(const Options& options) {
  // The folder checked: the one given, else -C's, else this one; findings go to standard
  // output, one a line.
  const std::string folder = options.checkDirectory.value_or(options.directory.value_or("."));
  if (!std::filesystem::is_directory(folder)) {
    std::fprintf(stderr, "provarium: %s\n",
                 provarium::Format(provarium::Tr("%s is not a directory"), folder.c_str()).c_str());
    return 2;
  }
  const std::vector<provarium::ExamFinding> findings = provarium::CheckExamFolder(folder);
  for (const provarium::ExamFinding& finding : findings) {
    const std::string where = finding.line > 0 ? ":" + std::to_string(finding.line) : "";
    std::printf("%s%s: %s\n", (std::filesystem::path(folder) / finding.file).c_str(), where.c_str(),
                finding.message.c_str());
  }
  if (findings.empty()) {
    std::printf("%s\n",
                provarium::Format(provarium::Tr("%s: no problems found"), folder.c_str()).c_str());
  }
  return findings.empty() ? 0 : 1;
}

}  // namespace

int main(int argc, char** argv) {
  // Before any library looks for default handlers to replace: every ending signal and
  // std::terminate give the terminal back, then end by the signal.
  provarium::InstallEndingHandlers();
  provarium::SetUpMessages();
  const provarium::ParsedOptions parsed =
      provarium::ParseOptions(std::vector<std::string>(argv + 1, argv + argc));
  if (!parsed.error.empty()) {
    std::fprintf(stderr, "provarium: %s\n", parsed.error.c_str());
    return 2;
  }
  const Options& options = parsed.options;
  if (options.help) {
    std::fputs(provarium::HelpText().c_str(), stdout);
    return OutputWritten();
  }
  if (options.version) {
    std::puts("provarium " PROVARIUM_VERSION);
    return OutputWritten();
  }
  if (options.check) return CheckFolder(options);
  if (options.writeExam) return provarium::WriteDrawnExam(options);
  if (options.exportHistory || options.importHistory) {
    return provarium::ExportOrImportHistory(options);
  }
  // A folder with the exam's files runs that exam, as it always has; anywhere else, the
  // trainer.
  if (options.directory) return provarium::RunFixedExam(options, *options.directory);
  if (!provarium::AsksForTrainer(options) && provarium::HoldsExamFiles(".")) {
    return provarium::RunFixedExam(options, "");
  }
  return provarium::LaunchTrainer(options);
}
