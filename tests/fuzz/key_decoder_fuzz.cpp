// The terminal's key decoder over arbitrary bytes, fed in two parts split where the first byte
// says, then timed out: whatever arrives decodes to keys and answers, never a crash or a
// sequence left pending after the timeout.
#include <cstddef>
#include <cstdint>
#include <string_view>
#include <vector>

#include "codepage/code_page.h"
#include "host/terminal/key_decoder.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace provarium;
  if (size == 0) return 0;
  const CodePage& codePage = data[0] & 1 ? CodePage::Cp437() : *CodePage::Find(860);
  const std::string_view bytes(reinterpret_cast<const char*>(data + 1), size - 1);
  const std::size_t split = bytes.empty() ? 0 : data[0] % (bytes.size() + 1);
  KeyDecoder decoder(codePage);
  std::vector<TerminalInput> inputs;
  decoder.Feed(bytes.substr(0, split), inputs);
  decoder.Feed(bytes.substr(split), inputs);
  decoder.Timeout(inputs);
  if (decoder.Pending()) __builtin_trap();
  return 0;
}
