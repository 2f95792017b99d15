#include "host/terminal/key_decoder.h"

#include <algorithm>
#include <array>
#include <optional>
#include <utility>

#include "codepage/code_page.h"
#include "host/keys/pc_keys.h"

namespace provarium {

namespace {

constexpr char kEsc = 0x1B;
// A sequence longer than this without its final byte is garbage, not a key.
constexpr std::size_t kLongestSequence = 64;

struct Modifiers {
  bool shift = false;
  bool alt = false;
  bool ctrl = false;
  bool capsLock = false;
};
constexpr Modifiers kNone{};
constexpr Modifiers kShift{true, false, false, false};
constexpr Modifiers kAlt{false, true, false, false};
constexpr Modifiers kCtrl{false, false, true, false};
constexpr Modifiers kCtrlShift{true, false, true, false};

// The modifier parameter of xterm and kitty: 1 plus a bit mask.
Modifiers ModifiersOf(int parameter) {
  int bits = parameter > 1 ? parameter - 1 : 0;
  // Meta (32) counts as Alt: terminals that call the Alt key Meta send it so.
  return Modifiers{(bits & 1) != 0, (bits & (2 | 32)) != 0, (bits & 4) != 0, (bits & 64) != 0};
}

KeyEvent Key(PcKey key, Modifiers mods) {
  return PcKeyEvent(key, KeyModifiers{mods.shift, mods.ctrl, mods.alt});
}

// A character in the program's code page. A key without a character of the code page still
// went down: it ends a pause, and queues nothing.
KeyEvent TypedCharacter(char32_t c, const CodePage& page) {
  std::optional<std::uint8_t> byte = page.FromUnicode(c);
  return byte ? KeyEvent::Char(*byte) : KeyEvent::ModifierDown();
}

// A printable character typed with the modifiers the terminal reported.
KeyEvent TypedKey(char32_t c, Modifiers mods, const CodePage& page) {
  if (mods.alt) {
    std::uint8_t code = AltScan(c);
    return code != 0 ? KeyEvent::Extended(code) : KeyEvent::ModifierDown();
  }
  if (mods.ctrl) return CtrlKey(c).value_or(KeyEvent::ModifierDown());
  if (c >= 'a' && c <= 'z' && mods.shift != mods.capsLock) c = c - 'a' + 'A';
  return TypedCharacter(c, page);
}

// The numbers of a control sequence's parameters: fields split by ';', sub-fields by ':';
// an empty one is -1.
class Parameters {
 public:
  explicit Parameters(std::string_view text) {
    fields_.emplace_back();
    int value = -1;
    for (char c : text) {
      if (c >= '0' && c <= '9') {
        value = (value < 0 ? 0 : value) * 10 + (c - '0');
        if (value > 0x10FFFF) value = 0x10FFFF;
      } else if (c == ':') {
        fields_.back().push_back(value);
        value = -1;
      } else if (c == ';') {
        fields_.back().push_back(value);
        fields_.emplace_back();
        value = -1;
      }
    }
    fields_.back().push_back(value);
  }

  int Get(std::size_t field, std::size_t sub, int fallback) const {
    if (field >= fields_.size() || sub >= fields_[field].size()) return fallback;
    int value = fields_[field][sub];
    return value < 0 ? fallback : value;
  }
  const std::vector<int>& Field(std::size_t field) const {
    static const std::vector<int> kEmpty;
    return field < fields_.size() ? fields_[field] : kEmpty;
  }

