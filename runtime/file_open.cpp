#include "runtime/file_open.h"

#include <fcntl.h>
#include <sys/stat.h>

#include <cerrno>
#include <cstring>
#include <initializer_list>

namespace provarium {
namespace {

bool IsDirectory(const char* path) {
  struct stat info {};
  return ::stat(path, &info) == 0 && S_ISDIR(info.st_mode);
}

// Whether the directory that should hold `name` exists: a missing file in an existing
// directory is "File not found", a missing directory on the way "Path not found".
bool ParentDirectoryExists(const Text& name) {
  Text::size_type slash = name.find_last_of('/');
  if (slash == Text::npos) return true;  // the current directory
  Text parent = slash == 0 ? Text("/") : name.substr(0, slash);
  return IsDirectory(parent.c_str());
}

bool AccessRefused(int error) {
  return error == EACCES || error == EPERM || error == EROFS;
}

void CheckName(const Text& name) {
  // An empty name, or one with a NUL the file system cannot take, names no file.
  if (name.empty() || name.find('\0') != Text::npos) throw Failure(ErrorCode::BadFileNameOrNumber);
}

// Opens without waiting: a FIFO with no writer, or a device, would otherwise block the open
// for good. Whatever opened is a regular file before it is read (see AcceptRegularFile).
int OpenOnce(const Text& name, int flags) {
  int fd;
  do {
    fd = ::open(name.c_str(), flags | O_CLOEXEC | O_NONBLOCK, 0666);
  } while (fd < 0 && errno == EINTR);
  return fd;
}

// A directory opens for reading on this system, but it is no file to read; nor is a FIFO, a
// device or a socket, which could block a read for good or never end: all of them are refused
// as a directory is. A regular file is read blocking, as usual.
FileDescriptor AcceptRegularFile(FileDescriptor fd, const Text& name) {
  struct stat info {};
  if (::fstat(fd.get(), &info) != 0 || !S_ISREG(info.st_mode)) {
    throw Failure(ErrorCode::PathFileAccessError, name,
                  S_ISDIR(info.st_mode) ? std::strerror(EISDIR) : "not a regular file");
  }
  const int flags = ::fcntl(fd.get(), F_GETFL);
  if (flags >= 0) ::fcntl(fd.get(), F_SETFL, flags & ~O_NONBLOCK);
  return fd;
}

[[noreturn]] void FailOpen(ErrorCode code, const Text& name, int error) {
  throw Failure(code, name, std::strerror(error));
}

bool IsSymbolicLink(const Text& name) {
  struct stat info {};
  return ::lstat(name.c_str(), &info) == 0 && S_ISLNK(info.st_mode);
}

}  // namespace

ErrorCode OpenErrorCode(int error, const Text& name) {
  switch (error) {
    case ENOENT:
      return ParentDirectoryExists(name) ? ErrorCode::FileNotFound : ErrorCode::PathNotFound;
    case ENOTDIR:
      return ErrorCode::PathNotFound;
    case EACCES:
    case EPERM:
    case EROFS:
    case EISDIR:
    case ENXIO:  // a socket, or a FIFO no one reads
    case ELOOP:  // a symbolic link where none is followed
      return ErrorCode::PathFileAccessError;
    case ENOSPC:
    case EDQUOT:
      return ErrorCode::DiskFull;
    case EBUSY:
    case ETXTBSY:
    case EAGAIN:
#if EWOULDBLOCK != EAGAIN
    case EWOULDBLOCK:
#endif
      return ErrorCode::PermissionDenied;
    case ENAMETOOLONG:
      return ErrorCode::BadFileNameOrNumber;
    default:
      return ErrorCode::FileNotFound;
  }
}

FileDescriptor OpenReadOnly(const Text& name) {
  CheckName(name);
  int fd = OpenOnce(name, O_RDONLY);
  if (fd < 0) FailOpen(OpenErrorCode(errno, name), name, errno);
  return AcceptRegularFile(FileDescriptor(fd), name);
}

FileDescriptor OpenReadWriteOrLess(const Text& name) {
  CheckName(name);
  // No O_TRUNC anywhere: an existing file is opened as it is and never written.
  for (int attempt = 0; attempt < 2; ++attempt) {
    int firstError = 0;
    for (int flags : {O_RDWR, O_WRONLY, O_RDONLY}) {
      int fd = OpenOnce(name, flags);
      if (fd >= 0) return AcceptRegularFile(FileDescriptor(fd), name);
      if (firstError == 0) firstError = errno;
      if (!AccessRefused(errno)) break;
    }
    // The first refusal says more than what the weaker tries then met.
    if (firstError != ENOENT) FailOpen(OpenErrorCode(firstError, name), name, firstError);
    // Missing: made here, new and empty, and never through a symbolic link, which could
    // point anywhere outside the exam's folder.
    int fd = OpenOnce(name, O_RDWR | O_CREAT | O_EXCL | O_NOFOLLOW);
    if (fd >= 0) return AcceptRegularFile(FileDescriptor(fd), name);
    if (errno != EEXIST) {
      const int error = errno;
      FailOpen(AccessRefused(error) ? ErrorCode::PathFileAccessError : OpenErrorCode(error, name),
               name, error);
    }
    // The name is there after all: a link that leads nowhere is refused; a file made by
    // someone else in the meantime is opened as it is.
    if (IsSymbolicLink(name)) {
      throw Failure(ErrorCode::PathFileAccessError, name, "a symbolic link that leads nowhere");
    }
  }
  FailOpen(ErrorCode::PathFileAccessError, name, EEXIST);
}

}  // namespace provarium
