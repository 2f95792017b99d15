#pragma once

#include <vector>

#include "contract/exam_folder.h"
#include "flow/review_screen.h"

namespace provarium {

struct Machine;

// The whole exam run, from the first screen to the end of the program, on the `questionCount`
// questions of the folder in the current directory. With `review` (a drawn exam, one entry per
// question), the questions answered wrong are shown again with their right answers after the
// result.
void ExamDriver(Machine& machine, const std::vector<ReviewQuestion>* review = nullptr,
                int questionCount = kFixedExamQuestions);

}  // namespace provarium
