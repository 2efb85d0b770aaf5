/*
 * Replays the best run once, noting where it stood after each key, so that a later question about
 * a moment is a binary search rather than another replay. ghostMarker then turns such a position
 * into a place in the guide band, relative to the row of the user's cursor. The search relies on
 * the logged times never going backwards.
 */
#include "replay/ghost_track.h"

#include <algorithm>

#include "replay/run_replay.h"

namespace mirabo {
namespace {

GhostPosition positionOf(const TypingRun& run) {
  GhostPosition p;
  p.line = run.current;
  const TypingLine* line = run.lineAt(run.current);
  TypingLineView view;
  if (line && line->view(&view)) p.letter = view.typedLength;
  // A finished run stands one past its last line, hence ahead of a user on any line.
  if (run.finished) p = {run.lineCount(), 0};
  return p;
}

} // namespace

GhostTrack::GhostTrack(const RunLog& best) {
  RunReplay replay{RunLog(best)};
  steps_.reserve(best.keys.size());
  for (const LoggedKey& key : best.keys) {
    replay.seek(key.ms);
    const GhostPosition p = positionOf(replay.run());
    // Keys of the same millisecond share one step holding the latest position, which keeps the
    // times strictly ascending.
    if (!steps_.empty() && steps_.back().ms == key.ms)
      steps_.back().position = p;
    else
      steps_.push_back({key.ms, p});
  }
}

GhostPosition GhostTrack::positionAt(uint32_t ms) const {
  auto after = std::upper_bound(steps_.begin(), steps_.end(), ms,
                                [](uint32_t t, const Step& s) { return t < s.ms; });
  if (after == steps_.begin()) return {};
  return std::prev(after)->position;
}

GhostMarker ghostMarker(const GhostPosition& ghost, int32_t line, int32_t guideLength,
                        int32_t typedLetters, int32_t rowLetters) {
  GhostMarker m;
  if (rowLetters <= 0) return m;
  if (ghost.line > line) {
    m.kind = GhostMarker::Ahead;
    return m;
  }
  if (ghost.line < line) {
    m.kind = GhostMarker::Behind;
    return m;
  }
  // Its own spellings may make the ghost's guide longer than the user's: it then stands at the
  // user's last letter.
  const int32_t letter = std::clamp(ghost.letter, 0, std::max(guideLength - 1, 0));
  const int32_t cursorRow = std::max(typedLetters, 0) / rowLetters;
  // With rows of 20 letters, letter 45 and 30 typed give 2 - 1 = 1: the row after the cursor's, at
  // column 5.
  const int32_t row = letter / rowLetters - cursorRow;
  if (row < 0) {
    m.kind = GhostMarker::Behind;
    return m;
  }
  if (row > 1) {
    m.kind = GhostMarker::Ahead;
    return m;
  }
  m.kind = GhostMarker::Under;
  m.row = row;
  m.column = letter % rowLetters;
  return m;
}

} // namespace mirabo
