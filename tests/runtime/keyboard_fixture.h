#pragma once

#include <gtest/gtest.h>

#include "host/headless/headless_host.h"
#include "runtime/machine.h"

namespace provarium::testing {

// A machine in the graphics mode on a headless host, for the keyboard, pause, music and
// program end tests.
class KeyboardTest : public ::testing::Test {
 protected:
  KeyboardTest() { machine.display.SetGraphicsMode(); }

  int BellCount() const {
    int bells = 0;
    for (const HeadlessHost::ToneRecord& record : host.toneLog())
      bells += record.bell ? 1 : 0;
    return bells;
  }

  HeadlessHost host;
  Machine machine{host};
};

}  // namespace provarium::testing
