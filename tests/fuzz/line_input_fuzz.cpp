// The line editor over arbitrary key sequences: each pair of bytes is a key (a character, or
// an extended key's scan code after a 0), then Enter ends the line. The line comes back no
// longer than the editor allows, or a break stops it, or the keys run out first.
#include <cstddef>
#include <cstdint>

#include "core/failure.h"
#include "host/headless/headless_host.h"
#include "runtime/keyboard.h"
#include "runtime/line_input.h"
#include "runtime/machine.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace provarium;
  HeadlessHost host;
  Machine machine(host);
  for (std::size_t i = 0; i + 1 < size; i += 2) {
    if (data[i] == 0xFF) {
      host.KeyWhenIdle(KeyEvent::ModifierDown());
    } else if (data[i] == 0xFE) {
      host.KeyWhenIdle(KeyEvent::CtrlBreak());
    } else {
      host.KeyWhenIdle(data[i] == 0 ? KeyEvent::Extended(data[i + 1]) : KeyEvent::Char(data[i]));
    }
  }
  host.KeyWhenIdle(KeyEvent::Char('\r'));
  try {
    const Text prompt(reinterpret_cast<const char*>(data), size < 8 ? size : 8);
    InputLine(machine, prompt);
  } catch (const Failure&) {
  } catch (const BreakStop&) {
  } catch (const ProgramEnd&) {
  } catch (const HeadlessStall&) {
    // The keys ran out before a line ended (a key that waits for another took the Enter).
  }
  return 0;
}
