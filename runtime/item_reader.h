#pragma once

#include <cstddef>
#include <optional>
#include <string_view>
#include <vector>

#include "core/failure.h"
#include "core/text.h"
#include "runtime/sequential_file.h"

namespace provarium {

// Items are kept whole, however long; only past this many bytes (far beyond any text a screen
// can show) are further bytes read and dropped, so that an unclosed quote in a huge file reads
// to the end of the file without taking the memory with it.
inline constexpr std::size_t kMaxItemLength = 16 * 1024 * 1024;

// Reads one item and its delimiter from `file`, and nothing more. Throws Failure "Input past
// end of file" when only blanks are left before the end.
Text ReadItemFrom(SequentialFile& file);

// One item of a whole file, with where it stood: its text begins at byte `begin` (past the
// blanks, tabs, NULs and LFs the reader drops before it; at the opening quote of a quoted item)
// on line `line`, and the read took the bytes up to `end`, its delimiter included, which is on
// line `endLine`. Lines count from 1; a line ends at an LF, or at a CR with no LF after it.
struct FileItem {
  Text text;
  std::size_t begin = 0;
  std::size_t end = 0;
  int line = 1;
  int endLine = 1;
};

// A whole file read as the exam reads one: an item, then another for as long as the file is
// not at its end. `failure` is the failure the exam stops with on these bytes (after the items
// read before it), met on line `failureLine`, or nothing.
struct FileItems {
  std::vector<FileItem> items;
  std::optional<ErrorCode> failure;
  int failureLine = 0;
};
FileItems ReadFileItems(std::string_view bytes);

}  // namespace provarium
