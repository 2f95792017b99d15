#pragma once

#include "core/failure.h"
#include "core/text.h"

namespace provarium {

struct Machine;

// The module name and location the failure report names. The program is one module; the
// location is a fixed segment with the error number as its offset, so a report tells which
// failure it was and is the same from run to run.
inline constexpr char kModuleName[] = "PROVA";
inline constexpr unsigned kReportSegment = 0x1000;

// The report line of a failure: the message, " in ", "module ", the module name in 8 columns,
// " at address " and the location as SSSS:OOOO in capital hexadecimal digits.
Text FailureReport(const Failure& failure);

// Writes the failure report on a new line, waits for a key and ends the program with status 1.
[[noreturn]] void FailureStop(Machine& machine, const Failure& failure);

// Writes "*Break*" at the cursor, waits for a key and ends the program with status 0.
[[noreturn]] void BreakStopReport(Machine& machine);

}  // namespace provarium
