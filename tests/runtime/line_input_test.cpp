/*
 * Feeds key sequences to InputLine and checks the answer it returns, the text left on screen and
 * the place of the edit cursor. Keys are handed over as the input goes idle, so the hook that runs
 * before each wait sees the screen exactly as it stands between two keys. The tests go from single
 * editing keys to refused keys, the length limit, the cursor mark, repeated input, wrapping and
 * scrolling, and the two kinds of break. The last one tests, without a screen, the rule that turns
 * a finished line into an item.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/failure.h"
#include "codepage/glyphs.h"
#include "host/keys/pc_keys.h"
#include "keyboard_fixture.h"
#include "runtime/keyboard.h"
#include "runtime/line_input.h"
#include "support/screen_text.h"

namespace provarium::testing {
namespace {

using Keys = std::vector<KeyEvent>;

KeyEvent Ch(char c) {
  return KeyEvent::Char(static_cast<std::uint8_t>(c));
}
KeyEvent Ctrl(char letter) {
  // Control codes lie 64 below their capital letters, and '@' is 64: Ctrl('K') gives 75 - 64 = 11.
  return KeyEvent::Char(static_cast<std::uint8_t>(letter - '@'));
}
KeyEvent Ext(std::uint8_t scanCode) {
  return KeyEvent::Extended(scanCode);
}
const KeyEvent kEnter = Ch('\r');
const KeyEvent kHome = Ext(scan::kHome);
const KeyEvent kLeft = Ext(scan::kLeft);
const KeyEvent kRight = Ext(scan::kRight);
const KeyEvent kIns = Ext(scan::kInsert);

Keys Type(const std::string& text) {
  Keys keys;
  for (char c : text)
    keys.push_back(Ch(c));
  return keys;
}
// These two operators let a test write its keys as a sum. The sum has to begin with a Keys value,
// since two single events have no operator between them.
Keys operator+(Keys a, const Keys& b) {
  a.insert(a.end(), b.begin(), b.end());
  return a;
}
Keys operator+(Keys a, KeyEvent b) {
  a.push_back(b);
  return a;
}

// A line input at row 5, column 1 with the prompt "Q": the line starts in column 4.
class LineInputTest : public KeyboardTest {
 protected:
  LineInputTest() {
    machine.display.LocateCursor(5, 1);
    // Where the edit cursor stood at each wait for a key, and what the screen showed there.
    host.beforeWait = [this] {
      // This runs while the cursor mark is on the screen, so the cell recorded here is the mark
      // and not the character under it.
      waitColumns.push_back(machine.display.cursorColumn());
      waitCells.push_back(ScreenText(machine.display, machine.display.cursorRow(),
                                     machine.display.cursorColumn(), 1)[0]);
    };
  }

  // Queues the keys first and then runs the input to its end. The keys must therefore finish with
  // Enter or something that throws.
  Text Run(const Keys& keys) {
    for (const KeyEvent& key : keys)
      host.KeyWhenIdle(key);
    return InputLine(machine, "Q");
  }

  std::vector<int> waitColumns;
  std::string waitCells;
};

struct EditCase {
  const char* name;
  Keys keys;  // Enter follows
  Text answer;
  std::string row;   // row 5 after Enter
  int cursorColumn;  // of the edit cursor at the Enter
};

TEST_F(LineInputTest, EditingKeys) {
  // The expected column is 4 plus the characters to the left of the cursor: after abc it is 7,
  // after Home and X it is 5. A tab writes blanks up to the next multiple of 8, so ab gets six of
  // them and c becomes the ninth character, with the cursor at 4 + 9 = 13. In "tab overwrites" the
  // eight blanks cover the whole text, which leaves an empty answer.
  const std::vector<EditCase> cases = {
      {"typing", Type("abc"), "abc", "Q? abc", 7},
      {"overwrite", Type("abc") + kHome + Ch('X'), "Xbc", "Q? Xbc", 5},
      {"insert", Type("abc") + kHome + kIns + Ch('X'), "Xabc", "Q? Xabc", 5},
      {"ctrl-r inserts", Type("abc") + Ctrl('K') + Ctrl('R') + Type("XY"), "XYabc", "Q? XYabc", 6},
      {"ins twice", Type("abc") + kHome + kIns + kIns + Ch('X'), "Xbc", "Q? Xbc", 5},
      {"movement ends insert", Type("abc") + kHome + kIns + kRight + Ch('X'), "aXc", "Q? aXc", 6},
      {"left", Type("abc") + kLeft + kLeft + Ch('X'), "aXc", "Q? aXc", 6},
      {"left at start", Type("ab") + kHome + kLeft + Ch('X'), "Xb", "Q? Xb", 5},
      {"right at the end enters a blank", Type("ab") + kRight + Ch('c'), "ab c", "Q? ab c", 8},
      {"trailing blank dropped", Type("ab") + kRight, "ab", "Q? ab", 7},
      {"end", Type("abc") + kHome + Ext(scan::kEnd) + Ch('d'), "abcd", "Q? abcd", 8},
      {"ctrl-n", Type("abc") + Ctrl('K') + Ctrl('N') + Ch('d'), "abcd", "Q? abcd", 8},
      {"word left", Type("one two three") + Ext(scan::kCtrlLeft) + Ch('X'), "one two Xhree",
       "Q? one two Xhree", 13},
      {"two words left", Type("one. two three") + Ctrl('B') + Ctrl('B') + Ctrl('B') + Ch('X'),
       "Xne. two three", "Q? Xne. two three", 5},
      {"word right", Type("one two") + kHome + Ext(scan::kCtrlRight) + Ch('X'), "one Xwo",
       "Q? one Xwo", 9},
      {"last word right", Type("one two") + kHome + Ctrl('F') + Ctrl('F') + Ch('X'), "one twoX",
       "Q? one twoX", 12},
      {"backspace", Type("abc") + Ch('\b'), "ab", "Q? ab", 6},
      {"backspace mid", Type("abc") + kLeft + Ch('\b'), "ac", "Q? ac", 5},
      {"backspace at start", Type("abc") + kHome + Ch('\b'), "bc", "Q? bc", 4},
      {"del", Type("abc") + kHome + Ext(scan::kDelete), "bc", "Q? bc", 4},
      {"del at end", Type("abc") + Ext(scan::kDelete), "abc", "Q? abc", 7},
      {"ctrl-end", Type("abcdef") + kHome + kRight + kRight + Ext(scan::kCtrlEnd), "ab", "Q? ab",
       6},
      {"ctrl-e", Type("abcdef") + kLeft + Ctrl('E'), "abcde", "Q? abcde", 9},
      {"esc", Type("abc") + Ch(27) + Ch('d'), "d", "Q? d", 5},
      {"ctrl-u", Type("abc") + Ctrl('U'), "", "Q?", 4},
      {"tab", Type("ab") + Ch('\t') + Ch('c'), "ab      c", "Q? ab      c", 13},
      {"tab at a multiple", Type("abcdefgh") + Ch('\t') + Ch('i'), "abcdefgh        i",
       "Q? abcdefgh        i", 21},
      {"tab overwrites", Type("abcdefgh") + kHome + Ch('\t'), "", "Q?", 12},
      {"ctrl-j and function keys do nothing",
       Type("a") + Ctrl('J') + Ext(scan::kF1) + Ext(scan::kF12) + Ext(94) + Ch('b'), "ab", "Q? ab",
       6},
      {"other ctrl-letters are typed", Type("a") + Ctrl('A') + Ctrl('Z') + Ch('b'),
       "a\x01\x1A"
       "b",
       "Q? a\x01\x1A"
       "b",
       8},
      {"item: blanks around", Type("  hi there  "), "hi there", "Q?   hi there", 16},
      {"item: quoted comma", Type("\"c,d\""), "c,d", "Q? \"c,d\"", 9},
      {"item: quote to the end", Type("  \"a, b"), "a, b", "Q?   \"a, b", 11},
      {"item: blanks after quotes", Type("\"ab\" \t"), "ab", "Q? \"ab\"", 12},
      {"item: case kept", Type("aBc"), "aBc", "Q? aBc", 7},
  };
  for (const EditCase& c : cases) {
    // A new host and machine for each case, so that the cursor row, the tone log and the wait
    // count start afresh and no case depends on its place in the table.
    HeadlessHost caseHost;
    Machine caseMachine(caseHost);
    caseMachine.display.SetGraphicsMode();
    caseMachine.display.LocateCursor(5, 1);
    int column = 0;
    // Overwritten at each wait, so what remains is the column at the last one, just before Enter.
    caseHost.beforeWait = [&] { column = caseMachine.display.cursorColumn(); };
    for (const KeyEvent& key : c.keys + kEnter)
      caseHost.KeyWhenIdle(key);
    EXPECT_EQ(InputLine(caseMachine, "Q"), c.answer) << c.name;
    EXPECT_EQ(ScreenRow(caseMachine.display, 5), c.row) << c.name;
    EXPECT_EQ(column, c.cursorColumn) << c.name;
    EXPECT_EQ(caseMachine.display.cursorRow(), 6) << c.name;
    EXPECT_TRUE(caseHost.toneLog().empty()) << c.name;
    EXPECT_EQ(caseMachine.display.cursorColumn(), 1) << c.name;
    // One wait per key: nothing spins.
    EXPECT_EQ(caseHost.waitCount(), static_cast<int>(c.keys.size()) + 1) << c.name;
  }
}

TEST_F(LineInputTest, RefusedKeysSoundTheBellAndChangeNothing) {
  const Keys refused = {
      Ext(scan::kUp),      Ext(scan::kDown), Ext(scan::kPageUp), Ext(scan::kPageDown),
      Ext(30) /* Alt-A */, Ctrl('G'),        Ctrl('L'),          Ext(scan::kCtrlHome)};
  EXPECT_EQ(Run(Type("ab") + refused + kEnter), "ab");
  EXPECT_EQ(BellCount(), static_cast<int>(refused.size()));
  EXPECT_EQ(ScreenRow(machine.display, 5), "Q? ab");
}

