#include "runtime/record_file.h"

#include <unistd.h>

#include <algorithm>
#include <cerrno>

#include "core/failure.h"

namespace provarium {

namespace {

// Reads up to `wanted` bytes at `start`; fewer only where the file ends.
std::size_t ReadAt(int fd, std::uint8_t* bytes, std::size_t wanted, off_t start) {
  std::size_t got = 0;
  while (got < wanted) {
    ssize_t n = ::pread(fd, bytes + got, wanted - got, start + static_cast<off_t>(got));
    if (n < 0) {
      if (errno == EINTR) continue;
      throw Failure(ErrorCode::PathFileAccessError);  // e.g. a file open for writing only
    }
    if (n == 0) break;
    got += static_cast<std::size_t>(n);
  }
  return got;
}

std::int16_t Value(const std::uint8_t* bytes) {
  return static_cast<std::int16_t>(static_cast<std::uint16_t>(bytes[0] | (bytes[1] << 8)));
}

}  // namespace

std::int16_t RecordFile::Read(std::int32_t recordNumber) {
  if (recordNumber <= 0) throw Failure(ErrorCode::BadRecordNumber);
  const off_t start = static_cast<off_t>(recordNumber - 1) * length_;
  const std::size_t wanted = static_cast<std::size_t>(std::min(length_, 2));
  std::uint8_t bytes[2] = {0, 0};
  metEnd_ = ReadAt(fd_.get(), bytes, wanted, start) < wanted;
  return Value(bytes);
}

std::vector<std::int16_t> RecordFile::ReadRun(std::int32_t first, std::size_t count) {
  if (first <= 0) throw Failure(ErrorCode::BadRecordNumber);
  if (count == 0) return {};
  const auto length = static_cast<std::size_t>(length_);
  // Every record's bytes, and one spare byte so a 1-byte record's high byte reads as 0.
  std::vector<std::uint8_t> bytes(count * length + 1, 0);
  const std::size_t wanted = (count - 1) * length + std::min(length, std::size_t{2});
  const off_t start = static_cast<off_t>(first - 1) * length_;
  metEnd_ = ReadAt(fd_.get(), bytes.data(), wanted, start) < wanted;
  std::vector<std::int16_t> values(count);
  for (std::size_t i = 0; i < count; ++i) {
    std::uint8_t record[2] = {bytes[i * length],
                              length >= 2 ? bytes[i * length + 1] : std::uint8_t{0}};
    values[i] = Value(record);
  }
  return values;
}

}  // namespace provarium
