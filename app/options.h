#pragma once

#include <optional>
#include <string>
#include <vector>

namespace provarium {

// How the machine is presented; the exam itself takes no options.
struct Options {
  enum class HostChoice { Automatic, Window, Terminal };
  HostChoice host = HostChoice::Automatic;
  int scale = 0;  // 0: the largest that fits
  bool fullscreen = false;
  bool mute = false;
  std::optional<std::string> directory;
  bool help = false;
  bool version = false;
};

struct ParsedOptions {
  Options options;
  std::string error;  // empty when the command line was good
};

// Reads the command line (without the program name).
ParsedOptions ParseOptions(const std::vector<std::string>& arguments);

// The one-line usage, and the text of --help.
std::string UsageLine();
std::string HelpText();

}  // namespace provarium
