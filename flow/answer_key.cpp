#include "flow/answer_key.h"

#include <cmath>

#include "runtime/files.h"
#include "runtime/machine.h"

namespace provarium {

namespace {
constexpr int kKeyFile = 1;
}  // namespace

void LoadAnswerKey(Machine& machine, const Text& keyFileName, AnswerKeyTable& AnswerKey) {
  float keySlot = 1;
  OpenForReading(machine, keyFileName, kKeyFile);
  do {
    const Text keyItem = ReadItem(machine, kKeyFile);
    // A key file often ends with an empty line, one item more than there are questions:
    // anything past the last slot is read and dropped rather than stored out of the table.
    const auto slot = static_cast<std::size_t>(std::lrint(keySlot));
    if (slot < AnswerKey.size()) AnswerKey[slot] = keyItem;
    keySlot = keySlot + 1;
  } while (!AtEndOfFile(machine, kKeyFile));
  CloseAllFiles(machine);
}

}  // namespace provarium
