// PlayMusic over arbitrary music strings, foreground and background, on a headless machine:
// each either plays or fails with its report, and never hangs or overruns.
#include <cstddef>
#include <cstdint>

#include "core/failure.h"
#include "host/headless/headless_host.h"
#include "runtime/machine.h"
#include "runtime/music.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace provarium;
  HeadlessHost host;
  Machine machine(host);
  const Text music(reinterpret_cast<const char*>(data), size);
  try {
    PlayMusic(machine, music);
    PlayMusic(machine, "MB" + music);
  } catch (const Failure&) {
  } catch (const BreakStop&) {
  }
  return 0;
}
