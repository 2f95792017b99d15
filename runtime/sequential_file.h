#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <string_view>

#include "runtime/file_descriptor.h"

namespace provarium {

// A file opened for sequential reading: read in large blocks, with room to push one byte back.
// The byte 1Ah ends the file as the physical end does; nothing after it is ever read.
class SequentialFile {
 public:
  static constexpr int kEnd = -1;
  static constexpr std::size_t kBlockSize = 64 * 1024;
  static constexpr std::uint8_t kEndMark = 0x1A;

  explicit SequentialFile(FileDescriptor fd);
  // The same reading over bytes already in memory (a copy of them), for a reader that has the
  // whole file and no descriptor.
  explicit SequentialFile(std::string_view bytes);

  // The next byte, or kEnd once the end (or an end mark) is met; from then on it stays kEnd.
  int Next() {
    if (pushed_ != kEnd) {
      int byte = pushed_;
      pushed_ = kEnd;
      return byte;
    }
    if (position_ < length_) return buffer_[position_++];
    return Refill();
  }

  // Gives back the byte just taken by Next, so that the following Next returns it again.
  void PushBack(std::uint8_t byte) { pushed_ = byte; }

  // True once a read has met the end; otherwise true when no byte, or only the end mark, is
  // next. Looks ahead without consuming anything.
  bool AtEnd();

  // Whether a read has met the end.
  bool metEnd() const { return metEnd_; }

  // How many bytes have been taken so far (a pushed-back byte not counted): the offset in the
  // file of the byte Next gives next.
  std::uint64_t offset() const { return blockStart_ + position_ - (pushed_ != kEnd ? 1 : 0); }

  // Runs `check` after every kLongReadBlocks blocks read: a long read (a huge file, or one of
  // NUL bytes that no item ends) lets the window answer its close button and keys meanwhile.
  // A file of the exam's usual size never gets there.
  static constexpr int kLongReadBlocks = 64;
  void DuringLongReads(std::function<void()> check) { longReadCheck_ = std::move(check); }

 private:
  int Refill();

  FileDescriptor fd_;
  std::unique_ptr<std::uint8_t[]> buffer_;
  std::size_t position_ = 0;
  std::size_t length_ = 0;
  int pushed_ = kEnd;
  bool metEnd_ = false;
  bool sawEndMark_ = false;  // the buffer ends at an end mark: no more blocks are read
  std::function<void()> longReadCheck_;
  int blocksRead_ = 0;
  std::uint64_t blockStart_ = 0;  // the offset in the file of buffer_[0]
};

}  // namespace provarium
