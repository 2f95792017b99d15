#pragma once

#include <termios.h>

#include <atomic>
#include <mutex>
#include <string>
#include <thread>

namespace provarium::testing {

// A fresh pseudo-terminal pair: the master side a test reads and types on, the slave side a
// host is given; -1 where opening failed.
struct PseudoTerminalPair {
  int master = -1;
  int slave = -1;
};
PseudoTerminalPair OpenPseudoTerminal();
// Sets the terminal's size as a terminal window would.
void ResizePseudoTerminal(int master, int columns, int rows);

// A pseudo-terminal standing in for the candidate's terminal: the host gets the slave side, the
// test reads what the host writes from the master side (a thread keeps draining it, so a big
// picture never blocks the host) and types into it.
class PseudoTerminal {
 public:
  PseudoTerminal(int columns, int rows);
  ~PseudoTerminal();
  PseudoTerminal(const PseudoTerminal&) = delete;
  PseudoTerminal& operator=(const PseudoTerminal&) = delete;

  // The side a host reads its keys from and writes its picture to.
  int slave() const { return slave_; }
  void Resize(int columns, int rows);
  void Type(const std::string& bytes);
  // Everything the host wrote so far; waits up to a second for `expected` to show up.
  std::string Output(const std::string& expected = "");
  void ClearOutput();
  // Whether the terminal's modes are those it had when it was opened.
  bool TermiosAsBefore();
  termios Current();
  void StopReading();
  // Closes the master side, as a terminal window that goes away does.
  void CloseMaster();

 private:
  void Drain();

  int master_ = -1;
  int slave_ = -1;
  termios original_{};
  std::thread reader_;
  std::atomic<bool> stop_{false};
  std::mutex mutex_;
  std::string output_;
};

}  // namespace provarium::testing
