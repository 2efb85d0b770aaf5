#pragma once
#include <cstdint>

namespace mirabo {

// The result of a finished typing run; the history and the documents copy it as a whole.
struct RunTotals {
  int32_t keystrokes = 0;
  int32_t misses = 0;
  uint32_t elapsedMs = 0;
  double speed = 0.0;    // keystrokes per minute; 0 when elapsedMs is 0
  double accuracy = 0.0; // keystrokes / (keystrokes + misses); 0 when that sum is 0
};

} // namespace mirabo
