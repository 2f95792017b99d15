#pragma once

#include <string_view>
#include <vector>

#include "codepage/code_page.h"
#include "host/host.h"

namespace provarium {

// A key going down in the browser, as its keydown event tells it.
struct BrowserKey {
  std::string_view code;  // event.code: the key's place on the keyboard ("KeyA", "Numpad7")
  std::string_view key;   // event.key: what the layout makes of it ("a", "á", "Home", "Dead")
  bool shift = false;
  bool ctrl = false;
  bool alt = false;       // Alt, and not AltGr
  bool altGraph = false;  // AltGr is held (getModifierState("AltGraph"))
};

// The events one keydown gives, as the window host gives them for the same key (the codes of
// host/keys/pc_keys.h): Shift, Ctrl or Alt alone a modifier event; Ctrl+Pause and
// Ctrl+ScrollLock Ctrl-Break; the cursor block (and the keypad with Num Lock off), the editing
// and function keys by their place, with any modifier; Enter, Esc, Backspace and Tab their
// control characters; Ctrl with a character key its control code and Alt with one its extended
// key, by the character the layout puts on the key (by its place when that is no ASCII
// character); any other key the character it types, in `codePage`, so a dead key followed by a
// letter gives the accented letter. Nothing for a dead key itself and for keys the code page
// has no character for.
std::vector<KeyEvent> MapBrowserKey(const BrowserKey& key, const CodePage& codePage);

}  // namespace provarium
