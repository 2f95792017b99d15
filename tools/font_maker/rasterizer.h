#pragma once

#include <optional>
#include <ostream>
#include <string>

#include "tools/font_maker/qbf_format.h"

namespace provarium::font_maker {

struct MakeOptions {
  std::string fontPath;
  int height = 0;            // pixels from the face's ascender to its descender
  int bands = 1;             // the glyph box is 16 x bands pixels high
  std::optional<int> gap;    // glyphGap; by default the face's usual right side bearing
  std::optional<int> blank;  // blankAdvance; by default the advance of the face's space
};

// Renders code page 437 codes 33-255 of an outline (or bitmap) font into .qbf glyphs, one bit a
// pixel. The face is scaled so that ascender to descender spans `height` pixels, centred in
// the glyph box, and every glyph sits on the same baseline. Each glyph is trimmed to its ink on
// the right; columns between the pen and its ink on the left stay as blank columns, so the
// gap after a glyph stands for its right side bearing. Codes the face has no glyph for get no
// columns. Writes a summary (missing codes, clipped pixels) to `log`. Throws
// std::runtime_error when the face cannot be used or the options are out of range.
QbfFont RasterizeFont(const MakeOptions& options, std::ostream& log);

}  // namespace provarium::font_maker
