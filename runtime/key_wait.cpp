#include "runtime/key_wait.h"

#include "runtime/keyboard.h"

namespace provarium {

Text WaitForKey(Machine& machine) {
  Text key = PollKey(machine);
  while (key.empty()) {
    AwaitKey(machine);
    key = PollKey(machine);
  }
  return key;
}

}  // namespace provarium
