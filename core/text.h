#pragma once

#include <string>

namespace provarium {

// A byte string in the exam's code page (437, or the Portuguese 860 when the program is run
// with it), handled as a value. Never UTF-8 inside the program: the hosts translate at the
// edge.
using Text = std::string;

}  // namespace provarium
