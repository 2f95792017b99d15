#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "app/options.h"
#include "flow/exam_driver.h"
#include "host/sdl/sdl_window_host.h"
#include "platform/machine.h"
#include "platform/program_end.h"

namespace {

using provarium::Options;

// The host the options ask for; nothing (with the reason written) when it cannot start.
std::unique_ptr<provarium::Host> MakeHost(const Options& options) {
  if (options.host == Options::HostChoice::Terminal) {
    // The terminal host plugs in here.
    std::fputs("provarium: --terminal is not available in this build\n", stderr);
    return nullptr;
  }
  try {
    return std::make_unique<provarium::SdlWindowHost>(
        provarium::SdlWindowOptions{options.scale, options.fullscreen, options.mute});
  } catch (const provarium::SdlUnavailable& unavailable) {
    std::fprintf(stderr, "provarium: %s\n", unavailable.what());
    return nullptr;
  }
}

}  // namespace

int main(int argc, char** argv) {
  const provarium::ParsedOptions parsed =
      provarium::ParseOptions(std::vector<std::string>(argv + 1, argv + argc));
  if (!parsed.error.empty()) {
    std::fprintf(stderr, "provarium: %s\n", parsed.error.c_str());
    return 2;
  }
  const Options& options = parsed.options;
  if (options.help) {
    std::fputs(provarium::HelpText().c_str(), stdout);
    return 0;
  }
  if (options.version) {
    std::puts("provarium " PROVARIUM_VERSION);
    return 0;
  }
  if (options.directory && chdir(options.directory->c_str()) != 0) {
    std::fprintf(stderr, "provarium: cannot change to directory '%s': %s\n",
                 options.directory->c_str(), std::strerror(errno));
    return 2;
  }
  std::unique_ptr<provarium::Host> host = MakeHost(options);
  if (!host) return options.host == Options::HostChoice::Terminal ? 2 : 1;
  provarium::Machine machine(*host);
  return provarium::RunProgram(machine, &provarium::ExamDriver);
}
