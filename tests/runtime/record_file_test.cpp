#include <sys/stat.h>

#include <cstdint>
#include <filesystem>
#include <string>

#include "tests/runtime/files_fixture.h"

namespace provarium::testing {
namespace {

using namespace std::string_literals;

class RecordFileTest : public FilesTest {};

TEST_F(RecordFileTest, MissingFileIsCreatedEmptyAndReadsZeroEverywhere) {
  ASSERT_FALSE(std::filesystem::exists("font.qbf"));
  OpenRecordFile(machine, "font.qbf", 1, 2);
  EXPECT_TRUE(std::filesystem::exists("font.qbf"));
  for (std::int32_t record : {1, 2, 227, 32767, 2147483647}) {
    EXPECT_EQ(ReadRecord(machine, 1, record), 0) << record;
  }
  CloseAllFiles(machine);
  EXPECT_EQ(std::filesystem::file_size("font.qbf"), 0u) << "reads never write";
}

TEST_F(RecordFileTest, WordsAreLittleEndianSignedAndZeroPastTheEnd) {
  WriteFile("words.qbf", "\x34\x12\xFF\xFF\x00\x80\xFF\x7F\x7F"s);
  OpenRecordFile(machine, "words.qbf", 3, 2);
  EXPECT_EQ(ReadRecord(machine, 3, 1), 0x1234);
  EXPECT_EQ(ReadRecord(machine, 3, 2), -1);
  EXPECT_EQ(ReadRecord(machine, 3, 3), -32768);
  EXPECT_EQ(ReadRecord(machine, 3, 4), 32767);
  EXPECT_FALSE(AtEndOfFile(machine, 3));
  EXPECT_EQ(ReadRecord(machine, 3, 5), 0x7F) << "only the low byte exists";
  EXPECT_TRUE(AtEndOfFile(machine, 3));
  EXPECT_EQ(ReadRecord(machine, 3, 6), 0);
  EXPECT_EQ(ReadRecord(machine, 3, 1), 0x1234) << "records are read in any order";
  EXPECT_FALSE(AtEndOfFile(machine, 3));
}

TEST_F(RecordFileTest, OtherRecordLengthsPlaceRecordsByTheirLength) {
  WriteFile("three.dat", "\x01\x02\x03\x04\x05\x06\x07"s);
  OpenRecordFile(machine, "three.dat", 1, 3);
  EXPECT_EQ(ReadRecord(machine, 1, 2), 0x0504);
  EXPECT_EQ(ReadRecord(machine, 1, 3), 0x07);
  OpenRecordFile(machine, "three.dat", 2, 1);
  EXPECT_EQ(ReadRecord(machine, 2, 7), 0x07);
}

TEST_F(RecordFileTest, ARunOfRecordsReadsWhatSingleReadsWould) {
  WriteFile("run.dat", "\x01\x80\x02\x00\xFE\xFF\x07"s);
  for (int length : {1, 2, 3}) {
    SCOPED_TRACE(length);
    OpenRecordFile(machine, "run.dat", 1, length);
    for (std::int32_t first : {1, 2, 3, 6, 9}) {
      const std::vector<std::int16_t> run = ReadRecords(machine, 1, first, 5);
      ASSERT_EQ(run.size(), 5u);
      const bool runMetEnd = AtEndOfFile(machine, 1);
      for (std::int32_t i = 0; i < 5; ++i) {
        EXPECT_EQ(run[static_cast<std::size_t>(i)], ReadRecord(machine, 1, first + i))
            << "record " << first + i;
      }
      EXPECT_EQ(runMetEnd, AtEndOfFile(machine, 1)) << "from " << first;
    }
    EXPECT_THROW(ReadRecords(machine, 1, 0, 3), Failure);
    CloseAllFiles(machine);
  }
}

TEST_F(RecordFileTest, ExistingFileIsNeitherTruncatedNorWritten) {
  const std::string bytes = "\x10\x00\x20\x00\x30"s;
  WriteFile("keep.qbf", bytes);
  const auto before = std::filesystem::last_write_time("keep.qbf");
  OpenRecordFile(machine, "keep.qbf", 1, 2);
  for (std::int32_t record = 1; record <= 10; ++record)
    ReadRecord(machine, 1, record);
  CloseAllFiles(machine);
  EXPECT_EQ(FileBytes("keep.qbf"), bytes);
  EXPECT_EQ(std::filesystem::last_write_time("keep.qbf"), before);
}

TEST_F(RecordFileTest, ReadsSeeTheFileAsItIsNow) {
  WriteFile("live.qbf", "\x01\x00"s);
  OpenRecordFile(machine, "live.qbf", 1, 2);
  EXPECT_EQ(ReadRecord(machine, 1, 2), 0);
  WriteFile("live.qbf", "\x01\x00\x02\x00"s);
  EXPECT_EQ(ReadRecord(machine, 1, 2), 2);
}

TEST_F(RecordFileTest, ReadOnlyFileOpensThroughTheFallBack) {
  WriteFile("locked.qbf", "\x05\x00\x06\x00"s);
  ASSERT_EQ(::chmod("locked.qbf", 0444), 0);
  ExpectAsUnprivilegedUser([this] {
    OpenRecordFile(machine, "locked.qbf", 1, 2);
    return ReadRecord(machine, 1, 2) == 6;
  });
  EXPECT_EQ(FileBytes("locked.qbf"), "\x05\x00\x06\x00"s);
}

}  // namespace
}  // namespace provarium::testing
