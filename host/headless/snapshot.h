#pragma once

#include <string>

#include "host/framebuffer.h"

namespace provarium {

// Writes the framebuffer as an RGB PNG in the 16-colour palette, so tests and people can look
// at a screen. Returns false when the file cannot be written.
bool SaveSnapshot(const Framebuffer& pixels, const std::string& path);

}  // namespace provarium