 private:
  std::vector<std::vector<int>> fields_;
};

// A key named by a number or a letter in a sequence.
template <typename Name>
struct NamedKey {
  Name name;
  PcKey key;
};
template <typename Name, std::size_t N>
std::optional<PcKey> Find(const std::array<NamedKey<Name>, N>& table, Name name) {
  for (const NamedKey<Name>& entry : table) {
    if (entry.name == name) return entry.key;
  }
  return std::nullopt;
}

// The numbers of "CSI n ~": the editing block (two numberings) and the function keys.
constexpr std::array<NamedKey<int>, 20> kTildeKeys = {{
    {1, PcKey::Home},   {2, PcKey::Insert},   {3, PcKey::Delete}, {4, PcKey::End},
    {5, PcKey::PageUp}, {6, PcKey::PageDown}, {7, PcKey::Home},   {8, PcKey::End},
    {11, PcKey::F1},    {12, PcKey::F2},      {13, PcKey::F3},    {14, PcKey::F4},
    {15, PcKey::F5},    {17, PcKey::F6},      {18, PcKey::F7},    {19, PcKey::F8},
    {20, PcKey::F9},    {21, PcKey::F10},     {23, PcKey::F11},   {24, PcKey::F12},
}};
// The marks around pasted text.
constexpr int kPasteStart = 200, kPasteEnd = 201;

// The final letters of CSI and SS3 sequences that name a key.
constexpr std::array<NamedKey<char>, 10> kLetterKeys = {{
    {'A', PcKey::Up},
    {'B', PcKey::Down},
    {'C', PcKey::Right},
    {'D', PcKey::Left},
    {'H', PcKey::Home},
    {'F', PcKey::End},
    {'P', PcKey::F1},
    {'Q', PcKey::F2},
    {'R', PcKey::F3},
    {'S', PcKey::F4},
}};
// rxvt's cursor keys with a modifier, in lower case: Shift after CSI, Ctrl after SS3.
constexpr std::array<NamedKey<char>, 4> kRxvtCursorKeys = {{
    {'a', PcKey::Up},
    {'b', PcKey::Down},
    {'c', PcKey::Right},
    {'d', PcKey::Left},
}};
// The final bytes rxvt ends an editing or function key with when a modifier is held.
struct RxvtFinal {
  char final;
  Modifiers mods;
};
constexpr std::array<RxvtFinal, 3> kRxvtTildeFinals = {{
    {'^', kCtrl},
    {'$', kShift},
    {'@', kCtrlShift},
}};

// The kitty keyboard protocol's numbers of the keys with a control character.
constexpr std::array<NamedKey<int>, 5> kKittyControlKeys = {{
    {27, PcKey::Esc},
    {13, PcKey::Enter},
    {9, PcKey::Tab},
    {127, PcKey::Backspace},
    {8, PcKey::Backspace},
}};
// The kitty keyboard protocol's keypad cursor block, from its first number on.
constexpr int kKittyKeypadLeft = 57417;
constexpr std::array<PcKey, 10> kKittyKeypadNavigation = {
    PcKey::Left,     PcKey::Right, PcKey::Up,  PcKey::Down,   PcKey::PageUp,
    PcKey::PageDown, PcKey::Home,  PcKey::End, PcKey::Insert, PcKey::Delete};

std::optional<KeyEvent> TildeKey(int n, Modifiers mods) {
  if (std::optional<PcKey> key = Find(kTildeKeys, n)) return Key(*key, mods);
  if (n == kPasteStart || n == kPasteEnd) return std::nullopt;
  return KeyEvent::ModifierDown();  // some key we have no code for
}

// The keys of the kitty keyboard protocol's private-use key numbers.
std::optional<KeyEvent> KittyFunctionalKey(int code, Modifiers mods) {
  if ((code >= 57441 && code <= 57454) || code == 57358 || code == 57360) {
    return KeyEvent::ModifierDown();  // Shift, Ctrl, Alt, Super, AltGr, the locks
  }
  if (code == 57362 || code == 57359)
    return mods.ctrl ? KeyEvent::CtrlBreak() : KeyEvent::ModifierDown();
  const int keypad = code - kKittyKeypadLeft;
  if (keypad >= 0 && keypad < static_cast<int>(kKittyKeypadNavigation.size())) {
    return Key(kKittyKeypadNavigation[static_cast<std::size_t>(keypad)], mods);
  }
  if (code == 57414) return Key(PcKey::Enter, kNone);  // keypad Enter
  bool keypadCharacter = code >= 57399 && code <= 57416;
  if (code >= 57344 && !keypadCharacter) return KeyEvent::ModifierDown();
  return std::nullopt;
}

void DecodeKittyKey(const Parameters& params, const CodePage& page,
                    std::vector<TerminalInput>& out) {
  int code = params.Get(0, 0, -1);
  Modifiers mods = ModifiersOf(params.Get(1, 0, 1));
  if (code < 0) return;
  if (auto functional = KittyFunctionalKey(code, mods)) {
    out.push_back(TerminalInput::Of(*functional));
    return;
  }
  // The keypad's character keys, when the terminal sends no text for them.
  static constexpr std::string_view kKeypad = "0123456789./*-+=,";
  if (code >= 57399 && code <= 57416) code = kKeypad[code - 57399];
  if (std::optional<PcKey> key = Find(kKittyControlKeys, code)) {
    out.push_back(TerminalInput::Of(Key(*key, mods)));
    return;
  }
  if (code < 32) {
    out.push_back(TerminalInput::Of(KeyEvent::ModifierDown()));
    return;
  }
  const std::vector<int>& text = params.Field(2);
  bool hasText = !text.empty() && text.front() > 0;
  if (hasText && !mods.alt && !mods.ctrl) {
    bool any = false;
    for (int c : text) {
      if (c < 32) continue;
      if (auto byte = page.FromUnicode(static_cast<char32_t>(c))) {
        out.push_back(TerminalInput::Of(KeyEvent::Char(*byte)));
        any = true;
      }
    }
    if (!any) out.push_back(TerminalInput::Of(KeyEvent::ModifierDown()));
    return;
  }
  out.push_back(TerminalInput::Of(TypedKey(static_cast<char32_t>(code), mods, page)));
}

std::optional<Modifiers> RxvtTildeModifiers(char final) {
  for (const RxvtFinal& entry : kRxvtTildeFinals) {
    if (entry.final == final) return entry.mods;
  }
  return std::nullopt;
}

// The terminal's answers to the host's queries, which never are keys: the device attributes
// (CSI ? ... c), the kitty keyboard flags (CSI ? ... u) and the cell size (CSI 6 ; h ; w t).
// Returns false for a sequence that is none of them.
bool DecodeQueryAnswer(std::string_view params, char final, std::vector<TerminalInput>& out) {
  if (!params.empty() && params.front() >= '<' && params.front() <= '?') {
    // A private marker: an answer to a query, never a key.
    if (params.front() == '?' && final == 'u') {
      out.push_back(TerminalInput::Answer(TerminalInput::Kind::KittyKeyboard));
    }
    if (params.front() == '?' && final == 'c') {
      TerminalInput answer = TerminalInput::Answer(TerminalInput::Kind::DeviceAttributes);
      Parameters fields(params.substr(1));
      for (std::size_t i = 1; !fields.Field(i).empty(); ++i)
        answer.sixel = answer.sixel || fields.Get(i, 0, -1) == 4;
      out.push_back(answer);
    }
    return true;
  }
  if (final == 't') {
    Parameters fields(params);
    if (fields.Get(0, 0, -1) == 6) {
      TerminalInput answer = TerminalInput::Answer(TerminalInput::Kind::CellSize);
      answer.height = fields.Get(1, 0, 0);
      answer.width = fields.Get(2, 0, 0);
      out.push_back(answer);
    }
    return true;
  }
  return false;
}

// The kitty graphics protocol's answer, ESC _ G <keys> ; <message> ESC \: OK to the host's query.
void DecodeGraphicsAnswer(std::string_view body, std::vector<TerminalInput>& out) {
  if (body.empty() || body.front() != 'G') return;
  const std::size_t semicolon = body.find(';');
  if (semicolon != std::string_view::npos && body.substr(semicolon + 1) == "OK") {
    out.push_back(TerminalInput::Answer(TerminalInput::Kind::KittyGraphics));
  }
}

void DecodeCsi(std::string_view params, std::string_view intermediates, char final,
               const CodePage& page, std::vector<TerminalInput>& out) {
  if (intermediates.empty() && DecodeQueryAnswer(params, final, out)) return;
  if (!intermediates.empty()) return;
  Parameters fields(params);
  if (fields.Get(1, 1, 1) == 3) return;  // a key let go
  if (final == 'u') {
    DecodeKittyKey(fields, page, out);
    return;
  }
  if (final == 'I' || final == 'O') return;  // focus reports
  const Modifiers mods = ModifiersOf(fields.Get(1, 0, 1));
  const int number = fields.Get(0, 0, -1);
  std::optional<KeyEvent> key;
  if (final == '~') {
    key = TildeKey(number, mods);
  } else if (std::optional<Modifiers> rxvtMods = RxvtTildeModifiers(final)) {
    key = TildeKey(number, *rxvtMods);
  } else if (final == 'Z') {
    key = Key(PcKey::Tab, kShift);
  } else if (std::optional<PcKey> cursor = Find(kRxvtCursorKeys, final)) {
    key = Key(*cursor, kShift);
  } else if (std::optional<PcKey> letter = Find(kLetterKeys, final)) {
    key = Key(*letter, mods);
  } else {
    key = KeyEvent::ModifierDown();  // some key we have no code for
  }
  if (key) out.push_back(TerminalInput::Of(*key));
}

// The keys sent as ESC O and a letter: the cursor keys in application mode, F1..F4, rxvt's
// Ctrl+cursor keys and the keypad in application mode.
KeyEvent DecodeSs3(std::string_view params, char final) {
  Modifiers mods = ModifiersOf(Parameters(params).Get(0, 0, 1));
  if (std::optional<PcKey> key = Find(kLetterKeys, final)) return Key(*key, mods);
  if (std::optional<PcKey> cursor = Find(kRxvtCursorKeys, final)) return Key(*cursor, kCtrl);
  if (final == 'M') return Key(PcKey::Enter, kNone);  // keypad Enter
  if (final == 'X') return KeyEvent::Char('=');
  if (final >= 'j' && final <= 'y') {
    static constexpr std::string_view kKeypad = "*+,-./0123456789";
    return KeyEvent::Char(static_cast<std::uint8_t>(kKeypad[final - 'j']));
  }
  return KeyEvent::ModifierDown();
}

bool IsParameter(unsigned char c) {
  return c >= 0x30 && c <= 0x3F;
}
bool IsIntermediate(unsigned char c) {
  return c >= 0x20 && c <= 0x2F;
}
bool IsFinal(unsigned char c) {
  return c >= 0x40 && c <= 0x7E;
}

// One unit being decoded: the bytes from its start on, whether more bytes can still come, and
// where its events go. Each decoder below returns the bytes it used, or 0 while the unit is
// unfinished.
struct Unit {
  std::string_view bytes;
  bool final;
  const CodePage& page;
  std::vector<TerminalInput>& out;

