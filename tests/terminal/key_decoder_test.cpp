#include "host/terminal/key_decoder.h"

#include "host/keys/pc_keys.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace provarium {
namespace {

std::vector<KeyEvent> Decode(const std::string& bytes, bool timeout = true,
                             const CodePage& page = CodePage::Cp437()) {
  KeyDecoder decoder(page);
  std::vector<TerminalInput> inputs;
  decoder.Feed(bytes, inputs);
  if (timeout) decoder.Timeout(inputs);
  std::vector<KeyEvent> keys;
  for (const TerminalInput& input : inputs) {
    if (input.kind == TerminalInput::Kind::Key) keys.push_back(input.key);
  }
  return keys;
}

KeyEvent C(int c) {
  return KeyEvent::Char(static_cast<std::uint8_t>(c));
}
KeyEvent X(int s) {
  return KeyEvent::Extended(static_cast<std::uint8_t>(s));
}

struct Case {
  const char* name;
  std::string bytes;
  std::vector<KeyEvent> keys;
};

TEST(KeyDecoder, SequencesGiveThePcKeyCodes) {
  const std::vector<Case> cases = {
      {"letters and digits", "aZ5 ", {C('a'), C('Z'), C('5'), C(' ')}},
      {"Enter as CR and as LF", "\r\n", {C(13), C(13)}},
      {"Backspace as DEL and BS", std::string("\x7f\x08"), {C(8), C(8)}},
      {"Tab", "\t", {C(9)}},
      {"Ctrl-C stays a key", "\x03", {C(3)}},
      {"Ctrl-letters", "\x01\x12\x1a", {C(1), C(18), C(26)}},
      {"Ctrl-Space", std::string("\0", 1), {X(3)}},
      {"lone ESC after the wait", "\x1b", {C(27)}},
      {"cursor keys", "\x1b[A\x1b[B\x1b[C\x1b[D", {X(72), X(80), X(77), X(75)}},
      {"cursor keys, application mode", "\x1bOA\x1bOD", {X(72), X(75)}},
      {"Home End, three ways",
       "\x1b[H\x1b[F\x1b[1~\x1b[4~\x1b[7~\x1b[8~\x1bOH",
       {X(71), X(79), X(71), X(79), X(71), X(79), X(71)}},
      {"Ins Del PgUp PgDn", "\x1b[2~\x1b[3~\x1b[5~\x1b[6~", {X(82), X(83), X(73), X(81)}},
      {"F1..F4 as SS3", "\x1bOP\x1bOQ\x1bOR\x1bOS", {X(59), X(60), X(61), X(62)}},
      {"F1..F5 as tilde keys",
       "\x1b[11~\x1b[12~\x1b[13~\x1b[14~\x1b[15~",
       {X(59), X(60), X(61), X(62), X(63)}},
      {"F6..F12",
       "\x1b[17~\x1b[18~\x1b[19~\x1b[20~\x1b[21~\x1b[23~\x1b[24~",
       {X(64), X(65), X(66), X(67), X(68), X(133), X(134)}},
      {"Linux console F1 F5", "\x1b[[A\x1b[[E", {X(59), X(63)}},
      {"Ctrl+Left Right Home End",
       "\x1b[1;5D\x1b[1;5C\x1b[1;5H\x1b[1;5F",
       {X(115), X(116), X(119), X(117)}},
      {"Ctrl+PgUp PgDn", "\x1b[5;5~\x1b[6;5~", {X(132), X(118)}},
      {"rxvt Ctrl+cursor", "\x1bOd\x1bOc\x1b[7^", {X(115), X(116), X(119)}},
      {"Shift+F1, Ctrl+F1, Alt+F12", "\x1b[1;2P\x1b[1;5P\x1b[24;3~", {X(84), X(94), X(140)}},
      {"Alt+Up", "\x1b[1;3A", {X(152)}},
      {"Shift+Tab", "\x1b[Z", {X(15)}},
      {"Alt-letters",
       "\x1bq\x1bp\x1b"
       "a\x1bl\x1bz\x1bm\x1bQ",
       {X(16), X(25), X(30), X(38), X(44), X(50), X(16)}},
      {"Alt-digit",
       "\x1b"
       "1\x1b"
       "0",
       {X(120), X(129)}},
      {"ESC then ESC: two Escs", "\x1b\x1b", {C(27), C(27)}},
      {"ESC [ alone: Alt+[", "\x1b[", {X(26)}},
      {"UTF-8 mapped to code page 437",
       "\xc3\xa7\xc2\xba\xe2\x96\x88",
       {C(0x87), C(0xA7), C(0xDB)}},
      {"unmappable character: a key with no code", "\xc3\xa3", {KeyEvent::ModifierDown()}},
      {"broken UTF-8 dropped",
       "\xc3"
       "a\xff",
       {C('a')}},
      {"picture characters never become control codes", "\xe2\x98\xba", {KeyEvent::ModifierDown()}},
      {"overlong forms and surrogates dropped",
       "\xe0\x80\xa1\xed\xa0\x80"
       "b",
       {C('b')}},
      {"truncated sequence dropped at the wait", "\x1b[1;5", {}},
      {"unknown sequence: a key without a code", "\x1b[99~", {KeyEvent::ModifierDown()}},
      {"bracketed paste marks ignored", "\x1b[200~x\x1b[201~", {C('x')}},
      // The kitty keyboard protocol.
      {"kitty: text of a key", "\x1b[97u\x1b[97;2;65u", {C('a'), C('A')}},
      {"kitty: shift without text", "\x1b[97;2u", {C('A')}},
      {"kitty: Enter Tab Backspace Esc",
       "\x1b[13u\x1b[9u\x1b[127u\x1b[27u",
       {C(13), C(9), C(8), C(27)}},
      {"kitty: Ctrl-C and Ctrl-letters", "\x1b[99;5u\x1b[97;5u", {C(3), C(1)}},
      {"kitty: Alt-letter", "\x1b[113;3u", {X(16)}},
      {"kitty: modifiers alone",
       "\x1b[57441;2u\x1b[57442;5u\x1b[57443;3u",
       {KeyEvent::ModifierDown(), KeyEvent::ModifierDown(), KeyEvent::ModifierDown()}},
      {"kitty: Ctrl+Pause is Ctrl-Break", "\x1b[57362;5u", {KeyEvent::CtrlBreak()}},
      {"kitty: num lock bit ignored", "\x1b[1;133D", {X(115)}},
      {"kitty: release dropped", "\x1b[97;1:3u", {}},
      {"kitty: keypad", "\x1b[57417u\x1b[57400;1;49u\x1b[57414u", {X(75), C('1'), C(13)}},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(Decode(c.bytes), c.keys) << c.name;
  }
}

TEST(KeyDecoder, TypedCharactersBecomeBytesOfTheProgramsCodePage) {
  struct PageCase {
    const char* name;
    int codePage;
    std::string bytes;
    std::vector<KeyEvent> keys;
  };
  const std::vector<PageCase> cases = {
      {"ã in 860", 860, "\xc3\xa3", {C(0x84)}},
      {"Ê in 860", 860, "\xc3\x8a", {C(0x89)}},
      {"ã in 437: a key that types nothing", 437, "\xc3\xa3", {KeyEvent::ModifierDown()}},
      {"ç, the same byte in both", 860, "\xc3\xa7", {C(0x87)}},
      {"ASCII unchanged", 860, "aZ~", {C('a'), C('Z'), C('~')}},
      {"kitty: the text of a key in 860", 860, "\x1b[97;1;227u", {C(0x84)}},
      {"kitty: Shift+a without text", 860, "\x1b[97;2u", {C('A')}},
  };
  for (const PageCase& c : cases) {
    EXPECT_EQ(Decode(c.bytes, true, *CodePage::Find(c.codePage)), c.keys) << c.name;
  }
}

TEST(KeyDecoder, SequencesSplitAcrossReadsWaitForTheirRest) {
  KeyDecoder decoder;
  std::vector<TerminalInput> inputs;
  decoder.Feed("\x1b", inputs);
  EXPECT_TRUE(decoder.Pending());
  decoder.Feed("[1;", inputs);
  EXPECT_TRUE(inputs.empty());
  decoder.Feed("5D\xc3", inputs);
  decoder.Feed("\xa9", inputs);
  EXPECT_FALSE(decoder.Pending());
  EXPECT_EQ(inputs,
            (std::vector<TerminalInput>{TerminalInput::Of(X(115)), TerminalInput::Of(C(0x82))}));
}

TEST(KeyDecoder, AnswersToQueriesAreNoKeys) {
  KeyDecoder decoder;
  std::vector<TerminalInput> inputs;
  decoder.Feed("\x1b[?0u\x1b[?62;22c\x1b[>1;2c", inputs);
  ASSERT_EQ(inputs.size(), 2u);
  EXPECT_EQ(inputs[0].kind, TerminalInput::Kind::KittyKeyboard);
  EXPECT_EQ(inputs[1].kind, TerminalInput::Kind::DeviceAttributes);
}

// What the graphics detection reads: sixel among the device attributes, the kitty graphics
// answer, the cell size; keys typed around them still arrive.
TEST(KeyDecoder, GraphicsAnswersSayWhatTheTerminalShows) {
  using Kind = TerminalInput::Kind;
  struct Answer {
    const char* name;
    std::string bytes;
    std::vector<TerminalInput> expected;
  };
  auto attributes = [](bool sixel) {
    TerminalInput input = TerminalInput::Answer(Kind::DeviceAttributes);
    input.sixel = sixel;
    return input;
  };
  auto cellSize = [](int width, int height) {
    TerminalInput input = TerminalInput::Answer(Kind::CellSize);
    input.width = width;
    input.height = height;
    return input;
  };
  const std::vector<Answer> cases = {
      {"a VT340: sixel", "\x1b[?63;1;2;4;6;9;15;22c", {attributes(true)}},
      {"no sixel", "\x1b[?62;22c", {attributes(false)}},
      {"a 4 that is the class, not an attribute", "\x1b[?4c", {attributes(false)}},
      {"kitty graphics",
       "\x1b_Gi=31;OK\x1b\\\x1b[?62;4c",
       {TerminalInput::Answer(Kind::KittyGraphics), attributes(true)}},
      {"kitty graphics refused", "\x1b_Gi=31;ENOTSUPPORTED:no\x1b\\", {}},
      {"ended by BEL", "\x1b_Gi=31;OK\x07", {TerminalInput::Answer(Kind::KittyGraphics)}},
      {"the cell size", "\x1b[6;17;9t", {cellSize(9, 17)}},
      {"another window report", "\x1b[4;480;640t", {}},
      {"keys around an answer",
       "a\x1b[6;16;8tb",
       {TerminalInput::Of(C('a')), cellSize(8, 16), TerminalInput::Of(C('b'))}},
  };
  for (const Answer& c : cases) {
    KeyDecoder decoder;
    std::vector<TerminalInput> inputs;
    decoder.Feed(c.bytes, inputs);
    EXPECT_FALSE(decoder.Pending()) << c.name;
    EXPECT_EQ(inputs, c.expected) << c.name;
  }
  // Alt and an underscore typed is still that key.
  KeyDecoder decoder;
  std::vector<TerminalInput> inputs;
  decoder.Feed("\x1b_", inputs);
  decoder.Timeout(inputs);
  EXPECT_EQ(inputs, (std::vector<TerminalInput>{TerminalInput::Of(X(AltScan('_')))}));
}

// The terminal's name and version, its answer to XTVERSION; Alt+P and what follows it are still
// keys, whole or split across reads.
TEST(KeyDecoder, TheTerminalsVersionIsAnAnswerAndAltPStaysAKey) {
  using Kind = TerminalInput::Kind;
  auto version = [](const char* text) {
    TerminalInput input = TerminalInput::Answer(Kind::TerminalVersion);
    input.text = text;
    return input;
  };
  const TerminalInput altP = TerminalInput::Of(X(AltScan('P')));
  struct Answer {
    const char* name;
    std::vector<std::string> reads;
    std::vector<TerminalInput> expected;
  };
  const std::vector<Answer> cases = {
      {"ended by ST", {"\x1bP>|kitty(0.26.5)\x1b\\"}, {version("kitty(0.26.5)")}},
      {"ended by BEL",
       {"\x1bP>|WezTerm 20230712-072601\x07"},
       {version("WezTerm 20230712-072601")}},
      {"split across reads",
       {"\x1bP", ">|XTe", "rm(379)\x1b", "\\a"},
       {version("XTerm(379)"), TerminalInput::Of(C('a'))}},
      {"before the device attributes",
       {"\x1bP>|foot(1.16.2)\x1b\\\x1b[?62c"},
       {version("foot(1.16.2)"), TerminalInput::Answer(Kind::DeviceAttributes)}},
      {"Alt+P and a letter", {"\x1bPa"}, {altP, TerminalInput::Of(C('a'))}},
      {"Alt+P and a >", {"\x1bP>a"}, {altP, TerminalInput::Of(C('>')), TerminalInput::Of(C('a'))}},
      {"Alt+P alone", {"\x1bP"}, {altP}},
  };
  for (const Answer& c : cases) {
    KeyDecoder decoder;
    std::vector<TerminalInput> inputs;
    for (const std::string& bytes : c.reads)
      decoder.Feed(bytes, inputs);
    decoder.Timeout(inputs);
    EXPECT_EQ(inputs, c.expected) << c.name;
  }
}

TEST(KeyDecoder, GarbageOfAnyLengthNeverWedgesTheDecoder) {
  KeyDecoder decoder;
  std::vector<TerminalInput> inputs;
  decoder.Feed("\x1b[" + std::string(500, '1'), inputs);
  decoder.Feed("x", inputs);
  EXPECT_FALSE(decoder.Pending());
  ASSERT_FALSE(inputs.empty());
  EXPECT_EQ(inputs.back(), TerminalInput::Of(C('x')));
}

}  // namespace
}  // namespace provarium
