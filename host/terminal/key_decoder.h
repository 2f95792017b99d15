#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "codepage/code_page.h"
#include "host/host.h"

namespace provarium {

// One thing decoded from the bytes a terminal sends: a key event, or a terminal's answer to one
// of the host's queries.
struct TerminalInput {
  enum class Kind : std::uint8_t {
    Key,
    KittyKeyboard,     // the terminal answered the keyboard protocol query: it has it
    DeviceAttributes,  // the terminal answered the device attributes query (`sixel` said)
    KittyGraphics,     // the terminal answered the kitty graphics query with OK
    CellSize,          // the terminal told its cell size in pixels (`width`, `height`)
    TerminalVersion,   // the terminal told its name and version (`text`), as XTVERSION asks
  };
  Kind kind = Kind::Key;
  KeyEvent key;
  bool sixel = false;  // DeviceAttributes: attribute 4, sixel graphics, is among them
  int width = 0;       // CellSize
  int height = 0;
  std::string text{};  // TerminalVersion

  static TerminalInput Of(KeyEvent event) { return {Kind::Key, event}; }
  static TerminalInput Answer(Kind kind) { return {kind, {}}; }
  friend bool operator==(const TerminalInput&, const TerminalInput&) = default;
};

// Turns the bytes a terminal sends into the key events of a PC keyboard (the codes of
// host/keys/pc_keys.h): the escape sequences of xterm-like terminals (and of the Linux console
// and rxvt), the kitty keyboard protocol, UTF-8 text (mapped to the program's code page; a
// character it lacks is a key that types nothing) and control codes. Pure: bytes in, events out.
// A sequence cut short stays pending until more bytes come or the caller says that no more are
// coming (`Timeout`): that is how a lone Esc is told from the start of a sequence.
class KeyDecoder {
 public:
  // Typed characters become bytes of `codePage`, which must outlive the decoder.
  explicit KeyDecoder(const CodePage& codePage = CodePage::Cp437()) : codePage_(&codePage) {}

  // Decodes `bytes` after whatever was pending, appending what it finds to `out`.
  void Feed(std::string_view bytes, std::vector<TerminalInput>& out);
  // True while the last bytes are an unfinished sequence.
  bool Pending() const { return !pending_.empty(); }
  // No further byte came in time: the pending bytes are taken as they are (a lone ESC is the
  // Esc key, ESC and a letter Alt and that letter; a truncated sequence is dropped).
  void Timeout(std::vector<TerminalInput>& out);

 private:
  // Decodes one unit at the start of `bytes` (a sequence, a character or a control byte) with
  // the decoder for its kind; returns the bytes it used, or 0 when the unit is unfinished (only
  // possible when `final` is false).
  std::size_t DecodeOne(std::string_view bytes, bool final, std::vector<TerminalInput>& out);

  const CodePage* codePage_;
  std::string pending_;
};

}  // namespace provarium
