#pragma once

#include <signal.h>
#include <termios.h>

#include <optional>
#include <string>
#include <vector>

#include "core/ending_cleanups.h"

namespace provarium {

// The terminal's state while the program runs, and giving it back however the program ends.
// Entering saves the terminal's settings and switches to raw input (every key byte as it comes,
// Ctrl-C as byte 3, no echo), the alternate screen, a hidden cursor and no automatic wrap.
// Restoring undoes all of it; it runs from Restore, from the destructor, and as an ending
// clean-up (host/ending_cleanups.h) on every signal that ends the process and on
// std::terminate. Ctrl-Z sent from outside (SIGTSTP) restores before stopping; on SIGCONT the
// host enters again and redraws.
//
// Signal handlers can reach no object, so one TerminalMode at a time keeps what they need in
// a record of this file; a second one while the first is active is refused.
class TerminalMode {
 public:
  // Saves the settings of the terminal on `inFd`; throws std::runtime_error when it is none.
  TerminalMode(int inFd, int outFd);
  ~TerminalMode();
  TerminalMode(const TerminalMode&) = delete;
  TerminalMode& operator=(const TerminalMode&) = delete;

  // Raw input, alternate screen, hidden cursor; arms the restore and installs the handlers.
  void Enter();
  // Back as the terminal was; does nothing when not entered.
  void Restore();
  // The kitty keyboard protocol was switched on: restoring switches it off again.
  void KittyKeyboardOn();
  bool kittyKeyboard() const;
  bool entered() const;

  // Becomes readable when SIGWINCH or SIGCONT came.
  int signalFd() const { return pipe_[0]; }
  // The signals that came since the last call, oldest first.
  std::vector<int> TakeSignals();

  // The terminal's size in cells; false when it cannot tell.
  bool Size(int& columns, int& rows) const;

  // What Enter and Restore write, for tests.
  static std::string EnterSequence();
  static std::string RestoreSequence(bool kittyKeyboard);

 private:
  int inFd_;
  int outFd_;
  int pipe_[2] = {-1, -1};
  struct sigaction previous_[3] = {};
  std::optional<EndingCleanUp> cleanUp_;
  bool handlersInstalled_ = false;
};

}  // namespace provarium
