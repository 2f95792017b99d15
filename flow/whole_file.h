#pragma once

#include <cstddef>
#include <optional>
#include <string>

namespace provarium {

// No file of an exam comes near this size; a larger one is not read whole, so that a huge or
// endless file costs neither memory nor time.
inline constexpr std::size_t kMostCheckedBytes = 1 << 20;

// A file of the folder as the check reads it: its bytes, or why it cannot be read.
struct WholeFile {
  std::optional<std::string> bytes;
  bool missing = false;  // no file by that name: the exam's "File not found"
  bool opens = true;     // false when the exam's own open refuses it as well
  std::string problem;   // for a file that is there but cannot be read, in the user's language
};

// Opens `path` by the exam's own rules (OpenReadOnly: only a regular file, never waiting on a
// FIFO or a device), so that the check refuses what the exam refuses, and reads it whole.
WholeFile ReadWholeFile(const std::string& path);

}  // namespace provarium
