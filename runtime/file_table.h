#pragma once

#include <array>
#include <variant>

#include "core/text.h"

#include "runtime/record_file.h"
#include "runtime/sequential_file.h"

namespace provarium {

// The open files, by file number 1..255: each number is free, or names one file opened for
// sequential reading or as a record file. Every file still open is closed with the table.
class FileTable {
 public:
  static constexpr int kFirstNumber = 1;
  static constexpr int kLastNumber = 255;

  using Entry = std::variant<std::monostate, SequentialFile, RecordFile>;

  FileTable() = default;
  FileTable(const FileTable&) = delete;
  FileTable& operator=(const FileTable&) = delete;
  ~FileTable() { CloseAll(); }

  // Throws Failure "Bad file name or number" for a number outside 1..255 and "File already
  // open" for a number in use.
  void CheckFree(int fileNumber) const;
  // Puts a file opened by `name` under a free number (checked first with CheckFree).
  void Put(int fileNumber, SequentialFile file, const Text& name);
  void Put(int fileNumber, RecordFile file, const Text& name);
  // The name the file under an open number was opened by.
  const Text& NameOf(int fileNumber) const { return names_[fileNumber]; }
  // The file open under the number; throws Failure "Bad file name or number" if there is none.
  Entry& Open(int fileNumber);

  bool IsOpen(int fileNumber) const;
  void CloseAll();

 private:
  static void CheckNumber(int fileNumber);

  std::array<Entry, kLastNumber + 1> entries_;  // entry 0 is never used
  std::array<Text, kLastNumber + 1> names_;
};

}  // namespace provarium
