#include "replay/run_replay.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "scripted_run.h"

namespace mirabo {
namespace {

using script::ScriptedRun;

// What the typing screen shows of a run: its line, the guide as shown with the typed part,
// the progress and the finished flag.
struct Shown {
  int32_t current;
  std::u16string guide;
  int32_t typed;
  int32_t accepted;
  int32_t guideTotal;
  bool finished;
  bool operator==(const Shown&) const = default;
};

Shown shown(const TypingRun& run) {
  Shown s{run.current, u"", 0, run.acceptedKeys, run.guideTotal, run.finished};
  TypingLineView view;
  if (const TypingLine* line = run.lineAt(run.current); line && line->view(&view)) {
    s.guide = std::u16string(view.guideDisplay);
    s.typed = view.typedLength;
  }
  return s;
}

std::string describe(const Shown& s) {
  std::string guide(s.guide.begin(), s.guide.end());
  return std::to_string(s.current) + " " + guide + " typed " + std::to_string(s.typed) +
         " progress " + std::to_string(s.accepted) + "/" + std::to_string(s.guideTotal) +
         (s.finished ? " finished" : "");
}

// The original run's states, key by key, as its screen showed them.
struct Typed {
  ScriptedRun s{{u"しゃしん", u"かった"}};
  std::vector<Shown> states; // after each key
  std::vector<uint32_t> times;

  Typed() {
    // "sha" for しゃ (the guide follows), a miss, a late first key on the second line.
    const std::u16string keys = u"shaxsinnkatta";
    const uint32_t at[] = {0, 150, 300, 500, 700, 800, 950, 1100, 4000, 4100, 4200, 4300, 4450};
    for (size_t i = 0; i < keys.size(); ++i) {
      s.type({{at[i], keys.substr(i, 1)}});
      states.push_back(shown(*s.run));
      times.push_back(at[i]);
    }
  }
};

TEST(RunReplay, EveryFrameIsTheRunAsItStoodThen) {
  Typed t;
  const RunLog log = t.s.log();
  ASSERT_EQ(log.keys.size(), t.states.size());
  RunReplay replay{RunLog(log)};
  for (size_t i = 0; i < log.keys.size(); ++i) {
    SCOPED_TRACE("key " + std::to_string(i));
    replay.seek(log.keys[i].ms);
    EXPECT_EQ(describe(shown(replay.run())), describe(t.states[i]));
    EXPECT_EQ(replay.keysShown(), i + 1);
  }
  EXPECT_TRUE(replay.atEnd());
  EXPECT_EQ(replay.run().totals.keystrokes, t.s.run->totals.keystrokes);
  EXPECT_EQ(replay.run().totals.misses, t.s.run->totals.misses);
  EXPECT_EQ(replay.run().totals.elapsedMs, t.s.run->totals.elapsedMs);
}

TEST(RunReplay, BetweenKeysAndBackInTime) {
  Typed t;
  const RunLog log = t.s.log();
  RunReplay replay{RunLog(log)};
  struct Case {
    uint32_t ms;
    size_t keysShown;
  };
  // Forward and back: a later frame, then an earlier one typed again from the start.
  const Case cases[] = {{log.keys[7].ms + 1, 8},
                        {log.keys[8].ms - 1, 8},
                        {log.keys[2].ms, 3},
                        {0, 1},
                        {log.keys.back().ms + 60000, log.keys.size()}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.ms);
    replay.seek(c.ms);
    EXPECT_EQ(replay.keysShown(), c.keysShown);
    EXPECT_EQ(describe(shown(replay.run())), describe(t.states[c.keysShown - 1]));
    EXPECT_EQ(replay.now(), c.ms);
  }
}

TEST(RunReplay, AMissIsShownForAMomentAfterIt) {
  Typed t;
  const RunLog log = t.s.log();
  RunReplay replay{RunLog(log)};
  const uint32_t miss = log.keys[3].ms;
  ASSERT_FALSE(log.keys[3].accepted);
  replay.seek(miss - 1);
  EXPECT_FALSE(replay.showsMiss());
  replay.seek(miss);
  EXPECT_TRUE(replay.showsMiss());
  // "x" typed after "sha" for しゃ, against the "s" of し: the line's fourth letter.
  EXPECT_EQ(replay.missLine(), 0);
  EXPECT_EQ(replay.missLetter(), 3);
  replay.seek(miss + ReplayMissShownMs - 1);
  EXPECT_TRUE(replay.showsMiss());
  replay.seek(miss + ReplayMissShownMs);
  EXPECT_FALSE(replay.showsMiss());
}

TEST(RunReplay, AMissBeforeAPauseStaysShownUntilTheNextKey) {
  ScriptedRun s({u"かき"});
  s.type({{0, u"kax"}, {2000, u"ki"}});
  RunReplay replay{s.log()};
  replay.seek(1999);
  EXPECT_TRUE(replay.showsMiss());
  replay.seek(2000);
  EXPECT_FALSE(replay.showsMiss());
}

TEST(RunReplay, ALogWithoutKeysOrLinesShowsTheStart) {
  RunLog empty;
  RunReplay replay{RunLog(empty)};
  replay.seek(1000);
  EXPECT_TRUE(replay.atEnd());
  EXPECT_EQ(replay.endMs(), 0u);
  RunLog linesOnly;
  linesOnly.lines.push_back({u"か", u"か"});
  RunReplay second{RunLog(linesOnly)};
  second.seek(500);
  EXPECT_EQ(second.run().acceptedKeys, 0);
  EXPECT_FALSE(second.run().finished);
}

} // namespace
} // namespace mirabo
