#pragma once

#include <cstdint>

#include "presentation/display/text.h"

namespace provarium {

struct Machine;

// File services of the current directory. Each failure throws Failure with its error code.
void OpenForReading(Machine& machine, const Text& name, int fileNumber);
Text ReadItem(Machine& machine, int fileNumber);
bool AtEndOfFile(Machine& machine, int fileNumber);
void OpenRecordFile(Machine& machine, const Text& name, int fileNumber, int recordLength);
std::int16_t ReadRecord(Machine& machine, int fileNumber, std::int32_t recordNumber);
void CloseAllFiles(Machine& machine);

}  // namespace provarium
