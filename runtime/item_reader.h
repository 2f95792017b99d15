#pragma once

#include <cstddef>

#include "runtime/sequential_file.h"
#include "core/text.h"

namespace provarium {

// Items are kept whole, however long; only past this many bytes (far beyond any text a screen
// can show) are further bytes read and dropped, so that an unclosed quote in a huge file reads
// to the end of the file without taking the memory with it.
inline constexpr std::size_t kMaxItemLength = 16 * 1024 * 1024;

// Reads one item and its delimiter from `file`, and nothing more. Throws Failure "Input past
// end of file" when only blanks are left before the end.
Text ReadItemFrom(SequentialFile& file);

}  // namespace provarium
