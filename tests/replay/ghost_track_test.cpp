/*
 * Tests where an earlier run's ghost stands at a given time and where its marker is drawn for the
 * current user. The first part types a scripted run, builds a GhostTrack from its log and asks for
 * positions by milliseconds. The second part hands positions straight to ghostMarker, so it needs
 * no log.
 */
#include "replay/ghost_track.h"

#include <gtest/gtest.h>

#include "scripted_run.h"

namespace mirabo {
namespace {

using script::ScriptedRun;

TEST(GhostTrack, StandsWhereTheBestRunStoodAtTheSameTime) {
  ScriptedRun s({u"かき", u"く"});
  // Keys follow each other by 100 ms, so kaki ends at 300. In the second burst k falls at 2000,
  // the missed x at 2100 and u at 2200.
  s.type({{0, u"kaki"}, {2000, u"kxu", 100}});
  const GhostTrack ghost(s.log());
  struct Case {
    uint32_t ms;
    int32_t line;
    int32_t letter;
  };
  const Case cases[] = {
      {0, 0, 1}, // the first key, at once
      {99, 0, 1},     {100, 0, 2},  {250, 0, 3},
      {300, 1, 0},                                // the line's last key moves to the next line
      {1999, 1, 0},   {2000, 1, 1}, {2150, 1, 1}, // the miss moves nothing
      {2200, 2, 0},                               // done: past the last line
      {900000, 2, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.ms);
    const GhostPosition p = ghost.positionAt(c.ms);
    EXPECT_EQ(p.line, c.line);
    EXPECT_EQ(p.letter, c.letter);
  }
}

TEST(GhostTrack, ALogWithoutKeysStaysAtTheStart) {
  RunLog log;
  log.lines.push_back({u"か", u"か"});
  const GhostTrack ghost(log);
  EXPECT_TRUE(ghost.empty());
  const GhostPosition p = ghost.positionAt(5000);
  EXPECT_EQ(p.line, 0);
  EXPECT_EQ(p.letter, 0);
}

TEST(GhostMarker, UnderTheLetterOrAtAnEndOfTheBand) {
  struct Case {
    const char* name;
    GhostPosition ghost;
    int32_t line, guideLength, typed;
    GhostMarker::Kind kind;
    int32_t row, column;
  };
  // Rows hold 74 letters: letter 80 is row 1, column 6, and letter 150 is on row 2, below the two
  // rows shown. With 80 letters typed row 0 has scrolled out, so letter 10 is behind. Letter 45 of
  // a 40-letter guide is held at the last one, 39.
  const Case cases[] = {
      {"same line, ahead of the cursor", {2, 10}, 2, 40, 3, GhostMarker::Under, 0, 10},
      {"same line, behind the cursor", {2, 1}, 2, 40, 3, GhostMarker::Under, 0, 1},
      {"same line, on the second row", {0, 80}, 0, 100, 10, GhostMarker::Under, 1, 6},
      {"same line, on a row scrolled out", {0, 10}, 0, 200, 80, GhostMarker::Behind, 0, 0},
      {"same line, beyond the second row", {0, 150}, 0, 200, 10, GhostMarker::Ahead, 0, 0},
      {"its guide longer than the user's", {0, 45}, 0, 40, 3, GhostMarker::Under, 0, 39},
      {"a later line", {3, 0}, 2, 40, 3, GhostMarker::Ahead, 0, 0},
      {"an earlier line", {1, 30}, 2, 40, 3, GhostMarker::Behind, 0, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const GhostMarker m = ghostMarker(c.ghost, c.line, c.guideLength, c.typed, 74);
    EXPECT_EQ(m.kind, c.kind);
    EXPECT_EQ(m.row, c.row);
    EXPECT_EQ(m.column, c.column);
  }
}

} // namespace
} // namespace mirabo
