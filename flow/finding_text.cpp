#include "flow/finding_text.h"

#include <cstdio>

#include "core/messages.h"

namespace provarium {

std::string Quoted(const std::string& text) {
  constexpr std::size_t kShown = 40;
  std::string quoted;
  std::size_t shown = 0, at = 0;
  while (at < text.size() && shown < kShown) {
    const auto byte = static_cast<unsigned char>(text[at]);
    std::size_t length = 1;
    if (byte >= 0xC2 && byte <= 0xF4) {
      length = byte >= 0xF0 ? 4 : byte >= 0xE0 ? 3 : 2;
      bool valid = at + length <= text.size();
      for (std::size_t k = 1; valid && k < length; ++k)
        valid = (static_cast<unsigned char>(text[at + k]) & 0xC0) == 0x80;
      // U+0080..U+009F are the C1 controls: escaped too.
      if (valid && !(byte == 0xC2 && static_cast<unsigned char>(text[at + 1]) < 0xA0)) {
        quoted.append(text, at, length);
        at += length;
        ++shown;
        continue;
      }
      length = 1;
    }
    if (byte >= 0x20 && byte < 0x7F) {
      quoted += static_cast<char>(byte);
    } else {
      char escaped[8];
      std::snprintf(escaped, sizeof escaped, "\\x%02X", byte);
      quoted += escaped;
    }
    at += length;
    ++shown;
  }
  if (at < text.size()) quoted += Format(Tr("... (%zu bytes)"), text.size());
  return quoted;
}

const char* ControlEffect(unsigned char byte) {
  switch (byte) {
    case 0x07:
      return Tr("beeps");
    case 0x0B:
      return Tr("moves the cursor home");
    case 0x0C:
      return Tr("clears the screen");
    case 0x1C:
    case 0x1D:
    case 0x1E:
    case 0x1F:
      return Tr("moves the cursor");
    default:
      return nullptr;
  }
}

std::size_t Utf8Length(const std::string& text, std::size_t at) {
  const auto byte = [&](std::size_t i) { return static_cast<unsigned char>(text[i]); };
  const unsigned char lead = byte(at);
  const std::size_t length = lead >= 0xC2 && lead <= 0xDF   ? 2
                             : lead >= 0xE0 && lead <= 0xEF ? 3
                             : lead >= 0xF0 && lead <= 0xF4 ? 4
                                                            : 0;
  if (length == 0 || at + length > text.size()) return 0;
  for (std::size_t i = at + 1; i < at + length; ++i) {
    if ((byte(i) & 0xC0) != 0x80) return 0;
  }
  return length;
}

}  // namespace provarium
