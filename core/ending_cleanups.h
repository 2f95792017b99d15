#pragma once

#include <vector>

namespace provarium {

// The one place that puts things back however the process ends. Parts of the program that
// change something outside it (the terminal's modes, a private folder on disk) arm a clean-up
// here; one set of handlers runs every armed clean-up once, newest first, on any catchable
// signal whose default action ends the process, and on std::terminate. Then the signal takes
// its course with the action that stood before (the default, so the exit status tells the
// signal), or the terminate handler that stood before runs.
//
// A clean-up runs inside a signal handler: it may only make async-signal-safe calls (write,
// tcsetattr, unlinkat, close, rmdir ...) and touch data set up before it was armed.
//
// Signals the process was started to ignore (nohup, a shell's background job) stay ignored.
// A handler that was in place before is kept in the chain: it gets the signal once the
// clean-ups have run (a sanitizer's report still comes, on a terminal given back).
using CleanUpRoutine = void (*)();

// Installs the handlers; later calls do nothing. The program calls it first of all, so a
// library that installs its own handlers only where it finds the default (SDL turning SIGINT
// and SIGTERM into a quit event) leaves these in place and a signal still ends the program
// with its status. Arming a clean-up installs them too.
void InstallEndingHandlers();

// An armed clean-up for as long as this object lives. Going away disarms it without running
// it: the owner undoes its change by the ordinary road at a normal end.
class EndingCleanUp {
 public:
  // Throws std::length_error when all of the few places are taken.
  explicit EndingCleanUp(CleanUpRoutine routine);
  ~EndingCleanUp();
  EndingCleanUp(const EndingCleanUp&) = delete;
  EndingCleanUp& operator=(const EndingCleanUp&) = delete;

 private:
  int slot_;
};

// Runs every armed clean-up that has not run yet, newest first, now. Async-signal-safe.
void RunEndingCleanUps();

// The signals the handlers take, in the order they are installed.
std::vector<int> EndingSignals();

}  // namespace provarium
