#include "host/terminal/terminal_environment.h"

#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <vector>

namespace provarium {

namespace {

std::string Variable(const char* name) {
  const char* value = std::getenv(name);
  return value != nullptr ? value : "";
}

bool IsSet(const char* name) {
  const char* value = std::getenv(name);
  return value != nullptr && *value != '\0';
}

bool Contains(std::string_view text, std::string_view part) {
  return text.find(part) != std::string_view::npos;
}

bool SameName(std::string_view a, std::string_view b) {
  return std::equal(a.begin(), a.end(), b.begin(), b.end(), [](char x, char y) {
    return std::tolower(static_cast<unsigned char>(x)) ==
           std::tolower(static_cast<unsigned char>(y));
  });
}

// The runs of digits of a version, "0.26.5" as 0, 26, 5 and "20230712-072601-f4abf8fd" as
// 20230712, 72601, 4, 8: compared run by run, a later version is the larger.
std::vector<long long> VersionNumbers(std::string_view version) {
  std::vector<long long> numbers;
  for (std::size_t at = 0; at < version.size();) {
    if (!std::isdigit(static_cast<unsigned char>(version[at]))) {
      ++at;
      continue;
    }
    long long number = 0;
    for (; at < version.size() && std::isdigit(static_cast<unsigned char>(version[at])); ++at)
      number = std::min(number * 10 + (version[at] - '0'), 1'000'000'000'000LL);
    numbers.push_back(number);
  }
  return numbers;
}

// The terminals that draw the sextants and the one-eighth lines themselves, whatever the font,
// and the first version of each known to. The names are as XTVERSION gives them (kitty(0.26.5),
// WezTerm 20230712-..., foot(1.16.2), ghostty 1.0.1) and as the environment names them; VTE's
// versions are as VTE_VERSION counts them (7600 for 0.76).
struct SextantTerminal {
  std::string_view name;
  std::string_view firstVersion;
};
constexpr SextantTerminal kSextantTerminals[] = {
    {"kitty", "0.19"},  {"WezTerm", "20210814"}, {"foot", "1.6"},
    {"ghostty", "1.0"}, {"VTE", "6800"},
};

// True when `name` at `version` is one of the table's from its first version on; a version not
// known (the environment names the terminal but not its version) is taken to be a recent one.
bool DrawsSextants(std::string_view name, std::string_view version) {
  for (const SextantTerminal& known : kSextantTerminals) {
    if (!SameName(name, known.name)) continue;
    return version.empty() || VersionNumbers(version) >= VersionNumbers(known.firstVersion);
  }
  return false;
}

// XTVERSION's answer as a name and a version: "name(version)" or "name version".
bool AnsweredTerminalDrawsSextants(std::string_view answer) {
  const std::size_t end = answer.find_first_of("( ");
  const std::string_view name = answer.substr(0, end);
  std::string_view version = end == std::string_view::npos ? "" : answer.substr(end + 1);
  if (!version.empty() && version.back() == ')') version.remove_suffix(1);
  // An answer without a version names a terminal too old to say it.
  return !version.empty() && DrawsSextants(name, version);
}

bool EnvironmentTerminalDrawsSextants(const TerminalEnvironment& environment) {
  if (environment.kittyWindow || Contains(environment.term, "kitty")) {
    return DrawsSextants("kitty", "");
  }
  if (!environment.termProgram.empty() &&
      DrawsSextants(environment.termProgram, environment.termProgramVersion)) {
    return true;
  }
  if (environment.weztermExecutable) return DrawsSextants("WezTerm", "");
  if (environment.TermIs("foot")) return DrawsSextants("foot", "");
  if (Contains(environment.term, "ghostty")) return DrawsSextants("ghostty", "");
  return !environment.vteVersion.empty() && DrawsSextants("VTE", environment.vteVersion);
}

}  // namespace

TerminalEnvironment TerminalEnvironment::Read() {
  TerminalEnvironment environment;
  environment.term = Variable("TERM");
  environment.colorTerm = Variable("COLORTERM");
  environment.termProgram = Variable("TERM_PROGRAM");
  environment.termProgramVersion = Variable("TERM_PROGRAM_VERSION");
  environment.vteVersion = Variable("VTE_VERSION");
  environment.kittyWindow = IsSet("KITTY_WINDOW_ID");
  environment.weztermExecutable = IsSet("WEZTERM_EXECUTABLE");
  environment.multiplexerSession = std::getenv("TMUX") != nullptr || std::getenv("STY") != nullptr;
  environment.remote =
      std::getenv("SSH_CONNECTION") != nullptr || std::getenv("SSH_TTY") != nullptr;
  return environment;
}

bool TerminalEnvironment::TermIs(std::string_view prefix) const {
  return std::string_view(term).starts_with(prefix);
}

bool TerminalEnvironment::InMultiplexer() const {
  return multiplexerSession || TermIs("tmux") || TermIs("screen");
}

bool TerminalAvailable() {
  return WhatTerminalLacks(std::getenv("TERM")) == TerminalLack::Nothing;
}

TerminalLack WhatTerminalLacks(const char* term) {
  if (!isatty(0) || !isatty(1)) return TerminalLack::Terminal;
  struct stat in {
  }, out{};
  if (fstat(0, &in) != 0 || fstat(1, &out) != 0 || in.st_rdev != out.st_rdev) {
    return TerminalLack::Terminal;
  }
  if (term == nullptr || *term == '\0') return TerminalLack::TerminalType;
  if (std::string_view(term) == "dumb") return TerminalLack::EscapeSequences;
  return TerminalLack::Nothing;
}

ColourMode ColoursOf(const TerminalEnvironment& environment) {
  if (environment.colorTerm == "truecolor" || environment.colorTerm == "24bit") {
    return ColourMode::TrueColour;
  }
  if (Contains(environment.term, "256color")) return ColourMode::Palette256;
  return ColourMode::Ansi16;
}

bool LineDecorationsOf(const TerminalEnvironment& environment) {
  if (environment.TermIs("tmux") || environment.TermIs("screen")) return false;
  const std::string_view term = environment.term;
  if (Contains(term, "kitty") || Contains(term, "wezterm") || Contains(term, "foot")) return true;
  if (environment.termProgram == "WezTerm") return true;
  if (environment.kittyWindow) return true;
  return std::atoi(environment.vteVersion.c_str()) >= 6000;
}

bool TakesStringCommands(const TerminalEnvironment& environment) {
  return !environment.LinuxConsole() && !environment.InMultiplexer();
}

bool AsksTerminalVersion(const TerminalEnvironment& environment) {
  return !environment.LinuxConsole() && !environment.InMultiplexer();
}

BlockSet BlockSetOf(const TerminalEnvironment& environment,
                    const std::optional<std::string>& version) {
  if (environment.LinuxConsole()) return BlockSet::Halves;
  if (version)
    return AnsweredTerminalDrawsSextants(*version) ? BlockSet::Full : BlockSet::Quadrants;
  if (environment.InMultiplexer()) return BlockSet::Quadrants;
  return EnvironmentTerminalDrawsSextants(environment) ? BlockSet::Full : BlockSet::Quadrants;
}

}  // namespace provarium