  std::size_t size() const { return bytes.size(); }
  unsigned char at(std::size_t i) const { return static_cast<unsigned char>(bytes[i]); }
  void Emit(KeyEvent event) const { out.push_back(TerminalInput::Of(event)); }
  // What an unfinished unit uses: nothing yet while more bytes may come, or all of it (dropped)
  // when none will or it is too long to be a key.
  std::size_t Unfinished() const {
    return final || bytes.size() > kLongestSequence ? bytes.size() : 0;
  }
  // ESC and one byte with nothing after it yet: that byte's key with Alt, once no more come.
  std::size_t AltOfSecondByte() const {
    if (!final) return 0;
    Emit(KeyEvent::Extended(AltScan(bytes[1])));
    return 2;
  }
};

// ESC [ ...: a control sequence, or the Linux console's ESC [ [ and a letter.
std::size_t DecodeCsiUnit(const Unit& unit) {
  const std::size_t n = unit.size();
  if (n == 2) return unit.AltOfSecondByte();
  if (unit.at(2) == '[') {  // the Linux console's F1..F5: ESC [ [ A..E
    if (n == 3) return unit.Unfinished();
    unsigned char letter = unit.at(3);
    if (letter >= 'A' && letter <= 'E') unit.Emit(Key(FunctionKey(letter - 'A' + 1), kNone));
    return 4;
  }
  std::size_t p = 2;
  while (p < n && IsParameter(unit.at(p)))
    ++p;
  std::size_t paramsEnd = p;
  while (p < n && IsIntermediate(unit.at(p)))
    ++p;
  if (p == n) return unit.Unfinished();
  if (!IsFinal(unit.at(p))) return p;  // broken off by a control byte: drop what came
  DecodeCsi(unit.bytes.substr(2, paramsEnd - 2), unit.bytes.substr(paramsEnd, p - paramsEnd),
            unit.bytes[p], unit.page, unit.out);
  return p + 1;
}

// ESC O ...: a key of the SS3 form, or Alt+O.
std::size_t DecodeSs3Unit(const Unit& unit) {
  const std::size_t n = unit.size();
  if (n == 2) return unit.AltOfSecondByte();
  std::size_t p = 2;
  while (p < n && IsParameter(unit.at(p)))
    ++p;
  if (p == n) return unit.Unfinished();
  if (!IsFinal(unit.at(p))) {
    if (p == 2) {  // ESC O and then no sequence: it was Alt+O
      unit.Emit(KeyEvent::Extended(AltScan('O')));
      return 2;
    }
    return p;
  }
  unit.Emit(DecodeSs3(unit.bytes.substr(2, p - 2), unit.bytes[p]));
  return p + 1;
}

// ESC and a key that is no sequence: that key with Alt, as terminals send Alt (Meta).
std::size_t DecodeEscapedAlt(const Unit& unit) {
  const unsigned char second = unit.at(1);
  if (std::uint8_t altCode = AltScan(second)) {
    unit.Emit(KeyEvent::Extended(altCode));
    return 2;
  }
  if (second == 0x7F || second == 0x08) {
    unit.Emit(Key(PcKey::Backspace, kAlt));
    return 2;
  }
  if (second == 0x0D) {
    unit.Emit(Key(PcKey::Enter, kAlt));
    return 2;
  }
  unit.Emit(Key(PcKey::Esc, kNone));  // Esc, and the next byte stands on its own
  return 1;
}

// ESC _ ... ESC \ (or BEL): an application program command, which only the kitty graphics
// protocol's answers use; Alt+_ when nothing follows.
std::size_t DecodeApcUnit(const Unit& unit) {
  const std::size_t n = unit.size();
  if (n == 2) return unit.AltOfSecondByte();
  for (std::size_t p = 2; p < n; ++p) {
    if (unit.at(p) == 0x07) {
      DecodeGraphicsAnswer(unit.bytes.substr(2, p - 2), unit.out);
      return p + 1;
    }
    if (unit.at(p) == kEsc) {
      if (p + 1 == n) return unit.Unfinished();
      if (unit.at(p + 1) == '\\') DecodeGraphicsAnswer(unit.bytes.substr(2, p - 2), unit.out);
      return p + 2;
    }
  }
  return unit.final || n > 4 * kLongestSequence ? n : 0;
}

// ESC P > | ... ESC \ (or BEL): the terminal's name and version, its answer to XTVERSION. ESC P
// and anything else is Alt+P and what follows it: other device control strings are never asked
// for, and a key must not be taken for the start of one.
std::size_t DecodeVersionUnit(const Unit& unit) {
  static constexpr std::string_view kStart = "\x1bP>|";
  const std::size_t n = unit.size();
  if (unit.bytes.substr(0, kStart.size()) != kStart.substr(0, std::min(n, kStart.size()))) {
    return DecodeEscapedAlt(unit);
  }
  if (n < kStart.size()) return unit.final ? DecodeEscapedAlt(unit) : 0;
  // The answer's text runs from after the start to `end`, where the terminator begins.
  const auto answer = [&unit](std::size_t end) {
    TerminalInput version = TerminalInput::Answer(TerminalInput::Kind::TerminalVersion);
    version.text = std::string(unit.bytes.substr(kStart.size(), end - kStart.size()));
    unit.out.push_back(std::move(version));
  };
  for (std::size_t p = kStart.size(); p < n; ++p) {
    if (unit.at(p) == 0x07) {
      answer(p);
      return p + 1;
    }
    if (unit.at(p) == kEsc) {
      if (p + 1 == n) return unit.Unfinished();
      if (unit.at(p + 1) == '\\') answer(p);
      return p + 2;
    }
  }
  return unit.final || n > 4 * kLongestSequence ? n : 0;
}

std::size_t DecodeEscape(const Unit& unit) {
  if (unit.size() == 1) {
    if (!unit.final) return 0;
    unit.Emit(Key(PcKey::Esc, kNone));
    return 1;
  }
  switch (unit.at(1)) {
    case '[':
      return DecodeCsiUnit(unit);
    case 'O':
      return DecodeSs3Unit(unit);
    case '_':
      return DecodeApcUnit(unit);
    case 'P':
      return DecodeVersionUnit(unit);
    default:
      return DecodeEscapedAlt(unit);
  }
}

// The length of the UTF-8 sequence a byte starts, or 0 when it starts none.
std::size_t Utf8Length(unsigned char lead) {
  if (lead >= 0xC2 && lead <= 0xDF) return 2;
  if (lead >= 0xE0 && lead <= 0xEF) return 3;
  if (lead >= 0xF0 && lead <= 0xF4) return 4;
  return 0;
}

// A character sent as UTF-8, typed in the program's code page. Broken sequences are dropped.
std::size_t DecodeText(const Unit& unit) {
  const std::size_t length = Utf8Length(unit.at(0));
  if (length == 0) return 1;  // not a UTF-8 lead byte
  if (unit.size() < length) {
    // A byte that does not continue the sequence breaks it: drop the sequence, keep the byte.
    for (std::size_t i = 1; i < unit.size(); ++i) {
      if ((unit.at(i) & 0xC0) != 0x80) return i;
    }
    return unit.Unfinished();
  }
  std::size_t used = 0;
  if (std::optional<char32_t> c = DecodeUtf8(unit.bytes, used)) {
    unit.Emit(TypedCharacter(*c, unit.page));
  }
  return used;
}

// A byte below 80h on its own: a control code or an ASCII character.
std::size_t DecodeControlByte(const Unit& unit) {
  const unsigned char byte = unit.at(0);
  switch (byte) {
    case 0x00:  // Ctrl+Space, Ctrl+@
      unit.Emit(CtrlKey('@').value());
      break;
    case 0x0A:  // some terminals send line feed for Enter
    case 0x0D:
      unit.Emit(Key(PcKey::Enter, kNone));
      break;
    case 0x08:
    case 0x7F:
      unit.Emit(Key(PcKey::Backspace, kNone));
      break;
    default:
      unit.Emit(KeyEvent::Char(byte));
      break;
  }
  return 1;
}

}  // namespace

std::size_t KeyDecoder::DecodeOne(std::string_view bytes, bool final,
                                  std::vector<TerminalInput>& out) {
  const Unit unit{bytes, final, *codePage_, out};
  const unsigned char first = unit.at(0);
  if (first == kEsc) return DecodeEscape(unit);
  if (first >= 0x80) return DecodeText(unit);
  return DecodeControlByte(unit);
}

void KeyDecoder::Feed(std::string_view bytes, std::vector<TerminalInput>& out) {
  pending_.append(bytes);
  std::string_view rest = pending_;
  while (!rest.empty()) {
    std::size_t used = DecodeOne(rest, false, out);
    if (used == 0) break;
    rest.remove_prefix(used);
  }
  pending_.erase(0, pending_.size() - rest.size());
}

void KeyDecoder::Timeout(std::vector<TerminalInput>& out) {
  std::string_view rest = pending_;
  while (!rest.empty())
    rest.remove_prefix(DecodeOne(rest, true, out));
  pending_.clear();
}

}  // namespace provarium
