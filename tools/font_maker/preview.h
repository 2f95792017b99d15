#pragma once

#include <string>
#include <vector>

#include "tools/font_maker/png_writer.h"
#include "tools/font_maker/qbf_reader.h"

namespace provarium::font_maker {

// A picture of `texts`, one line each, drawn with `font`: white ink, each line's glyph box
// (16 x bandCount rows from its top) in black on a dark blue page, every pixel `scale` times.
RgbImage RenderPreview(const QbfWords& font, const std::vector<std::string>& texts, int scale);

}  // namespace provarium::font_maker
