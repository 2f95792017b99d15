#pragma once

#include <functional>

namespace provarium {

struct Machine;

// Closes every file, silences the speaker, restores the display and ends the program with
// `status` (thrown as ProgramEnd, caught by RunProgram).
[[noreturn]] void EndProgram(Machine& machine, int status = 0);

// Runs `body` as the whole program: a Failure or a break goes to its stop, with its report and
// key wait; returns the exit status (0 for the normal end and the break stop, 1 for a failure).
// Running out of memory stops as the failure "Out of memory", any other exception as
// "Internal error".
// A failure that names its file leaves its line for standard error in machine.failureNote.
int RunProgram(Machine& machine, const std::function<void(Machine&)>& body);

}  // namespace provarium