TEST_F(LineInputTest, TheLineHoldsAt255Characters) {
  const std::string full(255, 'x');
  EXPECT_EQ(Run(Type(full) + Ch('y') + kRight + Ch('\t') + kEnter), full);
  // One bell for each of the three: Right at the end of the line would enter a blank, so it is
  // refused like the typed y and the tab.
  EXPECT_EQ(BellCount(), 3);
  // Overwriting inside a full line is allowed; inserting is not.
  EXPECT_EQ(Run(Type(full) + kHome + Ch('a') + kIns + Ch('b') + kEnter), "a" + full.substr(1));
  // The log covers both runs, so the refused insertion alone raises the count from 3 to 4.
  EXPECT_EQ(BellCount(), 4);
}

TEST_F(LineInputTest, TheCursorMarkShowsWhileWaitingAndGoesBeforeTheTextChanges) {
  // Full block in overwrite mode, lower half block in insert mode, on the cell being edited.
  EXPECT_EQ(Run(Type("ab") + kIns + Ch('c') + kEnter), "abc");
  // Five waits: those before a, b and Ins are in overwrite mode, those before c and Enter in
  // insert mode. Ins does not move the cursor, which is why column 6 comes twice below.
  EXPECT_EQ(waitCells, "\xDB\xDB\xDB\xDC\xDC");
  EXPECT_EQ(waitColumns, (std::vector<int>{4, 5, 6, 6, 7}));
  // The mark is removed again: no trace left.
  EXPECT_EQ(ScreenRow(machine.display, 5), "Q? abc");
}

