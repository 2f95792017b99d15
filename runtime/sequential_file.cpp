#include "runtime/sequential_file.h"

#include <unistd.h>

#include <cerrno>
#include <cstring>

#include "core/failure.h"

namespace provarium {

SequentialFile::SequentialFile(FileDescriptor fd)
    : fd_(std::move(fd)), buffer_(std::make_unique<std::uint8_t[]>(kBlockSize)) {}

SequentialFile::SequentialFile(std::string_view bytes)
    : buffer_(std::make_unique<std::uint8_t[]>(bytes.size())) {
  const std::size_t mark = bytes.find(static_cast<char>(kEndMark));
  length_ = mark == std::string_view::npos ? bytes.size() : mark;
  if (length_ > 0) std::memcpy(buffer_.get(), bytes.data(), length_);
  sawEndMark_ = true;  // all there is is in the buffer: no block is ever read
}

int SequentialFile::Refill() {
  while (!metEnd_ && !sawEndMark_) {
    ssize_t got = ::read(fd_.get(), buffer_.get(), kBlockSize);
    if (got < 0) {
      if (errno == EINTR) continue;
      // A file that cannot be read any further must not pass for a shorter one: a cut-off
      // answer key would judge answers wrongly without a word.
      throw Failure(ErrorCode::PathFileAccessError);
    }
    if (got == 0) break;
    blockStart_ += length_;
    if (++blocksRead_ % kLongReadBlocks == 0 && longReadCheck_) {
      // A copy runs: the check may end the program, which closes this very file.
      const std::function<void()> check = longReadCheck_;
      check();
    }
    position_ = 0;
    length_ = static_cast<std::size_t>(got);
    if (const void* mark = std::memchr(buffer_.get(), kEndMark, length_)) {
      length_ = static_cast<std::size_t>(static_cast<const std::uint8_t*>(mark) - buffer_.get());
      sawEndMark_ = true;
    }
    if (length_ > 0) return buffer_[position_++];
  }
  metEnd_ = true;
  blockStart_ += length_;
  position_ = length_ = 0;
  return kEnd;
}

bool SequentialFile::AtEnd() {
  if (metEnd_) return true;
  if (pushed_ != kEnd || position_ < length_) return false;
  int byte = Next();
  if (byte == kEnd) return true;
  PushBack(static_cast<std::uint8_t>(byte));
  return false;
}

}  // namespace provarium
