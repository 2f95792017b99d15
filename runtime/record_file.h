#pragma once

#include <cstdint>
#include <vector>

#include "runtime/file_descriptor.h"

namespace provarium {

// A file opened for random access in records of a fixed length. It is only ever read: every
// read goes to the file at the record's position, so a change of the file shows at once.
class RecordFile {
 public:
  RecordFile(FileDescriptor fd, int recordLength) : fd_(std::move(fd)), length_(recordLength) {}

  // Record n (from 1) starts at byte (n - 1) * recordLength. Its first two bytes, low byte
  // first, give the signed 16-bit value (a 1-byte record gives its byte). Bytes past the end
  // of the file read as 0. Throws Failure "Bad record number" for n <= 0.
  std::int16_t Read(std::int32_t recordNumber);
  // The values of `count` records from `first` on, as Read gives them one by one, in one read
  // of the file: a font's glyph columns cost one system call instead of one per band.
  std::vector<std::int16_t> ReadRun(std::int32_t first, std::size_t count);

  int recordLength() const { return length_; }
  // Whether the bytes of the last read value went past the end of the file.
  bool metEnd() const { return metEnd_; }

 private:
  FileDescriptor fd_;
  int length_;
  bool metEnd_ = false;
};

}  // namespace provarium
