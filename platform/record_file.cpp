#include "platform/record_file.h"

#include <unistd.h>

#include <algorithm>
#include <cerrno>

#include "presentation/display/failure.h"

namespace provarium {

std::int16_t RecordFile::Read(std::int32_t recordNumber) {
  if (recordNumber <= 0) throw Failure(ErrorCode::BadRecordNumber);
  const off_t start = static_cast<off_t>(recordNumber - 1) * length_;
  const std::size_t wanted = static_cast<std::size_t>(std::min(length_, 2));
  std::uint8_t bytes[2] = {0, 0};
  std::size_t got = 0;
  while (got < wanted) {
    ssize_t n = ::pread(fd_.get(), bytes + got, wanted - got, start + static_cast<off_t>(got));
    if (n < 0) {
      if (errno == EINTR) continue;
      throw Failure(ErrorCode::PathFileAccessError);  // e.g. a file open for writing only
    }
    if (n == 0) break;
    got += static_cast<std::size_t>(n);
  }
  metEnd_ = got < wanted;
  return static_cast<std::int16_t>(static_cast<std::uint16_t>(bytes[0] | (bytes[1] << 8)));
}

}  // namespace provarium
