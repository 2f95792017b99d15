#include "runtime/files.h"

#include <variant>

#include "core/failure.h"
#include "runtime/file_open.h"
#include "runtime/item_reader.h"
#include "runtime/machine.h"
#include "runtime/waiting.h"

namespace provarium {

namespace {

// Runs `operation` on the file open under `fileNumber`; a failure of it names that file.
template <typename Operation>
auto OnFile(Machine& machine, int fileNumber, Operation&& operation) {
  machine.files.Open(fileNumber);  // a number with no file fails as it is, naming none
  try {
    return operation();
  } catch (const Failure& failure) {
    if (!failure.file().empty()) throw;
    throw Failure(failure.code(), machine.files.NameOf(fileNumber), "");
  }
}

}  // namespace

void OpenForReading(Machine& machine, const Text& name, int fileNumber) {
  machine.files.CheckFree(fileNumber);
  SequentialFile file(OpenReadOnly(name));
  // The window keeps answering while a long file is read: its close button ends the program,
  // keys go on the keyboard queue.
  file.DuringLongReads([&machine] { TakeArrivedEvents(machine); });
  machine.files.Put(fileNumber, std::move(file), name);
}

Text ReadItem(Machine& machine, int fileNumber) {
  auto* file = std::get_if<SequentialFile>(&machine.files.Open(fileNumber));
  if (file == nullptr) throw Failure(ErrorCode::BadFileMode);
  return OnFile(machine, fileNumber, [&] { return ReadItemFrom(*file); });
}

bool AtEndOfFile(Machine& machine, int fileNumber) {
  FileTable::Entry& entry = machine.files.Open(fileNumber);
  if (auto* file = std::get_if<SequentialFile>(&entry)) return file->AtEnd();
  return std::get<RecordFile>(entry).metEnd();
}

void OpenRecordFile(Machine& machine, const Text& name, int fileNumber, int recordLength) {
  machine.files.CheckFree(fileNumber);
  if (recordLength < 1 || recordLength > 32767) throw Failure(ErrorCode::IllegalFunctionCall);
  machine.files.Put(fileNumber, RecordFile(OpenReadWriteOrLess(name), recordLength), name);
}

std::int16_t ReadRecord(Machine& machine, int fileNumber, std::int32_t recordNumber) {
  auto* file = std::get_if<RecordFile>(&machine.files.Open(fileNumber));
  if (file == nullptr) throw Failure(ErrorCode::BadFileMode);
  return OnFile(machine, fileNumber, [&] { return file->Read(recordNumber); });
}

std::vector<std::int16_t> ReadRecords(Machine& machine, int fileNumber, std::int32_t first,
                                      std::size_t count) {
  auto* file = std::get_if<RecordFile>(&machine.files.Open(fileNumber));
  if (file == nullptr) throw Failure(ErrorCode::BadFileMode);
  return OnFile(machine, fileNumber, [&] { return file->ReadRun(first, count); });
}

void CloseAllFiles(Machine& machine) {
  machine.files.CloseAll();
}

}  // namespace provarium
