#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "codepage/code_page.h"
#include "host/keys/pc_keys.h"
#include "web/host/web_keys.h"

namespace provarium {
namespace {

enum Mods { kNone = 0, kShift = 1, kCtrl = 2, kAlt = 4, kAltGr = 8 };

struct KeyCase {
  const char* code;
  const char* key;
  int mods;
  std::vector<KeyEvent> expected;
};

KeyEvent Char(int c) {
  return KeyEvent::Char(static_cast<std::uint8_t>(c));
}
KeyEvent Ext(int s) {
  return KeyEvent::Extended(static_cast<std::uint8_t>(s));
}

std::vector<KeyEvent> Map(const KeyCase& c, const CodePage& codePage) {
  return MapBrowserKey(BrowserKey{c.code, c.key, (c.mods & kShift) != 0, (c.mods & kCtrl) != 0,
                                  (c.mods & kAlt) != 0, (c.mods & kAltGr) != 0},
                       codePage);
}

void ExpectAll(const std::vector<KeyCase>& cases, const CodePage& codePage) {
  for (const KeyCase& c : cases) {
    EXPECT_EQ(Map(c, codePage), c.expected) << c.code << " \"" << c.key << "\" mods " << c.mods;
  }
}

TEST(WebKeys, CharactersComeFromWhatTheLayoutTypes) {
  ExpectAll({{"KeyA", "a", kNone, {Char('a')}},
             {"KeyA", "A", kShift, {Char('A')}},
             {"Space", " ", kNone, {Char(' ')}},
             {"Digit2", "@", kAltGr, {Char('@')}},
             // Windows reports AltGr as Ctrl and Alt together.
             {"Digit2", "@", kCtrl | kAlt, {Char('@')}},
             // A dead key gives nothing; the key after it gives the accented letter.
             {"BracketLeft", "Dead", kNone, {}},
             {"KeyA", "á", kNone, {Char(0xA0)}},
             {"Semicolon", "ç", kNone, {Char(0x87)}},
             {"Digit1", "º", kShift, {Char(0xA7)}},
             // Code page 437 has no ã.
             {"KeyA", "ã", kNone, {}},
             {"Numpad8", "8", kNone, {Char('8')}},
             {"ContextMenu", "ContextMenu", kNone, {}}},
            CodePage::Cp437());
  ExpectAll({{"KeyA", "ã", kNone, {Char(0x84)}}, {"KeyO", "Õ", kShift, {Char(0x99)}}},
            CodePage::Cp860());
}

TEST(WebKeys, CtrlAndAltGiveTheirCodesByTheLayoutOrByPlace) {
  ExpectAll({{"KeyA", "a", kCtrl, {Char(1)}},
             {"KeyA", "A", kCtrl | kShift, {Char(1)}},
             // AZERTY: the key in the place of Q carries A.
             {"KeyQ", "a", kCtrl, {Char(1)}},
             // A Cyrillic layout: the letter's place decides.
             {"KeyF", "а", kCtrl, {Char(6)}},
             {"Digit6", "^", kCtrl | kShift, {Char(30)}},
             {"Digit2", "2", kCtrl, {Ext(scan::kCtrlAt)}},
             {"Digit1", "1", kCtrl, {}},
             {"KeyX", "x", kAlt, {Ext(45)}},
             {"Comma", ",", kAlt, {Ext(51)}},
             {"Digit1", "1", kAlt, {Ext(scan::kAlt1)}}},
            CodePage::Cp437());
}

TEST(WebKeys, KeysThatTypeNothingGoByPlace) {
  ExpectAll({{"Enter", "Enter", kNone, {Char(13)}},
             {"NumpadEnter", "Enter", kNone, {Char(13)}},
             {"Enter", "Enter", kCtrl, {Char(10)}},
             {"Escape", "Escape", kNone, {Char(27)}},
             {"Backspace", "Backspace", kNone, {Char(8)}},
             {"Tab", "Tab", kShift, {Ext(scan::kShiftTab)}},
             {"ArrowUp", "ArrowUp", kNone, {Ext(scan::kUp)}},
             {"ArrowLeft", "ArrowLeft", kCtrl, {Ext(scan::kCtrlLeft)}},
             {"Delete", "Delete", kNone, {Ext(scan::kDelete)}},
             // The keypad with Num Lock off.
             {"Numpad8", "ArrowUp", kNone, {Ext(scan::kUp)}},
             {"NumpadDecimal", "Delete", kNone, {Ext(scan::kDelete)}},
             {"F1", "F1", kNone, {Ext(scan::kF1)}},
             {"F1", "F1", kShift, {Ext(scan::kShiftF1)}},
             {"F11", "F11", kNone, {Ext(scan::kF11)}},
             {"F12", "F12", kAlt, {Ext(scan::kAltF11 + 1)}},
             {"F13", "F13", kNone, {}}},
            CodePage::Cp437());
}

TEST(WebKeys, ModifiersAloneAndCtrlBreak) {
  ExpectAll({{"ShiftLeft", "Shift", kShift, {KeyEvent::ModifierDown()}},
             {"ControlRight", "Control", kCtrl, {KeyEvent::ModifierDown()}},
             {"AltLeft", "Alt", kAlt, {KeyEvent::ModifierDown()}},
             {"AltRight", "AltGraph", kAltGr, {KeyEvent::ModifierDown()}},
             {"Pause", "Cancel", kCtrl, {KeyEvent::CtrlBreak()}},
             {"ScrollLock", "ScrollLock", kCtrl, {KeyEvent::CtrlBreak()}},
             {"Pause", "Pause", kNone, {}}},
            CodePage::Cp437());
}

}  // namespace
}  // namespace provarium
