#pragma once

#include "core/text.h"

namespace provarium {

struct Machine;

// Puts question `questionLabel` ("1", "2" ...) from its file (QuestionFileName) and hands back the
// typed answer in `userAnswer`, a lone a..d turned into its capital.
void AskQuestion(Machine& machine, const Text& questionLabel, Text& userAnswer);

}  // namespace provarium
