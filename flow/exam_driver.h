#pragma once

namespace provarium {

struct Machine;

// The whole exam run, from the first screen to the end of the program.
void ExamDriver(Machine& machine);

}  // namespace provarium
