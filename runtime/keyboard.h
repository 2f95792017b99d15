#pragma once

#include <cstddef>
#include <cstdint>
#include <deque>
#include <optional>

#include "core/text.h"
#include "host/host.h"

namespace provarium {

struct Machine;

// The type-ahead queue the host feeds: keys wait here until PollKey or InputLine (line_input.h)
// takes them.
// Pauses and music never take keys. A Ctrl-Break is not queued but remembered until the next
// line input or music acts on it.
class Keyboard {
 public:
  // Keys beyond this many are refused (the waits sound the bell for them). Large enough that
  // nothing typed during a long tune or pause is lost in practice, small enough to bound memory.
  static constexpr std::size_t kCapacity = 256;

  // Queues a key; false when the queue is full and the key was dropped.
  bool Push(const KeyEvent& key);
  std::optional<KeyEvent> Pop();
  bool empty() const { return queue_.empty(); }
  std::size_t size() const { return queue_.size(); }
  void Clear() { queue_.clear(); }

  void RememberBreak() { breakPending_ = true; }
  bool breakPending() const { return breakPending_; }
  void ForgetBreak() { breakPending_ = false; }

 private:
  std::deque<KeyEvent> queue_;
  bool breakPending_ = false;
};

// One key from the queue without waiting: its character, or code 0 and the scan code for an
// extended key; the empty text with nothing queued.
Text PollKey(Machine& machine);
// Blocks, using no CPU, until the queue holds a key (the loops that poll for a key call it
// between polls so that they never spin).
void AwaitKey(Machine& machine);

}  // namespace provarium
