#include "support/scratch_directory.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <fstream>

namespace provarium::testing {

ScratchDirectory::ScratchDirectory() : previous_(std::filesystem::current_path()) {
  std::string pattern = (std::filesystem::temp_directory_path() / "provarium-XXXXXX").string();
  if (mkdtemp(pattern.data()) == nullptr) throw std::runtime_error("mkdtemp failed");
  path_ = pattern;
  // Open to everyone, so that a test may look at it as an unprivileged user too.
  std::filesystem::permissions(
      path_, std::filesystem::perms::owner_all | std::filesystem::perms::group_read |
                 std::filesystem::perms::group_exec | std::filesystem::perms::others_read |
                 std::filesystem::perms::others_exec);
  std::filesystem::current_path(path_);
}

ScratchDirectory::~ScratchDirectory() {
  std::error_code ignored;
  std::filesystem::current_path(previous_, ignored);
  // A test may have taken permissions away to provoke a failure: give them back, so that
  // everything can be removed.
  constexpr auto kOwnerAll = std::filesystem::perms::owner_all;
  constexpr auto kAdd = std::filesystem::perm_options::add;
  std::filesystem::permissions(path_, kOwnerAll, kAdd, ignored);
  for (const auto& entry : std::filesystem::recursive_directory_iterator(path_, ignored)) {
    std::filesystem::permissions(entry.path(), kOwnerAll, kAdd, ignored);
  }
  std::filesystem::remove_all(path_, ignored);
}

void ScratchDirectory::Write(const std::string& name, const std::string& bytes) const {
  std::ofstream out(path_ / name, std::ios::binary | std::ios::trunc);
  out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
  if (!out) ADD_FAILURE() << "cannot write fixture " << name;
}

bool ScratchDirectory::Exists(const std::string& name) const {
  return std::filesystem::exists(path_ / name);
}

std::uintmax_t ScratchDirectory::Size(const std::string& name) const {
  return std::filesystem::file_size(path_ / name);
}

}  // namespace provarium::testing
