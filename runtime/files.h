#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "core/text.h"

namespace provarium {

struct Machine;

// File services of the current directory; names are used as given. Each failure throws Failure
// with its error code.

// Opens `name` read-only for sequential reading under `fileNumber` (1..255).
void OpenForReading(Machine& machine, const Text& name, int fileNumber);
// Reads one item and its delimiter: a quoted text, or the text up to a comma or a line end.
Text ReadItem(Machine& machine, int fileNumber);
// True once a read has met the end of the file, or when nothing (or only 1Ah) is next.
bool AtEndOfFile(Machine& machine, int fileNumber);
// Opens `name` as a file of `recordLength`-byte records, creating it empty if it is missing;
// an existing file is never truncated or written.
void OpenRecordFile(Machine& machine, const Text& name, int fileNumber, int recordLength);
// Record `recordNumber` (from 1) as a little-endian signed 16-bit value; bytes past the end of
// the file read as 0.
std::int16_t ReadRecord(Machine& machine, int fileNumber, std::int32_t recordNumber);
// `count` records from `first` on, as ReadRecord gives them one by one, in one read.
std::vector<std::int16_t> ReadRecords(Machine& machine, int fileNumber, std::int32_t first,
                                      std::size_t count);
// Closes every open file; with none open nothing happens.
void CloseAllFiles(Machine& machine);

}  // namespace provarium
