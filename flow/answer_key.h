#pragma once

#include <vector>

#include "core/text.h"

namespace provarium {

struct Machine;

// Slot k holds the correct answer of question k, k from 1; slot 0 is never used. Made with one
// slot more than the exam has questions.
using AnswerKeyTable = std::vector<Text>;

// Reads the answer key file item by item into slots 1, 2, 3, ...; items past the table's last
// slot are read and dropped.
void LoadAnswerKey(Machine& machine, const Text& keyFileName, AnswerKeyTable& AnswerKey);

}  // namespace provarium
