#include "flow/whole_file.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

#include "core/failure.h"
#include "core/messages.h"
#include "runtime/file_open.h"

namespace provarium {

WholeFile ReadWholeFile(const std::string& path) {
  WholeFile read;
  FileDescriptor fd;
  try {
    fd = OpenReadOnly(path);
  } catch (const Failure& failure) {
    read.opens = false;
    read.missing =
        failure.code() == ErrorCode::FileNotFound || failure.code() == ErrorCode::PathNotFound;
    // The kind of thing that stands there, in words a teacher knows.
    struct stat info {};
    const bool there = ::stat(path.c_str(), &info) == 0;
    read.problem = !there || S_ISREG(info.st_mode) ? failure.reason()
                   : S_ISDIR(info.st_mode)         ? Tr("it is a directory")
                   : S_ISFIFO(info.st_mode)        ? Tr("it is a FIFO, not a file")
                                                   : Tr("it is not a regular file");
    return read;
  }
  std::string bytes;
  char buffer[65536];
  for (;;) {
    const ssize_t got = ::read(fd.get(), buffer, sizeof buffer);
    if (got < 0 && errno == EINTR) continue;
    if (got < 0) {
      read.problem = SystemError(errno);
      return read;
    }
    if (got == 0) break;
    bytes.append(buffer, static_cast<std::size_t>(got));
    if (bytes.size() > kMostCheckedBytes) {
      read.problem = Format(Tr("over %zu bytes: no exam file is this large"), kMostCheckedBytes);
      return read;
    }
  }
  read.bytes = std::move(bytes);
  return read;
}

}  // namespace provarium
