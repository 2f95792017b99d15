#pragma once

#include <string>
#include <vector>

#include "contract/exam_folder.h"

namespace provarium {

// One problem found in an exam folder: the file, the line (0 for the whole file) and what is
// wrong, in the user's language; `stops` when the exam, run on the folder, stops at it with a
// failure report.
struct ExamFinding {
  std::string file;
  int line = 0;
  std::string message;
  bool stops = false;
};

// Checks an exam folder for a teacher who writes their own, reading its files with the exam's
// own open and item reader: the answer key's answers (and those that can never match), each of
// the `questionCount` question files' listing as the question screen shows it (its rows, the
// pause between pages, rows wider than the screen shows whole, commas that split a line,
// unclosed quotes, control bytes that act on the screen, UTF-8 saved by mistake), the fonts'
// headers and glyph pointers, and every file on which the exam would stop.
std::vector<ExamFinding> CheckExamFolder(const std::string& folder,
                                         int questionCount = kFixedExamQuestions);

}  // namespace provarium
