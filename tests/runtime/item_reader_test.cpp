/*
 * Fixes the rules by which bytes are split into items, mostly as pairs of input and expected
 * output. The main table runs through two routes that must agree: ReadItem with AtEndOfFile on an
 * open file, and ReadFileItems over bytes in memory, which also reports line numbers and a failure
 * instead of throwing. Further tests cover looking ahead, items that cross read blocks, the limit
 * on an item's length and the handling of window events during a long read.
 */
#include <string>
#include <vector>

#include "runtime/item_reader.h"
#include "tests/runtime/files_fixture.h"

namespace provarium::testing {
namespace {

using Items = std::vector<Text>;
using namespace std::string_literals;  // "..."s keeps NUL bytes

struct ItemCase {
  const char* what;
  // A std::string with its own length, since several cases contain NUL bytes that would end a
  // plain C string.
  std::string bytes;
  Items items;
};

class ItemRulesTest : public FilesTest {};

Items TextsOf(const FileItems& read) {
  Items texts;
  for (const FileItem& item : read.items)
    texts.push_back(item.text);
  return texts;
}

TEST_F(ItemRulesTest, ReadsEveryItemUntilTheEndOfFile) {
  // Outside quotes a comma or CR ends an item and an LF does not: it is dropped, which is why
  // alpha, beta and gamma on LF-only lines join into one item. After a closing quote, blanks and
  // then one delimiter are taken. In "a" CR CR LF b the first CR is that delimiter, so the second
  // ends an empty item and the result is a, an empty item and b.
  const std::vector<ItemCase> cases = {
      {"comma and blank", "a, b", {"a", "b"}},
      {"comma and blank, CRLF", "a, b\r\n", {"a", "b"}},
      {"case and code page 437 bytes kept", "AbC \xA7\r\n", {"AbC \xA7"}},
      {"CRLF lines", "one\r\ntwo\r\n", {"one", "two"}},
      {"CR-only lines", "one\rtwo\r", {"one", "two"}},
      {"CR then CRLF: an empty line between", "a\r\r\nb", {"a", "", "b"}},
      {"LF-only lines are one item", "alpha\nbeta\ngamma\n", {"alphabetagamma"}},
      {"LF-only lines up to the first comma", "alpha\nbeta,gamma\n", {"alphabeta", "gamma"}},
      {"LF-only lines up to the first CR", "a\nb\rc", {"ab", "c"}},
      {"LF CR pairs dropped", "a\n\rb\r\n", {"ab"}},
      {"LF CR pairs before an item", "\n\r\n\rx", {"x"}},
      {"NUL dropped", "a\0b\r\n\0\0c"s, {"ab", "c"}},
      {"1Ah ends the file", "a\r\nb\x1A\r\nc\r\n", {"a", "b"}},
      {"1Ah ends a quoted item", "\"ab\x1A!cd\"", {"ab"}},
      {"empty line", "a\r\n\r\nb\r\n", {"a", "", "b"}},
      {"line of blanks", "a\r\n   \r\nb", {"a", "", "b"}},
      {"empty line at the end is one more item", "a\r\n\r\n", {"a", ""}},
      {"leading blanks, tabs, LFs and trailing blanks dropped",
       "  \t \n a b \t  ,x",
       {"a b \t", "x"}},
      {"a tab first is no quote", "\t\"a\", b", {"\"a\"", "b"}},
      {"quote inside an unquoted item", "it\"s, so", {"it\"s", "so"}},
      {"quoted item over lines", "\"one\r\ntwo\", three\r\n", {"one\r\ntwo", "three"}},
      {"quoted item kept unchanged", "\"  a , b  \"\r\n", {"  a , b  "}},
      {"NUL kept in a quoted item", "\"a\0b\""s, {"a\0b"s}},
      {"unclosed quote runs to the end", "\"abc, def\r\nghi", {"abc, def\r\nghi"}},
      {"after the quote: blanks and a comma", "\"a\"  , b", {"a", "b"}},
      {"after the quote: blanks and CRLF", "\"a\" \r\nb", {"a", "b"}},
      {"after the quote: CR and no LF", "\"a\"\r\r\nb", {"a", "", "b"}},
      {"after the quote: a lone LF starts the next item", "\"a\"\nb", {"a", "b"}},
      {"after the quote: text starts the next item", "\"a\"x, y", {"a", "x", "y"}},
      {"after the quote: another quote", "\"a\"\"b\"", {"a", "b"}},
      {"empty quoted item", "\"\",x", {"", "x"}},
      {"empty item between commas", "a,,b", {"a", "", "b"}},
      {"a comma at the very end adds nothing", "a,", {"a"}},
  };
  for (const ItemCase& c : cases) {
    EXPECT_EQ(ReadAllItems(c.bytes), c.items) << c.what;
    // The same rules over the bytes alone, as the folder check reads them.
    const FileItems fromBytes = ReadFileItems(c.bytes);
    EXPECT_EQ(TextsOf(fromBytes), c.items) << c.what << ", from its bytes";
    // An item cut short by the end of the bytes still counts as read, so even the unclosed quotes
    // in the table report no failure.
    EXPECT_FALSE(fromBytes.failure) << c.what << ", from its bytes";
  }
}

TEST_F(ItemRulesTest, FirstReadFailsWithNothingButBlanks) {
  // The last input has text behind its end mark, which must not be reached.
  for (const std::string& bytes : {""s, "    "s, "\x1A"s, "  \x1A!abc\r\n"s}) {
    WriteFile("blank.txt", bytes);
    OpenForReading(machine, "blank.txt", 1);
    EXPECT_EQ(FailureOf([&] { ReadItem(machine, 1); }), ErrorCode::InputPastEndOfFile)
        << '"' << bytes << '"';
    EXPECT_TRUE(AtEndOfFile(machine, 1)) << "a read has met the end";
    CloseAllFiles(machine);
    const FileItems fromBytes = ReadFileItems(bytes);
    EXPECT_TRUE(fromBytes.items.empty());
    EXPECT_EQ(fromBytes.failure, ErrorCode::InputPastEndOfFile) << '"' << bytes << '"';
  }
}

TEST_F(ItemRulesTest, LastLineOfBlanksWithoutLineEndFailsOnlyWhenRead) {
  WriteFile("key.txt", "a\r\n   ");
  OpenForReading(machine, "key.txt", 1);
  EXPECT_EQ(ReadItem(machine, 1), "a");
  // The blanks are still unread bytes, so this is not yet the end. Only the read finds that no
  // item follows them. With a line end after the blanks they would have made an empty item
  // instead.
  EXPECT_FALSE(AtEndOfFile(machine, 1));
  EXPECT_EQ(FailureOf([&] { ReadItem(machine, 1); }), ErrorCode::InputPastEndOfFile);
  const FileItems fromBytes = ReadFileItems("a\r\n   ");
  EXPECT_EQ(TextsOf(fromBytes), Items{"a"});
  EXPECT_EQ(fromBytes.failure, ErrorCode::InputPastEndOfFile);
  EXPECT_EQ(fromBytes.failureLine, 2);
}

// Each item's line is where its text starts, past what the reader drops before it; its end
// line is its delimiter's. Lines end at an LF or a lone CR.
TEST_F(ItemRulesTest, ItemsFromBytesKnowTheirLines) {
  const std::vector<std::pair<std::string, std::vector<std::pair<int, int>>>> cases = {
      {"a\r\nb\r\n", {{1, 1}, {2, 2}}},           {"a\rb\rc", {{1, 1}, {2, 2}, {3, 3}}},
      {"a,b\r\nc", {{1, 1}, {1, 1}, {2, 2}}},     {"\r\n\n  b\r\n", {{1, 1}, {3, 3}}},
      {"\"one\r\ntwo\",x\r\n", {{1, 2}, {2, 2}}}, {"x\ny\r\nz", {{1, 2}, {3, 3}}},
  };
  for (const auto& [bytes, lines] : cases) {
    std::vector<std::pair<int, int>> got;
    for (const FileItem& item : ReadFileItems(bytes).items)
      got.emplace_back(item.line, item.endLine);
    EXPECT_EQ(got, lines) << bytes;
  }
}

TEST_F(ItemRulesTest, EndOfFileLooksAheadWithoutTakingAnything) {
  WriteFile("ab.txt", "ab,\x1A");
  OpenForReading(machine, "ab.txt", 1);
  EXPECT_FALSE(AtEndOfFile(machine, 1));
  // Asked twice on purpose: if a look took a byte, the read below would give less than "ab".
  EXPECT_FALSE(AtEndOfFile(machine, 1));
  EXPECT_EQ(ReadItem(machine, 1), "ab");
  EXPECT_TRUE(AtEndOfFile(machine, 1)) << "only the end mark is next";
}

TEST_F(ItemRulesTest, TwentyAnswersAndAnEmptyLastLineAreTwentyOneItems) {
  std::string bytes;
  Items answers;
  for (int k = 1; k <= 20; ++k) {
    answers.push_back(std::string(1, static_cast<char>('A' + k % 4)));
    bytes += answers.back() + "\r\n";
  }
  EXPECT_EQ(ReadAllItems(bytes), answers);
  // The twentieth answer's own line end adds nothing. It takes a second one, with nothing before
  // it, to make the empty item.
  answers.push_back("");
  EXPECT_EQ(ReadAllItems(bytes + "\r\n"), answers);
}

TEST_F(ItemRulesTest, ItemsAndLineEndsAcrossReadBlocks) {
  // The CR ends the first block and its LF starts the second; the quoted item spans a block.
  const std::string longItem(SequentialFile::kBlockSize - 1, 'x');
  // Longer than a block, so it crosses a block boundary wherever it starts.
  const std::string quoted(SequentialFile::kBlockSize + 300, 'q');
  EXPECT_EQ(ReadAllItems(longItem + "\r\nnext\r\n\"" + quoted + "\"\r\nlast"),
            (Items{longItem, "next", quoted, "last"}));
}

TEST_F(ItemRulesTest, UnclosedQuoteInAHugeFileReadsToTheEndInBoundedMemory) {
  const std::string body(kMaxItemLength + 1000, 'y');
  WriteFile("huge.txt", "\"" + body);
  OpenForReading(machine, "huge.txt", 1);
  Text item = ReadItem(machine, 1);
  // The text is cut at the limit, but the remaining 1000 or so characters are consumed too.
  // Otherwise they would come back as further items.
  EXPECT_EQ(item.size(), kMaxItemLength);
  EXPECT_TRUE(AtEndOfFile(machine, 1));
}

// A long read (here 8 MB of NUL bytes, which no item ends) lets the window answer meanwhile:
// its close button ends the program in the middle of the item; a key typed meanwhile is
// queued. An item of a usual file never looks at the window.
TEST_F(ItemRulesTest, TheWindowAnswersDuringALongRead) {
  // Unquoted NULs are dropped, so the item stays tiny while the read goes through 8388608 bytes.
  WriteFile("zeros.kpz", std::string(8 << 20, '\0') + "x");
  host.KeyAt(0, KeyEvent::Char('k'));
  OpenForReading(machine, "zeros.kpz", 1);
  EXPECT_EQ(ReadItem(machine, 1), "x");
  EXPECT_EQ(host.PollEvent(), std::nullopt) << "the key was taken during the read";
  EXPECT_FALSE(machine.keyboard.empty()) << "and queued";
  CloseAllFiles(machine);

  host.KeyAt(0, KeyEvent::CloseWindow());
  OpenForReading(machine, "zeros.kpz", 1);
  EXPECT_THROW(ReadItem(machine, 1), ProgramEnd);
  EXPECT_TRUE(host.restored());

  WriteFile("usual.kpz", "a, b\r\n");
  host.KeyAt(0, KeyEvent::Char('u'));
  // Number 1 has not been closed since the interrupted read, so this open takes another number.
  OpenForReading(machine, "usual.kpz", 2);
  EXPECT_EQ(ReadItem(machine, 2), "a");
  EXPECT_EQ(host.PollEvent(), KeyEvent::Char('u')) << "a short read left the key where it was";
}

}  // namespace
}  // namespace provarium::testing
