#include "runtime/failure_stop.h"

#include <cstdio>

#include "runtime/keyboard.h"
#include "runtime/machine.h"
#include "runtime/program_end.h"
#include "runtime/waiting.h"

namespace provarium {

namespace {

// The pause before the key wait, so that a key already on its way down does not end the
// report before it can be read.
constexpr Ticks kReportDelay = kTimerHz / 2;

void DiscardKeys(Machine& machine) {
  TakeArrivedEvents(machine);
  machine.keyboard.Clear();
}

// The end shared by both stops: the delay, the queued keys discarded, one key, the end.
[[noreturn]] void AwaitKeyAndEnd(Machine& machine, int status) {
  machine.display.PrintText("Hit any key to return to system", false);
  WaitUntil(machine, machine.host.Now() + kReportDelay);
  DiscardKeys(machine);
  AwaitKey(machine);
  EndProgram(machine, status);
}

}  // namespace

Text FailureReport(const Failure& failure) {
  char location[16];
  std::snprintf(location, sizeof location, "%04X:%04X", kReportSegment,
                static_cast<unsigned>(failure.code()));
  Text module(kModuleName);
  module.resize(8, ' ');
  return Text(failure.what()) + " in " + "module " + module + " at address " + location;
}

void FailureStop(Machine& machine, const Failure& failure) {
  machine.host.StopSound();
  DisplaySurface& display = machine.display;
  display.NewLine();
  display.PrintText(FailureReport(failure), true);
  display.NewLine();
  AwaitKeyAndEnd(machine, 1);
}

void BreakStopReport(Machine& machine) {
  machine.host.StopSound();
  DiscardKeys(machine);
  machine.display.PrintText("*Break*", true);
  AwaitKeyAndEnd(machine, 0);
}

}  // namespace provarium
