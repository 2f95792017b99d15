#include "host/sdl/key_mapping.h"

#include <array>

namespace provarium {

namespace {

// PC scan codes of the letters, a..z, for Alt+letter.
constexpr std::array<std::uint8_t, 26> kLetterScan = {
    30, 48, 46, 32, 18, 33, 34, 35, 23, 36, 37, 38, 50,  // a..m
    49, 24, 25, 16, 19, 31, 20, 22, 47, 17, 45, 21, 44,  // n..z
};

// PC scan codes of Alt+1..9, Alt+0.
constexpr std::uint8_t kAltDigitFirst = 120;

// An editing or cursor key: its scan code plain and with Ctrl held (0: Ctrl changes nothing).
struct NavigationKey {
  SDL_Scancode scancode;
  SDL_Scancode keypad;  // the same key on the keypad with Num Lock off
  std::uint8_t plain;
  std::uint8_t withCtrl;
};

constexpr std::array<NavigationKey, 10> kNavigation = {{
    {SDL_SCANCODE_HOME, SDL_SCANCODE_KP_7, scan::kHome, scan::kCtrlHome},
    {SDL_SCANCODE_UP, SDL_SCANCODE_KP_8, scan::kUp, 141},
    {SDL_SCANCODE_PAGEUP, SDL_SCANCODE_KP_9, scan::kPageUp, scan::kCtrlPageUp},
    {SDL_SCANCODE_LEFT, SDL_SCANCODE_KP_4, scan::kLeft, scan::kCtrlLeft},
    {SDL_SCANCODE_RIGHT, SDL_SCANCODE_KP_6, scan::kRight, scan::kCtrlRight},
    {SDL_SCANCODE_END, SDL_SCANCODE_KP_1, scan::kEnd, scan::kCtrlEnd},
    {SDL_SCANCODE_DOWN, SDL_SCANCODE_KP_2, scan::kDown, 145},
    {SDL_SCANCODE_PAGEDOWN, SDL_SCANCODE_KP_3, scan::kPageDown, scan::kCtrlPageDown},
    {SDL_SCANCODE_INSERT, SDL_SCANCODE_KP_0, scan::kInsert, 146},
    {SDL_SCANCODE_DELETE, SDL_SCANCODE_KP_PERIOD, scan::kDelete, 147},
}};

// A function key's scan code: F1..F10 plain 59.., Shift 84.., Ctrl 94.., Alt 104..;
// F11, F12 plain 133, 134, Shift 135, Ctrl 137, Alt 139.
std::uint8_t FunctionKeyScan(int index, Uint16 mod) {
  const bool alt = mod & KMOD_ALT, ctrl = mod & KMOD_CTRL, shift = mod & KMOD_SHIFT;
  if (index < 10) {
    const int base = alt ? 104 : ctrl ? 94 : shift ? 84 : scan::kF1;
    return static_cast<std::uint8_t>(base + index);
  }
  const int base = alt ? 139 : ctrl ? 137 : shift ? 135 : scan::kF11;
  return static_cast<std::uint8_t>(base + index - 10);
}

bool IsModifierKey(SDL_Keycode sym) {
  switch (sym) {
    case SDLK_LSHIFT:
    case SDLK_RSHIFT:
    case SDLK_LCTRL:
    case SDLK_RCTRL:
    case SDLK_LALT:
    case SDLK_RALT:
    case SDLK_MODE:
      return true;
    default:
      return false;
  }
}

}  // namespace

bool IsFullscreenToggle(const SDL_Keysym& key) {
  return (key.sym == SDLK_RETURN || key.sym == SDLK_KP_ENTER) && (key.mod & KMOD_ALT) &&
         !(key.mod & KMOD_CTRL);
}

std::optional<KeyEvent> MapKeyDown(const SDL_Keysym& key) {
  const Uint16 mod = key.mod;
  const bool ctrl = mod & KMOD_CTRL;
  // Only the left Alt makes Alt+letter: on the keyboards this program is used with, the right
  // one is AltGr and types characters (@, [, {) that must arrive as text.
  const bool alt = (mod & KMOD_LALT) && !ctrl;
  const bool shift = mod & KMOD_SHIFT;

  if (IsModifierKey(key.sym)) return KeyEvent::ModifierDown();

  if (key.scancode == SDL_SCANCODE_PAUSE || key.scancode == SDL_SCANCODE_SCROLLLOCK) {
    if (ctrl) return KeyEvent::CtrlBreak();
    return std::nullopt;
  }

  for (const NavigationKey& nav : kNavigation) {
    const bool keypadNavigation = key.scancode == nav.keypad && !(mod & KMOD_NUM);
    if (key.scancode == nav.scancode || keypadNavigation) {
      return KeyEvent::Extended(ctrl && nav.withCtrl ? nav.withCtrl : nav.plain);
    }
  }

  if (key.scancode >= SDL_SCANCODE_F1 && key.scancode <= SDL_SCANCODE_F12) {
    return KeyEvent::Extended(FunctionKeyScan(key.scancode - SDL_SCANCODE_F1, mod));
  }

  switch (key.sym) {
    case SDLK_RETURN:
    case SDLK_KP_ENTER:
      return KeyEvent::Char(ctrl ? 10 : 13);
    case SDLK_ESCAPE:
      return KeyEvent::Char(27);
    case SDLK_BACKSPACE:
      return KeyEvent::Char(ctrl ? 127 : 8);
    case SDLK_TAB:
      return shift ? KeyEvent::Extended(15) : KeyEvent::Char(9);
    default:
      break;
  }

  if (key.sym >= SDLK_a && key.sym <= SDLK_z) {
    const int letter = key.sym - SDLK_a;
    if (ctrl && !(mod & KMOD_ALT)) return KeyEvent::Char(static_cast<std::uint8_t>(letter + 1));
    if (alt) return KeyEvent::Extended(kLetterScan[letter]);
  }
  if (alt && key.sym >= SDLK_0 && key.sym <= SDLK_9) {
    const int position = key.sym == SDLK_0 ? 9 : key.sym - SDLK_1;
    return KeyEvent::Extended(static_cast<std::uint8_t>(kAltDigitFirst + position));
  }
  return std::nullopt;
}

}  // namespace provarium
