// The item reader with the end-of-file test over arbitrary bytes, as the exam reads its
// answer key and questions: items until AtEndOfFile says there are no more. The reader's entry
// for bytes in memory, which the folder check uses, must give the same items and failure.
#include <sys/mman.h>
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <string_view>
#include <vector>

#include "core/failure.h"
#include "runtime/item_reader.h"
#include "runtime/sequential_file.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace provarium;
  const int fd = memfd_create("items", MFD_CLOEXEC);
  if (fd < 0) return 0;
  for (std::size_t written = 0; written < size;) {
    const ssize_t got = write(fd, data + written, size - written);
    if (got <= 0) break;
    written += static_cast<std::size_t>(got);
  }
  lseek(fd, 0, SEEK_SET);
  SequentialFile file{FileDescriptor(fd)};
  std::vector<Text> items;
  bool failed = false;
  try {
    while (!file.AtEnd()) {
      const Text item = ReadItemFrom(file);
      if (item.size() > kMaxItemLength) __builtin_trap();
      // Every item takes at least one byte of the file: no endless loop of empty items.
      if (items.size() + 1 > size + 1) __builtin_trap();
      items.push_back(item);
    }
  } catch (const Failure&) {
    failed = true;
  }

  const FileItems fromBytes =
      ReadFileItems(std::string_view(reinterpret_cast<const char*>(data), size));
  // The exam reads once before it asks for the end: a file already at its end fails there.
  const bool failsAtOnce = items.empty() && !failed;
  if (fromBytes.failure.has_value() != (failed || failsAtOnce)) __builtin_trap();
  if (fromBytes.items.size() != items.size()) __builtin_trap();
  int line = 1;
  std::size_t end = 0;
  for (std::size_t k = 0; k < items.size(); ++k) {
    const FileItem& item = fromBytes.items[k];
    if (item.text != items[k]) __builtin_trap();
    // Items follow one another through the file, their lines never going back.
    if (item.begin < end || item.begin > item.end || item.end > size) __builtin_trap();
    if (item.line < line || item.endLine < item.line) __builtin_trap();
    line = item.endLine;
    end = item.end;
  }
  return 0;
}