TEST_F(LineInputTest, TheMarkOverACharacterInvertsItInTheTextColour) {
  machine.display.SetTextColour(12);
  Framebuffer seen{};
  // Replaces the fixture's hook. The picture kept is that of the last wait, before Enter, when
  // Left has put the cursor on the b.
  host.beforeWait = [&] { seen = machine.display.pixels(); };
  Run(Type("ab") + kLeft + kEnter);
  const auto& glyph = kGlyphs['b'];
  for (int y = 0; y < 16; ++y) {
    for (int x = 0; x < 8; ++x) {
      // Bit 0x80 is the leftmost pixel of a glyph row. The b stands in row 5, column 5, so its
      // cell starts at pixel row 4 * 16 and pixel column 4 * 8. Under the mark its ink turns to 0
      // and its background to the text colour.
      const bool ink = (glyph[y] & (0x80 >> x)) != 0;
      EXPECT_EQ(seen[(4 * 16 + y) * kScreenWidth + 4 * 8 + x], ink ? 0 : 12) << x << "," << y;
    }
  }
  EXPECT_EQ(ScreenRow(machine.display, 5), "Q? ab");
}

TEST_F(LineInputTest, EchoesInTheTextColour) {
  machine.display.SetTextColour(14);
  Run(Type("ab") + kEnter);
  EXPECT_EQ(CellColour(machine.display, 5, 1), 14);
  EXPECT_EQ(CellColour(machine.display, 5, 4), 14);
  EXPECT_EQ(CellColour(machine.display, 5, 5), 14);
}

