// The item reader with the end-of-file test over arbitrary bytes, as the exam reads its
// answer key and questions: items until AtEndOfFile says there are no more.
#include <sys/mman.h>
#include <unistd.h>

#include <cstddef>
#include <cstdint>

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
  std::size_t items = 0;
  try {
    while (!file.AtEnd()) {
      const Text item = ReadItemFrom(file);
      if (item.size() > kMaxItemLength) __builtin_trap();
      // Every item takes at least one byte of the file: no endless loop of empty items.
      if (++items > size + 1) __builtin_trap();
    }
  } catch (const Failure&) {
  }
  return 0;
}
