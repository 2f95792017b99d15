#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "host/terminal/terminal_cell.h"
#include "host/terminal/terminal_output.h"

namespace provarium {

// What the environment says of the terminal the program runs in, read once when the terminal
// host starts. The choices below are made from it alone, so tests give them any environment.
struct TerminalEnvironment {
  std::string term;                 // TERM; empty when unset
  std::string colorTerm;            // COLORTERM
  std::string termProgram;          // TERM_PROGRAM (WezTerm, ghostty, iTerm.app, vscode ...)
  std::string termProgramVersion;   // TERM_PROGRAM_VERSION
  std::string vteVersion;           // VTE_VERSION, set by the terminals built on VTE
  bool kittyWindow = false;         // KITTY_WINDOW_ID is set
  bool weztermExecutable = false;   // WEZTERM_EXECUTABLE is set
  bool multiplexerSession = false;  // TMUX or STY is set: inside tmux or screen
  bool remote = false;              // SSH_CONNECTION or SSH_TTY is set

  static TerminalEnvironment Read();

  // TERM begins with `prefix`.
  bool TermIs(std::string_view prefix) const;
  bool LinuxConsole() const { return TermIs("linux"); }
  // Inside tmux or screen the terminal that draws is another one, which the environment does not
  // name (what it says of it may be left over from where the session began).
  bool InMultiplexer() const;
};

// True when standard input and standard output are one terminal that takes escape sequences
// (TERM is set and not "dumb").
bool TerminalAvailable();
// What stands in the way of TerminalAvailable, with TERM given as `term` (null when unset).
enum class TerminalLack {
  Nothing,
  Terminal,         // standard input and output are not one terminal
  TerminalType,     // TERM is unset or empty: the terminal's type is unknown
  EscapeSequences,  // TERM is "dumb": a terminal that takes no escape sequences
};
TerminalLack WhatTerminalLacks(const char* term);

// The colours the terminal says it has: 24-bit when COLORTERM is truecolor or 24bit, 256 when
// TERM names a 256-colour terminal, else the 16 ANSI colours.
ColourMode ColoursOf(const TerminalEnvironment& environment);

// Whether the terminal is one known to draw overlines and underlines in a colour of their own
// (kitty, WezTerm, foot, VTE's terminals from 0.60 on). Inside tmux or screen the outer terminal
// is unknown, so not there.
bool LineDecorationsOf(const TerminalEnvironment& environment);

// Whether string commands (the kitty graphics query) may be sent: the Linux console shows them
// as text, and tmux and screen take them as a new title.
bool TakesStringCommands(const TerminalEnvironment& environment);

// Whether the terminal's name and version (XTVERSION) can tell which picture characters to
// use: everywhere but the Linux console and inside tmux or screen, which the environment
// decides alone.
bool AsksTerminalVersion(const TerminalEnvironment& environment);

// The picture characters to trust. The Linux console has the half blocks alone (its fonts have
// the code page's blocks and no more). The sextants and the one-eighth lines of Unicode 13 are
// in few fonts, so they are used only where the terminal is one known to draw them itself:
// named by `version`, its answer to XTVERSION when it gave one, else by its environment. Every
// other terminal gets the block elements, quadrants included, that every common monospace font
// has.
BlockSet BlockSetOf(const TerminalEnvironment& environment,
                    const std::optional<std::string>& version);

}  // namespace provarium
