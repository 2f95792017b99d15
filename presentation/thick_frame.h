#pragma once

#include "runtime/machine.h"

namespace provarium {

// Paints a frame `thickness` pixels thick as nested one-pixel outlines, the outermost one pixel
// inside the corners (x1, y1) and (x2, y2), each further one a pixel further in. A thickness
// below 1 draws nothing; the colour is rounded to the nearest integer, halves to even.
void DrawThickFrame(Machine& machine, const float& x1, const float& y1, const float& x2,
                    const float& y2, const float& colour, const float& thickness);

}  // namespace provarium
