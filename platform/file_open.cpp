#include "platform/file_open.h"

#include <fcntl.h>
#include <sys/stat.h>

#include <cerrno>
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

int OpenOnce(const Text& name, int flags) {
  int fd;
  do {
    fd = ::open(name.c_str(), flags | O_CLOEXEC, 0666);
  } while (fd < 0 && errno == EINTR);
  return fd;
}

// A directory opens for reading on this system, but it is no file to read.
FileDescriptor RejectDirectory(FileDescriptor fd) {
  struct stat info {};
  if (::fstat(fd.get(), &info) == 0 && S_ISDIR(info.st_mode)) {
    throw Failure(ErrorCode::PathFileAccessError);
  }
  return fd;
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
      return ErrorCode::PathFileAccessError;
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
  if (fd < 0) throw Failure(OpenErrorCode(errno, name));
  return RejectDirectory(FileDescriptor(fd));
}

FileDescriptor OpenReadWriteOrLess(const Text& name) {
  CheckName(name);
  // No O_TRUNC anywhere: an existing file is opened as it is and never written.
  int firstError = 0;
  for (int flags : {O_RDWR | O_CREAT, O_WRONLY | O_CREAT, O_RDONLY}) {
    int fd = OpenOnce(name, flags);
    if (fd >= 0) return RejectDirectory(FileDescriptor(fd));
    if (firstError == 0) firstError = errno;
    if (!AccessRefused(errno)) break;
  }
  // The first refusal says more than what the weaker tries then met (a file that could not be
  // created is also missing for the read-only try).
  throw Failure(OpenErrorCode(firstError, name));
}

}  // namespace provarium
