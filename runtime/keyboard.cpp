#include "runtime/keyboard.h"

#include "runtime/machine.h"
#include "runtime/waiting.h"

namespace provarium {

bool Keyboard::Push(const KeyEvent& key) {
  if (queue_.size() >= kCapacity) return false;
  queue_.push_back(key);
  return true;
}

std::optional<KeyEvent> Keyboard::Pop() {
  if (queue_.empty()) return std::nullopt;
  KeyEvent key = queue_.front();
  queue_.pop_front();
  return key;
}

Text PollKey(Machine& machine) {
  TakeArrivedEvents(machine);
  while (std::optional<KeyEvent> key = machine.keyboard.Pop()) {
    if (key->character != 0) return Text(1, static_cast<char>(key->character));
    // An extended key without a scan code has no translation: it is dropped.
    if (key->scan != 0) return Text{'\0', static_cast<char>(key->scan)};
  }
  return Text();
}

void AwaitKey(Machine& machine) {
  TakeArrivedEvents(machine);
  while (machine.keyboard.empty())
    WaitForEvent(machine, std::nullopt);
}

}  // namespace provarium
