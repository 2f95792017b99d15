#pragma once

#include <SDL.h>

#include <optional>

#include "host/host.h"

namespace provarium {

// The event a key going down gives by itself, as the PC keyboard reports it: Enter 13, Esc 27,
// Backspace 8, Tab 9, Ctrl+letter 1..26, the cursor, editing, function and Alt+letter keys as
// an extended key with its PC scan code, Shift/Ctrl/Alt alone as a modifier, Ctrl+Pause and
// Ctrl+ScrollLock as Ctrl-Break. Keys that type a character give nothing here: their
// character arrives as text (see Utf8ToCp437), which honours the keyboard layout and dead keys.
std::optional<KeyEvent> MapKeyDown(const SDL_Keysym& key);

// Alt+Enter switches between the window and the full screen; it reaches the program as
// nothing.
bool IsFullscreenToggle(const SDL_Keysym& key);

}  // namespace provarium
