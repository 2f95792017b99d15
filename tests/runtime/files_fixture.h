#pragma once

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <vector>

#include "host/headless/headless_host.h"
#include "runtime/files.h"
#include "runtime/machine.h"
#include "core/failure.h"
#include "support/scratch_directory.h"

namespace provarium::testing {

// Each test runs in a fresh temporary directory, made the current directory for the test (the
// file services take names relative to it), on a machine over a headless host.
class FilesTest : public ::testing::Test {
 protected:
  void TearDown() override { CloseAllFiles(machine); }

  static void WriteFile(const std::string& name, const std::string& bytes) {
    std::ofstream out(name, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    ASSERT_TRUE(out.good()) << name;
  }

  static std::string FileBytes(const std::string& name) {
    std::ifstream in(name, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
  }

  // Writes `bytes` to a file and reads items from it as the program does: while AtEndOfFile
  // says there is more.
  std::vector<Text> ReadAllItems(const std::string& bytes) {
    WriteFile("items.txt", bytes);
    OpenForReading(machine, "items.txt", 1);
    std::vector<Text> items;
    while (!AtEndOfFile(machine, 1))
      items.push_back(ReadItem(machine, 1));
    CloseAllFiles(machine);
    return items;
  }

  ScratchDirectory directory;  // made before the machine, removed after it has closed its files
  HeadlessHost host;
  Machine machine{host};
};

// The error code of the failure `operation` throws, or nothing if it throws none.
template <typename Operation>
std::optional<ErrorCode> FailureOf(Operation&& operation) {
  try {
    operation();
  } catch (const Failure& failure) {
    return failure.code();
  }
  return std::nullopt;
}

// Runs `check` as an unprivileged user, where permission bits are obeyed: in a child process
// that gives up root first when the tests run as root.
template <typename Check>
void ExpectAsUnprivilegedUser(Check&& check) {
  if (::geteuid() != 0) {
    EXPECT_TRUE(check());
    return;
  }
  GTEST_FLAG_SET(death_test_style, "fast");
  EXPECT_EXIT(
      {
        if (::setresgid(65534, 65534, 65534) != 0 || ::setresuid(65534, 65534, 65534) != 0) {
          std::_Exit(2);
        }
        std::_Exit(check() ? 0 : 1);
      },
      ::testing::ExitedWithCode(0), "");
}

}  // namespace provarium::testing