TEST_F(LineInputTest, RedoFromStartLeavesAnEmptyRowAboveTheMessage) {
  // The comma spoils the first line and the x after the closing quote spoils the second. Each
  // refused try uses three rows, so the prompts stand in rows 5, 8 and 11 and the cursor ends in
  // row 12.
  EXPECT_EQ(Run(Type("a,b") + kEnter + Type("\"ab\"x") + kEnter + Type("ok") + kEnter), "ok");
  const std::vector<std::string> rows = {
      "Q? a,b", "", "Redo from start", "Q? \"ab\"x", "", "Redo from start", "Q? ok"};
  for (std::size_t i = 0; i < rows.size(); ++i) {
    EXPECT_EQ(ScreenRow(machine.display, 5 + static_cast<int>(i)), rows[i]) << i;
  }
  EXPECT_EQ(machine.display.cursorRow(), 12);
}

TEST_F(LineInputTest, ALongLineWrapsAndScrollsWithTheScreen) {
  machine.display.LocateCursor(29, 1);
  machine.display.PrintText("above", false);
  machine.display.LocateCursor(29, 70);
  const std::string text = std::string(20, 'a') + std::string(80, 'b');
  // The line runs from column 73 of row 29 over two more rows, so the screen scrolls twice.
  for (const KeyEvent& key : Type(text) + Ch('\b') + Ch('\b') + kEnter)
    host.KeyWhenIdle(key);
  // Two backspaces leave 98 of the 100 characters: 8 fit behind the prompt in columns 73 to 80, 80
  // fill the next row and 10 remain. Two scrolls for the wrapping and one for Enter move the first
  // row from 29 up to 26.
  EXPECT_EQ(InputLine(machine, "Q"), text.substr(0, 98));
  EXPECT_EQ(ScreenRow(machine.display, 26), "above" + std::string(64, ' ') + "Q? aaaaaaaa");
  EXPECT_EQ(ScreenRow(machine.display, 27), std::string(12, 'a') + std::string(68, 'b'));
  EXPECT_EQ(ScreenRow(machine.display, 28), std::string(10, 'b'));
  // After Enter the cursor stands at column 1 below the line, which scrolls once more.
  EXPECT_EQ(ScreenRow(machine.display, 29), "");
  EXPECT_EQ(machine.display.cursorRow(), 29);
  EXPECT_EQ(machine.display.cursorColumn(), 1);
}

