#include "runtime/file_table.h"

#include "core/failure.h"

namespace provarium {

void FileTable::CheckNumber(int fileNumber) {
  if (fileNumber < kFirstNumber || fileNumber > kLastNumber) {
    throw Failure(ErrorCode::BadFileNameOrNumber);
  }
}

bool FileTable::IsOpen(int fileNumber) const {
  return fileNumber >= kFirstNumber && fileNumber <= kLastNumber &&
         !std::holds_alternative<std::monostate>(entries_[fileNumber]);
}

void FileTable::CheckFree(int fileNumber) const {
  CheckNumber(fileNumber);
  if (IsOpen(fileNumber)) throw Failure(ErrorCode::FileAlreadyOpen);
}

void FileTable::Put(int fileNumber, SequentialFile file, const Text& name) {
  CheckFree(fileNumber);
  entries_[fileNumber] = std::move(file);
  names_[fileNumber] = name;
}

void FileTable::Put(int fileNumber, RecordFile file, const Text& name) {
  CheckFree(fileNumber);
  entries_[fileNumber] = std::move(file);
  names_[fileNumber] = name;
}

FileTable::Entry& FileTable::Open(int fileNumber) {
  if (!IsOpen(fileNumber)) throw Failure(ErrorCode::BadFileNameOrNumber);
  return entries_[fileNumber];
}

void FileTable::CloseAll() {
  for (Entry& entry : entries_)
    entry = std::monostate{};
}

}  // namespace provarium
