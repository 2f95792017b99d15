#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "app/host_choice.h"
#include "app/options.h"
#include "flow/exam_driver.h"
#include "platform/machine.h"
#include "platform/program_end.h"

using provarium::Options;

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
  std::unique_ptr<provarium::Host> host = provarium::MakeHost(options);
  if (!host) return 1;
  provarium::Machine machine(*host);
  return provarium::RunProgram(machine, &provarium::ExamDriver);
}