TEST_F(LineInputTest, APromptEndingInColumn80StartsTheLineBelow) {
  // The prompt and its question mark and blank fill columns 78 to 80 exactly.
  machine.display.LocateCursor(5, 78);
  EXPECT_EQ(Run(Type("ab") + kEnter), "ab");
  EXPECT_EQ(ScreenText(machine.display, 5, 78, 3), "Q? ");
  EXPECT_EQ(ScreenRow(machine.display, 6), "ab");
  EXPECT_EQ(machine.display.cursorRow(), 7);
}

TEST_F(LineInputTest, CtrlTTogglesTheLabelLine) {
  Run(Type("a") + Ctrl('T') + kEnter);
  EXPECT_EQ(ScreenRow(machine.display, 30),
            "1       2       3       4       5       6       7       8       9       10");
  // The label line outlasts the first input, so the same key in a second one switches it off
  // again.
  Run(Type("a") + Ctrl('T') + kEnter);
  EXPECT_EQ(ScreenRow(machine.display, 30), "");
}

TEST_F(LineInputTest, TypeAheadKeysAreTakenFirst) {
  // These go straight into the machine's queue, so the host supplies nothing but the Enter.
  machine.keyboard.Push(Ch('h'));
  machine.keyboard.Push(Ch('i'));
  EXPECT_EQ(Run({kEnter}), "hi");
}

TEST_F(LineInputTest, CtrlCStopsWithTheCursorAtTheEndOfTheLine) {
  EXPECT_THROW(Run(Type("abc") + kHome + Ctrl('C')), BreakStop);
  // Home had put the cursor in column 4. Ctrl-C first moves it behind the three characters,
  // whereas Ctrl-Break in the next test leaves it where it was.
  EXPECT_EQ(machine.display.cursorColumn(), 7);
  EXPECT_EQ(ScreenRow(machine.display, 5), "Q? abc");
}

TEST_F(LineInputTest, CtrlBreakStopsWhereTheCursorIs) {
  EXPECT_THROW(Run(Type("abc") + kHome + KeyEvent::CtrlBreak()), BreakStop);
  EXPECT_EQ(machine.display.cursorColumn(), 4);
  EXPECT_EQ(ScreenRow(machine.display, 5), "Q? abc");
}

TEST_F(LineInputTest, ABreakRememberedEarlierStopsAtOnce) {
  host.KeyAt(0, KeyEvent::CtrlBreak());
  // Takes the break from the host so that it is already pending when the input begins. The input
  // then stops before it prints its prompt, which is why row 5 stays empty.
  PollKey(machine);
  EXPECT_THROW(Run(Type("abc")), BreakStop);
  EXPECT_EQ(ScreenRow(machine.display, 5), "");
}

TEST(LineAsItem, TakesTheLineAsOneItem) {
  struct Case {
    const char* line;
    // No value means that the line is not exactly one item, which differs from an empty item.
    std::optional<Text> item;
  };
  // Blanks and tabs are dropped in front, but at the end of unquoted text just the blanks go, so
  // "a b" keeps a final tab. Behind a closing quote both may follow and anything else refuses the
  // line. A quote counts as one only at the start of the item, so a"b" is kept as it stands.
  const std::vector<Case> cases = {
      {"", ""},
      {"   ", ""},
      {" \t a b \t", "a b \t"},
      {"a,b", std::nullopt},
      {"a,", std::nullopt},
      {",", std::nullopt},
      {"\"c,d\"", "c,d"},
      {"\"\"", ""},
      {"\"ab", "ab"},
      {"\"a\"b", std::nullopt},
      {"\"a\",b", std::nullopt},
      {"\"a\" \t ", "a"},
      {"a\"b\"", "a\"b\""},
  };
  for (const Case& c : cases)
    EXPECT_EQ(LineAsItem(c.line), c.item) << c.line;
}

}  // namespace
}  // namespace provarium::testing
