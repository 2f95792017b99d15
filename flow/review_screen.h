#pragma once

#include <vector>

#include "bank/exam_review.h"
#include "core/text.h"

namespace provarium {

struct Machine;

// The answers typed in the exam, slot k for question k (from 1) as the driver judged them.
using GivenAnswers = std::vector<Text>;

// After the result: one screen for each question answered wrong, in order, with the question,
// the candidate's answer, the right option and the explanation. Any key goes on to the next,
// Esc ends the review. Shows nothing when every answer was right.
void ShowReview(Machine& machine, const std::vector<ReviewQuestion>& questions,
                const GivenAnswers& givenAnswers);

}  // namespace provarium
