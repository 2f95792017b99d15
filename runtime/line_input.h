#pragma once

#include <optional>

#include "core/text.h"

namespace provarium {

struct Machine;

// Writes the prompt, "? " and edits a line at the cursor; returns it taken as one item.
Text InputLine(Machine& machine, const Text& prompt);

// The longest line the line input takes; further characters are refused with the bell.
inline constexpr std::size_t kLineInputLimit = 255;

// Takes a typed line as one item: leading blanks and tabs skipped; a double quote starts an
// item that ends at the next double quote or the line end; otherwise the item ends at the first
// comma or the line end and loses its trailing blanks. Only blanks and tabs may follow the item:
// anything else gives nothing (the line must be typed again).
std::optional<Text> LineAsItem(const Text& line);

// What the line input keeps from one line to the next: whether its function key label line is
// shown on the bottom row (Ctrl-T switches it).
struct LineInputState {
  bool labelLineShown = false;
};

}  // namespace provarium
