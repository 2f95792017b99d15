#include "app/exam_folder.h"

#include <filesystem>

namespace provarium {

namespace {

constexpr int kQuestionCount = 20;

}  // namespace

ExamFolderLook LookForExamFiles(const std::string& folder) {
  namespace fs = std::filesystem;
  const fs::path base(folder);
  ExamFolderLook look;
  auto found = [&look](const fs::path& file) {
    std::error_code error;
    if (fs::exists(file, error)) return true;
    if (error && look.error == 0) look.error = error.value();
    return false;
  };
  bool any = found(base / "per.dat");
  for (int number = 1; number <= kQuestionCount && !any; ++number) {
    any = found(base / ("perg_" + std::to_string(number) + ".kpz"));
  }
  look.holds = any               ? FolderHolds::ExamFiles
               : look.error != 0 ? FolderHolds::Unreadable
                                 : FolderHolds::NoExamFiles;
  return look;
}

}  // namespace provarium
