#pragma once

#include "host/terminal/terminal_cell.h"

namespace provarium {

// Approximates a cell that is no single glyph (frames, bitmap-font text, text a frame crossed)
// by the block or sextant character and the two palette colours that come closest to its
// pixels. Each candidate character splits the cell into two parts; the colour of each part is
// the one of the cell's colours with the least summed distance to that part's pixels, and the
// character with the least total distance wins.
TerminalCell ApproximateCell(const CellPixels& pixels, BlockSet blocks);

}  // namespace provarium
