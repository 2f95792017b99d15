// The window and the terminal give the program the same key event for the same key.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "codepage/code_page.h"
#include "host/sdl/key_mapping.h"
#include "host/terminal/key_decoder.h"

namespace provarium {
namespace {

// A key as the window gets it: the key going down, and the text it types (empty: none).
struct WindowKey {
  SDL_Scancode scancode;
  SDL_Keycode sym;
  Uint16 mod = KMOD_NONE;
  std::string text = {};
};

struct Row {
  std::string name;
  WindowKey window;
  std::string terminal;  // the bytes the terminal sends (xterm; kitty where xterm has none)
  KeyEvent expected;
  int codePage = 437;
};

KeyEvent C(int c) {
  return KeyEvent::Char(static_cast<std::uint8_t>(c));
}
KeyEvent X(int s) {
  return KeyEvent::Extended(static_cast<std::uint8_t>(s));
}

// What the window host queues for the key: the event of the key going down, or else the
// character of its text.
std::vector<KeyEvent> WindowEvents(const WindowKey& key, const CodePage& page) {
  SDL_Keysym keysym{};
  keysym.scancode = key.scancode;
  keysym.sym = key.sym;
  keysym.mod = key.mod;
  if (std::optional<KeyEvent> event = MapKeyDown(keysym)) return {*event};
  std::vector<KeyEvent> events;
  for (char byte : page.FromUtf8(key.text))
    events.push_back(C(static_cast<unsigned char>(byte)));
  return events;
}

std::vector<KeyEvent> TerminalEvents(const std::string& bytes, const CodePage& page) {
  KeyDecoder decoder(page);
  std::vector<TerminalInput> inputs;
  decoder.Feed(bytes, inputs);
  decoder.Timeout(inputs);
  std::vector<KeyEvent> events;
  for (const TerminalInput& input : inputs) {
    if (input.kind == TerminalInput::Kind::Key) events.push_back(input.key);
  }
  return events;
}

// xterm's modifier parameters.
constexpr int kShiftParam = 2, kAltParam = 3, kCtrlParam = 5;

struct Modified {
  const char* name;
  Uint16 mod;
  int param;
};
constexpr Modified kModifiers[] = {
    {"", KMOD_NONE, 1},
    {"Shift+", KMOD_LSHIFT, kShiftParam},
    {"Ctrl+", KMOD_LCTRL, kCtrlParam},
    {"Alt+", KMOD_LALT, kAltParam},
};

std::vector<Row> KeyTable() {
  std::vector<Row> rows = {
      // The keys with a control character.
      {"Enter", {SDL_SCANCODE_RETURN, SDLK_RETURN}, "\r", C(13)},
      {"keypad Enter", {SDL_SCANCODE_KP_ENTER, SDLK_KP_ENTER}, "\x1bOM", C(13)},
      {"Ctrl+Enter (kitty)", {SDL_SCANCODE_RETURN, SDLK_RETURN, KMOD_LCTRL}, "\x1b[13;5u", C(10)},
      {"Esc", {SDL_SCANCODE_ESCAPE, SDLK_ESCAPE}, "\x1b", C(27)},
      {"Alt+Esc (kitty)", {SDL_SCANCODE_ESCAPE, SDLK_ESCAPE, KMOD_LALT}, "\x1b[27;3u", X(1)},
      {"Backspace", {SDL_SCANCODE_BACKSPACE, SDLK_BACKSPACE}, "\x7f", C(8)},
      {"Ctrl+Backspace (kitty)",
       {SDL_SCANCODE_BACKSPACE, SDLK_BACKSPACE, KMOD_LCTRL},
       "\x1b[127;5u",
       C(127)},
      {"Alt+Backspace", {SDL_SCANCODE_BACKSPACE, SDLK_BACKSPACE, KMOD_LALT}, "\x1b\x7f", X(14)},
      {"Tab", {SDL_SCANCODE_TAB, SDLK_TAB}, "\t", C(9)},
      {"Shift+Tab", {SDL_SCANCODE_TAB, SDLK_TAB, KMOD_LSHIFT}, "\x1b[Z", X(15)},
      {"Ctrl+Tab (kitty)", {SDL_SCANCODE_TAB, SDLK_TAB, KMOD_LCTRL}, "\x1b[9;5u", X(148)},
      {"Alt+Tab (kitty)", {SDL_SCANCODE_TAB, SDLK_TAB, KMOD_LALT}, "\x1b[9;3u", X(165)},
      // Ctrl and the character keys that are no letters.
      {"Ctrl+[", {SDL_SCANCODE_LEFTBRACKET, SDLK_LEFTBRACKET, KMOD_LCTRL}, "\x1b", C(27)},
      {"Ctrl+\\", {SDL_SCANCODE_BACKSLASH, SDLK_BACKSLASH, KMOD_LCTRL}, "\x1c", C(28)},
      {"Ctrl+]", {SDL_SCANCODE_RIGHTBRACKET, SDLK_RIGHTBRACKET, KMOD_LCTRL}, "\x1d", C(29)},
      {"Ctrl+6", {SDL_SCANCODE_6, SDLK_6, KMOD_LCTRL}, "\x1e", C(30)},
      {"Ctrl+-", {SDL_SCANCODE_MINUS, SDLK_MINUS, KMOD_LCTRL}, "\x1f", C(31)},
      {"Ctrl+2", {SDL_SCANCODE_2, SDLK_2, KMOD_LCTRL}, std::string("\0", 1), X(3)},
      {"Ctrl+Space", {SDL_SCANCODE_SPACE, SDLK_SPACE, KMOD_LCTRL}, std::string("\0", 1), X(3)},
      // Ctrl+J is line feed, which terminals also send for Enter: only kitty tells it apart.
      {"Ctrl+J (kitty)", {SDL_SCANCODE_J, SDLK_j, KMOD_LCTRL}, "\x1b[106;5u", C(10)},
      // The keypad's cursor block with Num Lock off.
      {"keypad Home", {SDL_SCANCODE_KP_7, SDLK_KP_7}, "\x1b[H", X(71)},
      {"keypad Ctrl+Left", {SDL_SCANCODE_KP_4, SDLK_KP_4, KMOD_LCTRL}, "\x1b[1;5D", X(115)},
      {"keypad Del", {SDL_SCANCODE_KP_PERIOD, SDLK_KP_PERIOD}, "\x1b[3~", X(83)},
      // Modifiers alone and Ctrl-Break (xterm sends nothing for them).
      {"Shift alone (kitty)",
       {SDL_SCANCODE_LSHIFT, SDLK_LSHIFT},
       "\x1b[57441;2u",
       KeyEvent::ModifierDown()},
      {"Ctrl alone (kitty)",
       {SDL_SCANCODE_LCTRL, SDLK_LCTRL, KMOD_LCTRL},
       "\x1b[57442;5u",
       KeyEvent::ModifierDown()},
      {"Alt alone (kitty)",
       {SDL_SCANCODE_LALT, SDLK_LALT, KMOD_LALT},
       "\x1b[57443;3u",
       KeyEvent::ModifierDown()},
      {"Ctrl+Pause (kitty)",
       {SDL_SCANCODE_PAUSE, SDLK_PAUSE, KMOD_LCTRL},
       "\x1b[57362;5u",
       KeyEvent::CtrlBreak()},
      {"Ctrl+ScrollLock (kitty)",
       {SDL_SCANCODE_SCROLLLOCK, SDLK_SCROLLLOCK, KMOD_LCTRL},
       "\x1b[57359;5u",
       KeyEvent::CtrlBreak()},
      // Typed characters: the window gets them as text.
      {"a", {SDL_SCANCODE_A, SDLK_a, KMOD_NONE, "a"}, "a", C('a')},
      {"Shift+a", {SDL_SCANCODE_A, SDLK_a, KMOD_LSHIFT, "A"}, "A", C('A')},
      {"5", {SDL_SCANCODE_5, SDLK_5, KMOD_NONE, "5"}, "5", C('5')},
      {"space", {SDL_SCANCODE_SPACE, SDLK_SPACE, KMOD_NONE, " "}, " ", C(' ')},
      {"AltGr+2 types @", {SDL_SCANCODE_2, SDLK_2, KMOD_RALT, "@"}, "@", C('@')},
      {"keypad 4 with Num Lock", {SDL_SCANCODE_KP_4, SDLK_KP_4, KMOD_NUM, "4"}, "4", C('4')},
      {"ç in 437", {SDL_SCANCODE_SEMICOLON, 0xE7, KMOD_NONE, "\xc3\xa7"}, "\xc3\xa7", C(0x87)},
      {"º in 437", {SDL_SCANCODE_BACKSLASH, 0xBA, KMOD_NONE, "\xc2\xba"}, "\xc2\xba", C(0xA7)},
      {"ç in 860", {SDL_SCANCODE_SEMICOLON, 0xE7, KMOD_NONE, "\xc3\xa7"}, "\xc3\xa7", C(0x87), 860},
      {"ã in 860", {SDL_SCANCODE_A, SDLK_a, KMOD_NONE, "\xc3\xa3"}, "\xc3\xa3", C(0x84), 860},
      {"Ê in 860", {SDL_SCANCODE_E, SDLK_e, KMOD_LSHIFT, "\xc3\x8a"}, "\xc3\x8a", C(0x89), 860},
  };

  // Ctrl+letter: the control codes 1..26 (Ctrl+J above: it is line feed).
  for (int i = 0; i < 26; ++i) {
    const char letter = static_cast<char>('a' + i);
    if (letter == 'j') continue;
    rows.push_back({std::string("Ctrl+") + letter,
                    {static_cast<SDL_Scancode>(SDL_SCANCODE_A + i), letter, KMOD_LCTRL},
                    std::string(1, static_cast<char>(i + 1)),
                    C(i + 1)});
  }

  // Alt and a character key, sent by the terminal as ESC and the character.
  struct AltKey {
    char c;
    SDL_Scancode scancode;
    int code;
  };
  std::vector<AltKey> altKeys = {
      {'-', SDL_SCANCODE_MINUS, 130},      {'=', SDL_SCANCODE_EQUALS, 131},
      {'[', SDL_SCANCODE_LEFTBRACKET, 26}, {']', SDL_SCANCODE_RIGHTBRACKET, 27},
      {';', SDL_SCANCODE_SEMICOLON, 39},   {'\'', SDL_SCANCODE_APOSTROPHE, 40},
      {'`', SDL_SCANCODE_GRAVE, 41},       {'\\', SDL_SCANCODE_BACKSLASH, 43},
      {',', SDL_SCANCODE_COMMA, 51},       {'.', SDL_SCANCODE_PERIOD, 52},
      {'/', SDL_SCANCODE_SLASH, 53},
  };
  const int kAltLetters[26] = {30, 48, 46, 32, 18, 33, 34, 35, 23, 36, 37, 38, 50,
                               49, 24, 25, 16, 19, 31, 20, 22, 47, 17, 45, 21, 44};
  for (int i = 0; i < 26; ++i) {
    altKeys.push_back({static_cast<char>('a' + i), static_cast<SDL_Scancode>(SDL_SCANCODE_A + i),
                       kAltLetters[i]});
  }
  for (int i = 0; i < 10; ++i) {  // Alt+1..Alt+9, Alt+0
    altKeys.push_back({static_cast<char>(i < 9 ? '1' + i : '0'),
                       static_cast<SDL_Scancode>(SDL_SCANCODE_1 + i), 120 + i});
  }
  for (const AltKey& key : altKeys) {
    rows.push_back({std::string("Alt+") + key.c,
                    {key.scancode, key.c, KMOD_LALT},
                    std::string("\x1b") + key.c,
                    X(key.code)});
  }

  // The function keys, alone and with each modifier: F1..F4 in SS3 form when alone, the others
  // as CSI n ~.
  const int plain[12] = {59, 60, 61, 62, 63, 64, 65, 66, 67, 68, 133, 134};
  const int shifted[12] = {84, 85, 86, 87, 88, 89, 90, 91, 92, 93, 135, 136};
  const int ctrl[12] = {94, 95, 96, 97, 98, 99, 100, 101, 102, 103, 137, 138};
  const int alt[12] = {104, 105, 106, 107, 108, 109, 110, 111, 112, 113, 139, 140};
  const int* codes[4] = {plain, shifted, ctrl, alt};
  const int tildeNumbers[12] = {11, 12, 13, 14, 15, 17, 18, 19, 20, 21, 23, 24};
  for (int m = 0; m < 4; ++m) {
    const Modified& modified = kModifiers[m];
    for (int i = 0; i < 12; ++i) {
      std::string bytes;
      if (i < 4) {
        const char letter = static_cast<char>('P' + i);
        bytes = modified.param == 1 ? std::string("\x1bO") + letter
                                    : "\x1b[1;" + std::to_string(modified.param) + letter;
      } else {
        bytes = "\x1b[" + std::to_string(tildeNumbers[i]) +
                (modified.param == 1 ? "" : ";" + std::to_string(modified.param)) + "~";
      }
      rows.push_back({modified.name + ("F" + std::to_string(i + 1)),
                      {static_cast<SDL_Scancode>(SDL_SCANCODE_F1 + i),
                       static_cast<SDL_Keycode>(SDLK_F1 + i), modified.mod},
                      bytes,
                      X(codes[m][i])});
    }
  }

  // The cursor block, alone and with each modifier (Shift changes nothing).
  struct NavKey {
    const char* name;
    SDL_Scancode scancode;
    SDL_Keycode sym;
    const char* xterm;  // CSI and this, with ";m" put in before its last byte for a modifier
    int plain, ctrl, alt;
  };
  const NavKey navKeys[] = {
      {"Home", SDL_SCANCODE_HOME, SDLK_HOME, "1H", 71, 119, 151},
      {"Up", SDL_SCANCODE_UP, SDLK_UP, "1A", 72, 141, 152},
      {"PageUp", SDL_SCANCODE_PAGEUP, SDLK_PAGEUP, "5~", 73, 132, 153},
      {"Left", SDL_SCANCODE_LEFT, SDLK_LEFT, "1D", 75, 115, 155},
      {"Right", SDL_SCANCODE_RIGHT, SDLK_RIGHT, "1C", 77, 116, 157},
      {"End", SDL_SCANCODE_END, SDLK_END, "1F", 79, 117, 159},
      {"Down", SDL_SCANCODE_DOWN, SDLK_DOWN, "1B", 80, 145, 160},
      {"PageDown", SDL_SCANCODE_PAGEDOWN, SDLK_PAGEDOWN, "6~", 81, 118, 161},
      {"Ins", SDL_SCANCODE_INSERT, SDLK_INSERT, "2~", 82, 146, 162},
      {"Del", SDL_SCANCODE_DELETE, SDLK_DELETE, "3~", 83, 147, 163},
  };
  for (const NavKey& key : navKeys) {
    const std::string xterm = key.xterm;
    const std::string number = xterm.substr(0, xterm.size() - 1);
    const char last = xterm.back();
    const int expected[4] = {key.plain, key.plain, key.ctrl, key.alt};
    for (int m = 0; m < 4; ++m) {
      const Modified& modified = kModifiers[m];
      // Alone, xterm leaves out the 1 of the letter forms: ESC [ A.
      std::string bytes = modified.param == 1
                              ? "\x1b[" + (last == '~' ? number : std::string()) + last
                              : "\x1b[" + number + ";" + std::to_string(modified.param) + last;
      rows.push_back({modified.name + std::string(key.name),
                      {key.scancode, key.sym, modified.mod},
                      bytes,
                      X(expected[m])});
    }
  }
  return rows;
}

TEST(KeyTable, TheWindowAndTheTerminalGiveTheSameEvent) {
  for (const Row& row : KeyTable()) {
    const CodePage* page = CodePage::Find(row.codePage);
    ASSERT_NE(page, nullptr) << row.name;
    const std::vector<KeyEvent> expected = {row.expected};
    EXPECT_EQ(WindowEvents(row.window, *page), expected) << row.name << " in the window";
    EXPECT_EQ(TerminalEvents(row.terminal, *page), expected) << row.name << " in the terminal";
  }
}

}  // namespace
}  // namespace provarium
