#pragma once

#include "core/failure.h"
#include "core/text.h"
#include "runtime/file_descriptor.h"

namespace provarium {

// Opens the file `name` (relative to the current directory, used as given) for reading only.
// Throws Failure: "Bad file name or number" for an empty name, "Path not found" for a missing
// directory, "Path/File access error" when access is refused or the name is a directory,
// "Permission denied" for a lock or sharing conflict, "File not found" otherwise.
FileDescriptor OpenReadOnly(const Text& name);

// Opens `name` for reading and writing, creating it empty if it is missing and never truncating
// it. When access is refused it tries write-only, then read-only access. A missing file is
// created exclusively and never through a symbolic link (a dangling link is "Path/File access
// error"); no space or no inode left for it is "Disk full". Failures as above.
FileDescriptor OpenReadWriteOrLess(const Text& name);

// The failure an open of `name` that ended with `error` (an errno value) stands for.
ErrorCode OpenErrorCode(int error, const Text& name);

}  // namespace provarium
