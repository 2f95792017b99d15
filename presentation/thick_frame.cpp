#include "presentation/thick_frame.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

namespace provarium {

namespace {

// The colour as a signed 16-bit whole number: nearest integer, halves to even. Values beyond
// that range are held at its ends and NaN counts as 0, so any float gives a defined colour.
int FrameColour(float colour) {
  if (std::isnan(colour)) return 0;
  const float rounded = std::nearbyint(colour);
  if (rounded <= -32768.0f) return -32768;
  if (rounded >= 32767.0f) return 32767;
  return static_cast<int>(rounded);
}

// The counter stops growing at 2^24: a larger thickness would draw the same outline forever.
constexpr float kLastRing = 16777216.0f;

// True when a side now at `now`, moving up (or down) with the counter toward `atLast` for the
// last outline, lies off the screen (0..`high`) and stays off for every outline still to come.
// A side without a position (NaN) never shows.
bool OffForGood(float now, float atLast, bool up, float high) {
  if (std::isnan(now)) return true;
  if (up) return now > high + 1.0f || atLast < -1.0f;
  return now < -1.0f || atLast > high + 1.0f;
}

}  // namespace

void DrawThickFrame(Machine& machine, const float& x1, const float& y1, const float& x2,
                    const float& y2, const float& colour, const float& thickness) {
  const float outlines = thickness;  // read once: later changes of the caller's value do not count
  const int drawColour = FrameColour(colour);
  const float last = std::min(outlines, kLastRing);
  float ring = 1.0f;
  while (ring <= outlines) {
    machine.display.DrawBox(x1 + ring, y1 + ring, x2 - ring, y2 - ring, drawColour, 0xFFFF);
    const float next = ring + 1.0f;
    if (next == ring) break;  // the counter cannot grow any more
    // Once all four sides have left the screen for good, further outlines cannot show.
    if (OffForGood(x1 + next, x1 + last, true, 639.0f) &&
        OffForGood(x2 - next, x2 - last, false, 639.0f) &&
        OffForGood(y1 + next, y1 + last, true, 479.0f) &&
        OffForGood(y2 - next, y2 - last, false, 479.0f)) {
      break;
    }
    ring = next;
  }
}

}  // namespace provarium
