// DrawFontText over arbitrary font bytes and texts: the first two bytes choose the pen's
// place, the next one the text's length, then the text, and the rest is the font file. Any
// font, however its pointers run, draws or fails with its report.
#include <sys/mman.h>
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <string>

#include "core/failure.h"
#include "host/headless/headless_host.h"
#include "runtime/files.h"
#include "runtime/machine.h"
#include "presentation/font_text.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace provarium;
  if (size < 3) return 0;
  const auto x = static_cast<std::int16_t>(static_cast<std::int8_t>(data[0]) * 8);
  const auto y = static_cast<std::int16_t>(static_cast<std::int8_t>(data[1]) * 4);
  const std::size_t textLength = std::min<std::size_t>(data[2], size - 3);
  const Text text(reinterpret_cast<const char*>(data + 3), textLength);
  const std::uint8_t* font = data + 3 + textLength;
  const std::size_t fontSize = size - 3 - textLength;

  const int fd = memfd_create("font", MFD_CLOEXEC);
  if (fd < 0) return 0;
  for (std::size_t written = 0; written < fontSize;) {
    const ssize_t got = write(fd, font + written, fontSize - written);
    if (got <= 0) break;
    written += static_cast<std::size_t>(got);
  }
  HeadlessHost host;
  Machine machine(host);
  try {
    OpenFontFile(machine, "/proc/self/fd/" + std::to_string(fd), 1);
    DrawFontText(machine, text, x, y, 15, 1);
  } catch (const Failure&) {
  }
  CloseAllFiles(machine);
  close(fd);
  return 0;
}
