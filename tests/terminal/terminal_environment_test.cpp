#include "host/terminal/terminal_environment.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

namespace provarium {
namespace {

TerminalEnvironment WithTerm(const char* term) {
  TerminalEnvironment environment;
  environment.term = term;
  return environment;
}

TEST(TerminalEnvironment, ColoursFromColortermAndTerm) {
  struct Case {
    const char *colorTerm, *term;
    ColourMode expected;
  };
  const std::vector<Case> cases = {
      {"truecolor", "xterm", ColourMode::TrueColour},
      {"24bit", "", ColourMode::TrueColour},
      {"", "xterm-256color", ColourMode::Palette256},
      {"", "tmux-256color", ColourMode::Palette256},
      {"", "linux", ColourMode::Ansi16},
      {"", "", ColourMode::Ansi16},
  };
  for (const Case& c : cases) {
    TerminalEnvironment environment = WithTerm(c.term);
    environment.colorTerm = c.colorTerm;
    EXPECT_EQ(ColoursOf(environment), c.expected) << c.colorTerm << " " << c.term;
  }
}

TEST(TerminalEnvironment, ColouredLinesOnlyWhereTheTerminalIsKnownToDrawThem) {
  struct Case {
    const char *term, *program, *vte;
    bool kitty;
    bool expected;
  };
  const std::vector<Case> cases = {
      {"xterm-kitty", "", "", false, true},
      {"xterm-256color", "", "", true, true},
      {"xterm-256color", "WezTerm", "", false, true},
      {"foot", "", "", false, true},
      {"xterm-256color", "", "7200", false, true},
      {"xterm-256color", "", "5402", false, false},  // VTE before overlines
      {"xterm-256color", "", "", false, false},
      {"tmux-256color", "", "7200", true, false},  // the outer terminal is not known
      {"screen", "", "", false, false},
      {"", "", "", false, false},
  };
  for (const Case& c : cases) {
    TerminalEnvironment environment = WithTerm(c.term);
    environment.termProgram = c.program;
    environment.vteVersion = c.vte;
    environment.kittyWindow = c.kitty;
    EXPECT_EQ(LineDecorationsOf(environment), c.expected) << c.term << " " << c.vte;
  }
}

// Sextants where the terminal draws them itself, known by its answer to XTVERSION first (an
// xterm started from a kitty window keeps kitty's variables) and else by its environment; the
// block elements everywhere else, the half blocks alone on the Linux console.
TEST(TerminalEnvironment, SextantsOnlyWhereTheTerminalIsKnownToDrawThem) {
  struct Case {
    const char* what;
    TerminalEnvironment environment;
    std::optional<std::string> version;
    BlockSet expected;
  };
  TerminalEnvironment kittyWindow = WithTerm("xterm-kitty");
  kittyWindow.kittyWindow = true;
  TerminalEnvironment wezterm = WithTerm("xterm-256color");
  wezterm.termProgram = "WezTerm";
  wezterm.termProgramVersion = "20240203-110809-5046fc22";
  TerminalEnvironment oldWezterm = wezterm;
  oldWezterm.termProgramVersion = "20210314-114017-04b7cedd";
  TerminalEnvironment weztermExecutable = WithTerm("xterm-256color");
  weztermExecutable.weztermExecutable = true;
  TerminalEnvironment ghostty = WithTerm("xterm-ghostty");
  TerminalEnvironment vte = WithTerm("xterm-256color");
  vte.vteVersion = "7600";
  TerminalEnvironment oldVte = WithTerm("xterm-256color");
  oldVte.vteVersion = "6003";
  TerminalEnvironment tmuxInKitty = WithTerm("tmux-256color");
  tmuxInKitty.kittyWindow = true;
  TerminalEnvironment screenSession = WithTerm("xterm-kitty");
  screenSession.multiplexerSession = true;
  const std::vector<Case> cases = {
      {"kitty by its answer", WithTerm("xterm-kitty"), "kitty(0.26.5)", BlockSet::Full},
      {"foot by its answer", WithTerm("xterm-256color"), "foot(1.16.2)", BlockSet::Full},
      {"WezTerm by its answer", WithTerm("xterm-256color"), "WezTerm 20230712-072601-f4abf8fd",
       BlockSet::Full},
      {"ghostty by its answer", WithTerm("xterm-256color"), "ghostty 1.0.1", BlockSet::Full},
      {"a kitty before sextants", WithTerm("xterm-kitty"), "kitty(0.18.3)", BlockSet::Quadrants},
      {"xterm, though kitty's variables are set", kittyWindow, "XTerm(379)", BlockSet::Quadrants},
      {"an answer without a version", WithTerm("xterm-256color"), "kitty", BlockSet::Quadrants},
      {"kitty by its variables", kittyWindow, std::nullopt, BlockSet::Full},
      {"WezTerm by its variables", wezterm, std::nullopt, BlockSet::Full},
      {"a WezTerm before sextants", oldWezterm, std::nullopt, BlockSet::Quadrants},
      {"WezTerm by its executable", weztermExecutable, std::nullopt, BlockSet::Full},
      {"foot by its TERM", WithTerm("foot-extra"), std::nullopt, BlockSet::Full},
      {"ghostty by its TERM", ghostty, std::nullopt, BlockSet::Full},
      {"a recent VTE", vte, std::nullopt, BlockSet::Full},
      {"an older VTE", oldVte, std::nullopt, BlockSet::Quadrants},
      {"xterm", WithTerm("xterm-256color"), std::nullopt, BlockSet::Quadrants},
      {"nothing known", WithTerm(""), std::nullopt, BlockSet::Quadrants},
      {"tmux, in kitty or elsewhere", tmuxInKitty, std::nullopt, BlockSet::Quadrants},
      {"screen, in kitty or elsewhere", screenSession, std::nullopt, BlockSet::Quadrants},
      {"the Linux console", WithTerm("linux"), std::nullopt, BlockSet::Halves},
  };
  for (const Case& c : cases)
    EXPECT_EQ(BlockSetOf(c.environment, c.version), c.expected) << c.what;
}

TEST(TerminalEnvironment, AsksNeitherTheConsoleNorAMultiplexerForWhatTheyAre) {
  TerminalEnvironment tmuxSession = WithTerm("xterm-256color");
  tmuxSession.multiplexerSession = true;
  for (const TerminalEnvironment& environment : {WithTerm("linux"), WithTerm("tmux-256color"),
                                                 WithTerm("screen.xterm-256color"), tmuxSession}) {
    EXPECT_FALSE(AsksTerminalVersion(environment)) << environment.term;
    EXPECT_FALSE(TakesStringCommands(environment)) << environment.term;
  }
  EXPECT_TRUE(AsksTerminalVersion(WithTerm("xterm-256color")));
  EXPECT_TRUE(TakesStringCommands(WithTerm("xterm-256color")));
}

}  // namespace
}  // namespace provarium
