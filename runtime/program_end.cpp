#include "runtime/program_end.h"

#include <new>

#include "runtime/failure_stop.h"
#include "runtime/files.h"
#include "runtime/machine.h"

namespace provarium {

void EndProgram(Machine& machine, int status) {
  CloseAllFiles(machine);
  machine.host.StopSound();
  machine.display.RestoreDisplay();
  throw ProgramEnd(status);
}

namespace {

int StopUnexpected(Machine& machine, ErrorCode code) {
  try {
    FailureStop(machine, Failure(code));
  } catch (const ProgramEnd&) {
  }
  return 1;
}

}  // namespace

int RunProgram(Machine& machine, const std::function<void(Machine&)>& body) {
  try {
    try {
      body(machine);
      EndProgram(machine, 0);
    } catch (const Failure& failure) {
      if (!failure.file().empty()) {
        machine.failureNote = "provarium: " + failure.file() + ": " +
                              (failure.reason().empty() ? failure.what() : failure.reason());
      }
      try {
        FailureStop(machine, failure);
      } catch (const ProgramEnd&) {
        // However the stop ends (a key, or the window closed during its wait), a run that
        // failed never reports success.
        return 1;
      }
    } catch (const BreakStop&) {
      BreakStopReport(machine);
    } catch (const ProgramEnd&) {
      throw;
    } catch (const std::bad_alloc&) {
      // The memory the failed step held is free again once it has unwound: enough for the
      // report and its key wait.
      return StopUnexpected(machine, ErrorCode::OutOfMemory);
    } catch (...) {
      // Anything else no routine expected ends as a failure too, never as an abort that
      // leaves the display unrestored.
      return StopUnexpected(machine, ErrorCode::InternalError);
    }
  } catch (const ProgramEnd& end) {
    return end.status();
  }
  return 0;
}

}  // namespace provarium
