/*
 * Provokes the failures of opening and reading files and checks the error code, message, file name
 * and reason that each one carries. Most tests go through the machine's numbered files with real
 * files, directories, links, FIFOs and sockets in a scratch directory, while the mapping from
 * system errors to codes is also tested directly. The machine's table of open numbers is shared by
 * the steps of a test, so the loops close all files between cases. The last tests cover the number
 * range, independent read positions and the release of descriptors.
 */
#include <fcntl.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "runtime/file_open.h"
#include "tests/runtime/files_fixture.h"

namespace provarium::testing {
namespace {

class FileOpenTest : public FilesTest {
 protected:
  void SetUp() override {
    FilesTest::SetUp();
    // Holds exactly one item, so a second ReadItem on the same number runs past the end.
    WriteFile("plain.txt", "a\r\n");
    std::filesystem::create_directory("folder");
  }
};

struct FailureCase {
  const char* what;
  // Holds any preparing calls as well as the failing one. A preparing call that fails unexpectedly
  // shows up as a wrong code or message, unless it fails in the same way.
  std::function<void(Machine&)> operation;
  ErrorCode code;
  const char* message;
};

TEST_F(FileOpenTest, EveryFailureHasItsCodeAndMessage) {
  const char* kBadNumber = "Bad file name or number";
  // File numbers are tried just outside both ends of the range: 0 and 256 are refused, while 255
  // serves further down as a good number. Sequential and record files appear side by side because
  // they must report the same failure for the same cause.
  const std::vector<FailureCase> cases = {
      {"missing file", [](Machine& m) { OpenForReading(m, "missing.kpz", 1); },
       ErrorCode::FileNotFound, "File not found"},
      {"missing directory", [](Machine& m) { OpenForReading(m, "nowhere/per.dat", 1); },
       ErrorCode::PathNotFound, "Path not found"},
      {"missing directory, record file",
       [](Machine& m) { OpenRecordFile(m, "nowhere/font.qbf", 1, 2); }, ErrorCode::PathNotFound,
       "Path not found"},
      {"a file used as a directory", [](Machine& m) { OpenForReading(m, "plain.txt/x", 1); },
       ErrorCode::PathNotFound, "Path not found"},
      {"a directory", [](Machine& m) { OpenForReading(m, "folder", 1); },
       ErrorCode::PathFileAccessError, "Path/File access error"},
      {"a directory, record file", [](Machine& m) { OpenRecordFile(m, "folder", 1, 2); },
       ErrorCode::PathFileAccessError, "Path/File access error"},
      {"empty name", [](Machine& m) { OpenForReading(m, "", 1); }, ErrorCode::BadFileNameOrNumber,
       kBadNumber},
      {"empty name, record file", [](Machine& m) { OpenRecordFile(m, "", 1, 2); },
       ErrorCode::BadFileNameOrNumber, kBadNumber},
      {"file number 0", [](Machine& m) { OpenForReading(m, "plain.txt", 0); },
       ErrorCode::BadFileNameOrNumber, kBadNumber},
      {"file number -1", [](Machine& m) { OpenForReading(m, "plain.txt", -1); },
       ErrorCode::BadFileNameOrNumber, kBadNumber},
      {"file number 256", [](Machine& m) { OpenRecordFile(m, "plain.txt", 256, 2); },
       ErrorCode::BadFileNameOrNumber, kBadNumber},
      {"number already open",
       [](Machine& m) {
         // The first open has to succeed, since it is what makes the number taken for the second.
         OpenForReading(m, "plain.txt", 7);
         OpenForReading(m, "plain.txt", 7);
       },
       ErrorCode::FileAlreadyOpen, "File already open"},
      {"number already open, record file",
       [](Machine& m) {
         // The two kinds of file share one set of numbers, so a record file cannot take a number
         // held by a sequential one.
         OpenForReading(m, "plain.txt", 255);
         OpenRecordFile(m, "plain.txt", 255, 2);
       },
       ErrorCode::FileAlreadyOpen, "File already open"},
      {"read of a number not open", [](Machine& m) { ReadItem(m, 2); },
       ErrorCode::BadFileNameOrNumber, kBadNumber},
      {"end test of a number not open", [](Machine& m) { AtEndOfFile(m, 2); },
       ErrorCode::BadFileNameOrNumber, kBadNumber},
      {"record read of a number out of range", [](Machine& m) { ReadRecord(m, 300, 1); },
       ErrorCode::BadFileNameOrNumber, kBadNumber},
      {"read past the end",
       [](Machine& m) {
         // The first read takes "a" together with its line end, which leaves nothing for the
         // second.
         OpenForReading(m, "plain.txt", 1);
         ReadItem(m, 1);
         ReadItem(m, 1);
       },
       ErrorCode::InputPastEndOfFile, "Input past end of file"},
      {"record read of a sequential file",
       [](Machine& m) {
         OpenForReading(m, "plain.txt", 1);
         ReadRecord(m, 1, 1);
       },
       ErrorCode::BadFileMode, "Bad file mode"},
      {"item read of a record file",
       [](Machine& m) {
         OpenRecordFile(m, "plain.txt", 1, 2);
         ReadItem(m, 1);
       },
       ErrorCode::BadFileMode, "Bad file mode"},
      {"record 0",
       [](Machine& m) {
         // Records count from 1, so 0 is the nearest number below the range.
         OpenRecordFile(m, "plain.txt", 1, 2);
         ReadRecord(m, 1, 0);
       },
       ErrorCode::BadRecordNumber, "Bad record number"},
      {"record -1",
       [](Machine& m) {
         OpenRecordFile(m, "plain.txt", 1, 2);
         ReadRecord(m, 1, -1);
       },
       ErrorCode::BadRecordNumber, "Bad record number"},
  };
  for (const FailureCase& c : cases) {
    try {
      c.operation(machine);
      // ADD_FAILURE records the miss and goes on, so one case that fails to throw does not hide
      // the results of those after it.
      ADD_FAILURE() << c.what << ": no failure";
    } catch (const Failure& failure) {
      EXPECT_EQ(failure.code(), c.code) << c.what;
      EXPECT_STREQ(failure.what(), c.message) << c.what;
    }
    // Most cases use number 1. Without this, a file left open by one case would turn the next
    // result into FileAlreadyOpen.
    CloseAllFiles(machine);
  }
  // A record file that is missing gets created, but the directory it is named in does not.
  EXPECT_FALSE(std::filesystem::exists("nowhere"));
}

TEST_F(FileOpenTest, LockConflictIsPermissionDenied) {
  // The running test program cannot be opened for writing while it runs: the nearest this
  // system has to a sharing conflict.
  int probe = ::open("/proc/self/exe", O_RDWR);
  // ETXTBSY is the one answer that proves the conflict exists on this kernel. With any other
  // outcome the check below would test something else, so the test is skipped, after closing the
  // probe if it did open.
  if (probe >= 0 || errno != ETXTBSY) {
    if (probe >= 0) ::close(probe);
    GTEST_SKIP() << "this kernel lets a running program be opened for writing";
  }
  EXPECT_EQ(FailureOf([&] { OpenRecordFile(machine, "/proc/self/exe", 1, 2); }),
            ErrorCode::PermissionDenied);
}

TEST_F(FileOpenTest, RefusedAccessIsPathFileAccessError) {
  WriteFile("secret.txt", "x");
  ASSERT_EQ(::chmod("secret.txt", 0), 0);
  std::filesystem::create_directory("shut");
  // Mode 0555 still lets the directory be searched but allows no new entry in it, so creating the
  // file fails and not the lookup of its path.
  ASSERT_EQ(::chmod("shut", 0555), 0);
  ExpectAsUnprivilegedUser([this] {
    bool readRefused = FailureOf([&] { OpenForReading(machine, "secret.txt", 1); }) ==
                       ErrorCode::PathFileAccessError;
    bool recordRefused = FailureOf([&] { OpenRecordFile(machine, "secret.txt", 2, 2); }) ==
                         ErrorCode::PathFileAccessError;
    // Each attempt has its own number. If one of them opened by mistake, its number would not
    // disturb the answer of the next.
    bool createRefused = FailureOf([&] { OpenRecordFile(machine, "shut/new.qbf", 3, 2); }) ==
                         ErrorCode::PathFileAccessError;
    // Under root this runs in a child process, where a failed EXPECT would be lost to the parent.
    // The result leaves as an exit status of 0 or 1, so stderr has to say which of the three
    // attempts was not refused.
    if (!readRefused || !recordRefused || !createRefused) {
      std::fprintf(stderr, "refused: read %d, record %d, create %d\n", readRefused, recordRefused,
                   createRefused);
    }
    return readRefused && recordRefused && createRefused;
  });
}

// What is no regular file is refused at once as a directory is, for reading and for a record
// file alike: a FIFO with no writer would block the open for good, a device or a link to one
// would never end, a socket cannot be read as a file.
TEST_F(FileOpenTest, WhatIsNoRegularFileIsRefusedWithoutWaiting) {
  ASSERT_EQ(::mkfifo("fifo.kpz", 0600), 0);
  std::filesystem::create_symlink("/dev/zero", "zero.kpz");
  const int listener = ::socket(AF_UNIX, SOCK_STREAM, 0);
  sockaddr_un address{};
  address.sun_family = AF_UNIX;
  // The relative name keeps clear of the short limit on sun_path, which a long temporary directory
  // path could exceed.
  std::snprintf(address.sun_path, sizeof address.sun_path, "socket.kpz");
  // Binding is what creates the socket's entry in the directory, so no listen or connection is
  // needed.
  ASSERT_EQ(::bind(listener, reinterpret_cast<sockaddr*>(&address), sizeof address), 0);
  for (const char* name : {"fifo.kpz", "zero.kpz", "/dev/null", "socket.kpz"}) {
    EXPECT_EQ(FailureOf([&] { OpenForReading(machine, name, 1); }), ErrorCode::PathFileAccessError)
        << name;
    EXPECT_EQ(FailureOf([&] { OpenRecordFile(machine, name, 2, 2); }),
              ErrorCode::PathFileAccessError)
        << name;
    // An open that wrongly succeeded would hold its number and change the result for the next
    // name.
    CloseAllFiles(machine);
  }
  ::close(listener);
}

// A missing font is made where it is named and nowhere else: a link in its place that leads
// nowhere is refused, and its target is not created.
TEST_F(FileOpenTest, AMissingFileIsNeverCreatedThroughALink) {
  std::filesystem::create_directory("outside");
  std::filesystem::create_symlink("outside/planted.qbf", "modern.qbf");
  EXPECT_EQ(FailureOf([&] { OpenRecordFile(machine, "modern.qbf", 1, 2); }),
            ErrorCode::PathFileAccessError);
  EXPECT_FALSE(std::filesystem::exists("outside/planted.qbf"));
  // A link to a file that is there opens it, as before.
  WriteFile("outside/real.qbf", "AB");
  std::filesystem::create_symlink("outside/real.qbf", "lucidabl.qbf");
  OpenRecordFile(machine, "lucidabl.qbf", 1, 2);
  // A record is two bytes with the low one first: 65 + 66 * 256 = 16961.
  EXPECT_EQ(ReadRecord(machine, 1, 1), 'A' + 'B' * 256);
  // A missing one with no link is created, empty.
  OpenRecordFile(machine, "lucidaha.qbf", 2, 2);
  EXPECT_EQ(FileBytes("lucidaha.qbf"), "");
}

// A failure of a file names it, with the system's reason where there is one, for the line a
// teacher reads on standard error.
TEST_F(FileOpenTest, AFailureNamesItsFileAndTheReason) {
  ASSERT_EQ(::mkfifo("fifo.kpz", 0600), 0);
  const struct {
    const char* what;
    std::function<void(Machine&)> operation;
    const char* file;
    const char* reason;
  } cases[] = {
      {"missing", [](Machine& m) { OpenForReading(m, "perg_2.kpz", 1); }, "perg_2.kpz",
       "No such file or directory"},
      {"missing directory", [](Machine& m) { OpenRecordFile(m, "nowhere/modern.qbf", 1, 2); },
       "nowhere/modern.qbf", "No such file or directory"},
      {"a directory", [](Machine& m) { OpenForReading(m, "folder", 1); }, "folder",
       "Is a directory"},
      {"a FIFO", [](Machine& m) { OpenForReading(m, "fifo.kpz", 1); }, "fifo.kpz",
       "not a regular file"},
      {"read past the end",
       [](Machine& m) {
         // The end of a file is no system error, so the reason stays empty, yet the failure still
         // names the file that was opened under this number.
         OpenForReading(m, "plain.txt", 3);
         ReadItem(m, 3);
         ReadItem(m, 3);
       },
       "plain.txt", ""},
      {"a number with no file", [](Machine& m) { ReadItem(m, 9); }, "", ""},
  };
  for (const auto& c : cases) {
    try {
      c.operation(machine);
      ADD_FAILURE() << c.what << ": no failure";
    } catch (const Failure& failure) {
      EXPECT_EQ(failure.file(), c.file) << c.what;
      EXPECT_EQ(failure.reason(), c.reason) << c.what;
    }
    CloseAllFiles(machine);
  }
}

// Calling the mapping directly covers errors that are hard to provoke, such as a full disk. The
// nine system errors fold into five codes, so different causes can look alike by code alone.
TEST(OpenErrorCodeTest, EachSystemErrorHasItsFailure) {
  const struct {
    int error;
    ErrorCode code;
  } cases[] = {
      {ENOSPC, ErrorCode::DiskFull},
      {EDQUOT, ErrorCode::DiskFull},
      {ENXIO, ErrorCode::PathFileAccessError},
      {ELOOP, ErrorCode::PathFileAccessError},
      {EISDIR, ErrorCode::PathFileAccessError},
      {EACCES, ErrorCode::PathFileAccessError},
      {ENOTDIR, ErrorCode::PathNotFound},
      {ETXTBSY, ErrorCode::PermissionDenied},
      {ENAMETOOLONG, ErrorCode::BadFileNameOrNumber},
  };
  for (const auto& c : cases)
    EXPECT_EQ(OpenErrorCode(c.error, "x"), c.code) << std::strerror(c.error);
  EXPECT_STREQ(Failure(ErrorCode::DiskFull).what(), "Disk full");
}

TEST_F(FileOpenTest, EveryNumberFromOneTo255CanBeOpenAtOnce) {
  for (int number = 1; number <= 255; ++number)
    OpenForReading(machine, "plain.txt", number);
  // Number 255 is read to its end while number 1 has not moved, although both are open on the same
  // file.
  EXPECT_EQ(ReadItem(machine, 255), "a");
  EXPECT_TRUE(AtEndOfFile(machine, 255));
  EXPECT_FALSE(AtEndOfFile(machine, 1)) << "each number reads on its own";
}

// The directory iterator holds a descriptor of its own while it counts. It is included in every
// call, so the difference between two counts stays right even though a single count is one too
// high.
int OpenDescriptors() {
  int count = 0;
  for ([[maybe_unused]] const auto& entry : std::filesystem::directory_iterator("/proc/self/fd")) {
    ++count;
  }
  return count;
}

TEST_F(FileOpenTest, ClosingAllFilesFreesEveryNumberAndDescriptor) {
  CloseAllFiles(machine);  // nothing open: nothing happens
  // Taken after the first CloseAllFiles, so it is the level to which the descriptors must return.
  const int before = OpenDescriptors();
  OpenForReading(machine, "plain.txt", 1);
  OpenRecordFile(machine, "font.qbf", 2, 2);
  CloseAllFiles(machine);
  EXPECT_EQ(OpenDescriptors(), before);
  EXPECT_EQ(FailureOf([&] { ReadItem(machine, 1); }), ErrorCode::BadFileNameOrNumber);
  // This file stays open to the end of the test and accounts for the one extra descriptor in the
  // last check.
  OpenForReading(machine, "plain.txt", 1);
  EXPECT_EQ(ReadItem(machine, 1), "a") << "a number reopens from the start";
  {
    HeadlessHost otherHost;
    // File numbers belong to a machine: 1 is in use on the outer machine and can be opened here
    // all the same. The inner machine goes before its host at the end of the block, and no
    // explicit close is made, so its destruction has to free both descriptors.
    Machine other(otherHost);
    OpenForReading(other, "plain.txt", 1);
    OpenRecordFile(other, "font.qbf", 2, 2);
  }
  EXPECT_EQ(OpenDescriptors(), before + 1) << "the machine's end closes its files";
}

}  // namespace
}  // namespace provarium::testing
