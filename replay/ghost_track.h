#pragma once
// The ghost: where a document's best run stood at each moment since its first key, so that the
// user can race it. Made once from that run's log; the screen asks for its place as the clock
// runs.
#include <cstdint>
#include <vector>

#include "replay/run_log.h"

namespace mirabo {

struct GhostPosition {
  int32_t line = 0;   // may be the number of lines once the best run was done
  int32_t letter = 0; // letters of that line's guide typed by then
};

// Where the marker goes in the guide band, whose rows show GuideRowsLetters letters each.
struct GhostMarker {
  enum Kind { None, Under, Ahead, Behind } kind = None;
  int32_t row = 0;    // 0 the cursor's row, 1 the row after it
  int32_t column = 0; // the letter of that row the marker stands under
};

class GhostTrack {
public:
  explicit GhostTrack(const RunLog& best);
  GhostPosition positionAt(uint32_t ms) const;
  bool empty() const { return steps_.empty(); }

private:
  struct Step {
    uint32_t ms;
    GhostPosition position;
  };
  std::vector<Step> steps_;
};

// The marker for a ghost at position while the user types line `line` with typedLetters of its
// guide of guideLength letters done; rows of rowLetters letters. A ghost on another line
// stands at the band's right end (ahead) or left end (behind).
GhostMarker ghostMarker(const GhostPosition& ghost, int32_t line, int32_t guideLength,
                        int32_t typedLetters, int32_t rowLetters);

} // namespace mirabo
