#pragma once

#include <array>
#include <cstddef>
#include <string>
#include <string_view>

namespace provarium {

// What an exam folder holds, and how a question file's rows fit the question screen. The exam
// that runs a folder, the writer of drawn exams, the folder check, the page and the install
// rules all read these from here; contract/exam_folder.cmake reads the file names and the count
// out of this header for CMake, so each stays on its one `= ...;` line.

// The fixed exam's count of questions. A folder for another exam holds as many question files
// as that exam asks for, numbered from 1.
inline constexpr int kFixedExamQuestions = 20;

// The answer key, one item per question in order.
inline constexpr std::string_view kAnswerKeyFile = "per.dat";
// Question n's file is the prefix, n in decimal, the suffix: perg_1.kpz, perg_2.kpz ...
inline constexpr std::string_view kQuestionFilePrefix = "perg_";
inline constexpr std::string_view kQuestionFileSuffix = ".kpz";
// The title's fonts, in the order of the file numbers it opens them under (1, 2, 3).
inline constexpr std::array<std::string_view, 3> kExamFonts = {"modern.qbf", "lucidabl.qbf",
                                                               "lucidaha.qbf"};
// The one of them the title draws with.
inline constexpr std::size_t kTitleFontIndex = 2;

// The file of the question labelled `label` ("1", "2", ... as the exam shows it).
inline std::string QuestionFileName(std::string_view label) {
  std::string name(kQuestionFilePrefix);
  name += label;
  name += kQuestionFileSuffix;
  return name;
}
inline std::string QuestionFileName(int number) {
  return QuestionFileName(std::to_string(number));
}

// Each item of a question file is listed as one row behind three blanks, on a screen of 80
// columns: 77 columns are the row's, and a longer item runs on into the next row. The question
// frame's right edge is drawn over the last of those 77, so text that must be read whole keeps
// to 76.
inline constexpr std::size_t kScreenColumns = 80;
inline constexpr std::size_t kRowLead = 3;
inline constexpr std::size_t kRowColumns = kScreenColumns - kRowLead;
inline constexpr std::size_t kRowWidth = kRowColumns - 1;

// The listing starts on row 3, under the header on row 2. The question frame encloses rows 3 to
// 18; its top edge crosses row 3, which a written question therefore leaves empty.
inline constexpr int kListingFirstRow = 3;
inline constexpr int kFrameLastRow = 18;
inline constexpr int kFrameRows = kFrameLastRow - kListingFirstRow + 1;
// The listing waits for a key after every this many items, so that a long question can be read
// page by page before it scrolls away.
inline constexpr int kItemsPerPause = 24;

}  // namespace provarium
