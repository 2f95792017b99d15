#include "web/host/web_keys.h"

#include <array>
#include <optional>
#include <string>

#include "host/keys/pc_keys.h"

namespace provarium {

namespace {

struct NamedKey {
  std::string_view name;
  PcKey key;
};

// The keys that type nothing, by event.code; the keypad's navigation keys come by event.key,
// which names them only while Num Lock is off.
constexpr std::array<NamedKey, 15> kPlacedKeys = {{
    {"Home", PcKey::Home},
    {"ArrowUp", PcKey::Up},
    {"PageUp", PcKey::PageUp},
    {"ArrowLeft", PcKey::Left},
    {"ArrowRight", PcKey::Right},
    {"End", PcKey::End},
    {"ArrowDown", PcKey::Down},
    {"PageDown", PcKey::PageDown},
    {"Insert", PcKey::Insert},
    {"Delete", PcKey::Delete},
    {"Enter", PcKey::Enter},
    {"NumpadEnter", PcKey::Enter},
    {"Escape", PcKey::Esc},
    {"Backspace", PcKey::Backspace},
    {"Tab", PcKey::Tab},
}};

std::optional<PcKey> Named(std::string_view name, std::size_t count) {
  for (std::size_t i = 0; i < count; ++i) {
    if (kPlacedKeys[i].name == name) return kPlacedKeys[i].key;
  }
  return std::nullopt;
}

std::optional<PcKey> PcKeyOf(const BrowserKey& key) {
  if (key.code.starts_with("Numpad") && key.code != "NumpadEnter") {
    // The first ten names are the cursor block.
    return Named(key.key, 10);
  }
  if (key.code.size() >= 2 && key.code.size() <= 3 && key.code[0] == 'F') {
    int n = 0;
    for (char digit : key.code.substr(1)) {
      if (digit < '0' || digit > '9') return std::nullopt;
      n = n * 10 + (digit - '0');
    }
    if (n >= 1 && n <= 12) return FunctionKey(n);
    return std::nullopt;
  }
  return Named(key.code, kPlacedKeys.size());
}

bool IsModifier(const BrowserKey& key) {
  return key.key == "Shift" || key.key == "Control" || key.key == "Alt" || key.key == "AltGraph" ||
         key.code.starts_with("Shift") || key.code.starts_with("Control") ||
         key.code.starts_with("Alt");
}

// The ASCII character of the key by its place, for layouts whose keys carry none.
char32_t PlacedCharacter(std::string_view code) {
  if (code.size() == 4 && code.starts_with("Key") && code[3] >= 'A' && code[3] <= 'Z')
    return static_cast<char32_t>(code[3] - 'A' + 'a');
  if (code.size() == 6 && code.starts_with("Digit") && code[5] >= '0' && code[5] <= '9')
    return static_cast<char32_t>(code[5]);
  constexpr std::array<std::pair<std::string_view, char32_t>, 12> kPunctuation = {{
      {"Minus", '-'},
      {"Equal", '='},
      {"BracketLeft", '['},
      {"BracketRight", ']'},
      {"Backslash", '\\'},
      {"Semicolon", ';'},
      {"Quote", '\''},
      {"Backquote", '`'},
      {"Comma", ','},
      {"Period", '.'},
      {"Slash", '/'},
      {"Space", ' '},
  }};
  for (const auto& [name, character] : kPunctuation) {
    if (code == name) return character;
  }
  return 0;
}

// The one character event.key holds, or nothing when it names a key ("Home") or holds more.
std::optional<char32_t> SingleCharacter(std::string_view key) {
  std::size_t at = 0;
  const std::optional<char32_t> character = DecodeUtf8(key, at);
  if (!character || at != key.size()) return std::nullopt;
  return character;
}

}  // namespace

std::vector<KeyEvent> MapBrowserKey(const BrowserKey& key, const CodePage& codePage) {
  if (IsModifier(key)) return {KeyEvent::ModifierDown()};

  if (key.code == "Pause" || key.code == "ScrollLock") {
    if (key.ctrl) return {KeyEvent::CtrlBreak()};
    return {};
  }

  // The keys that type nothing take either Alt: AltGr has no character for them.
  if (std::optional<PcKey> pcKey = PcKeyOf(key)) {
    return {PcKeyEvent(*pcKey, KeyModifiers{key.shift, key.ctrl, key.alt || key.altGraph})};
  }

  const std::optional<char32_t> typed = SingleCharacter(key.key);
  if (!typed) return {};
  const char32_t ascii = *typed < 128 ? *typed : PlacedCharacter(key.code);
  const bool altGr = key.altGraph || (key.ctrl && key.alt);
  if (key.ctrl && !altGr) {
    if (std::optional<KeyEvent> control = CtrlKey(ascii)) return {*control};
    return {};
  }
  if (key.alt && !altGr) {
    if (const std::uint8_t code = AltScan(ascii)) return {KeyEvent::Extended(code)};
  }
  std::vector<KeyEvent> events;
  for (char byte : codePage.FromUtf8(key.key)) {
    events.push_back(KeyEvent::Char(static_cast<std::uint8_t>(byte)));
  }
  return events;
}

}  // namespace provarium
