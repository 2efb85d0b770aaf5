/*
 * Tests the figures worked out from a run's log, their texts and their CSV export. Scripted runs
 * are typed, logged and passed to measureRun, and its result goes on to measureTexts or
 * measuresCsv. The totals are also compared with those the run kept while it was typed, so the two
 * ways of counting must agree.
 */
#include "replay/run_measures.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/utf.h"
#include "scripted_run.h"

namespace mirabo {
namespace {

using script::KeyBurst;
using script::ScriptedRun;

// Keystrokes count accepted keys only, misses come on top. Lines are numbered from 1, and a
// worstLine of 0 means that no line had a delay to measure. The first line never has one, because
// its first key starts the clock.
struct MeasureCase {
  const char* name;
  std::vector<std::u16string> lines;
  std::vector<KeyBurst> keys;
  int32_t keystrokes, misses;
  uint32_t elapsedMs;
  int32_t delayedLines;
  double firstKeyMeanMs;
  int32_t worstLine;
  uint32_t worstDelayMs;
  // The delays before the first keys are taken out of the time. With three lines they are 500 and
  // 1500 ms, so 6 keys in 2300 - 2000 = 300 ms are left.
  double speedWithoutDelays;
  int32_t fewestKeys;
  // Fewest keys over accepted keys: しち takes 4 at the least, so shichi with 6 gives 4 / 6.
  double efficiency;
  // Accepted keys over all keys: xka has 2 accepted and 1 miss, so 2 / 3.
  double accuracy;
};

TEST(RunMeasures, ScriptedRuns) {
  const MeasureCase cases[] = {
      {"the second line's first key is two seconds late",
       {u"かき", u"くけ"},
       {{0, u"kaki"}, {2300, u"kuke"}},
       8,
       0,
       2600,
       1,
       2000,
       2,
       2000,
       8 * 60000.0 / 600,
       8,
       1.0,
       1.0},
      {"longer spellings than the fewest",
       {u"しち"},
       {{0, u"shichi"}},
       6,
       0,
       500,
       0,
       0,
       0,
       0,
       6 * 60000.0 / 500,
       4,
       4.0 / 6,
       1.0},
      {"a miss", {u"か"}, {{0, u"xka"}}, 2, 1, 200, 0, 0, 0, 0, 2 * 60000.0 / 200, 2, 1.0, 2.0 / 3},
      {"three lines, the last one latest",
       {u"か", u"き", u"く"},
       {{0, u"ka"}, {600, u"ki"}, {2200, u"ku"}},
       6,
       0,
       2300,
       2,
       1000,
       3,
       1500,
       6 * 60000.0 / 300,
       6,
       1.0,
       1.0},
      {"a doubled consonant and a single n are the fewest already",
       {u"かった", u"さんぽ"},
       {{0, u"katta"}, {500, u"sanpo", 50}},
       10,
       0,
       700,
       1,
       100,
       2,
       100,
       10 * 60000.0 / 600,
       10,
       1.0,
       1.0},
      {"xtu for っ and nn for ん are longer",
       {u"かった", u"さんぽ"},
       {{0, u"kaxtuta"}, {700, u"sannpo", 50}},
       13,
       0,
       950,
       1,
       100,
       2,
       100,
       13 * 60000.0 / 850,
       10,
       10.0 / 13,
       1.0},
  };
  for (const MeasureCase& c : cases) {
    SCOPED_TRACE(c.name);
    ScriptedRun s(c.lines);
    s.type(c.keys);
    // A case whose keys do not complete its lines stops here and does not go on to compare figures
    // of half a run.
    ASSERT_TRUE(s.run->finished);
    const RunMeasures m = measureRun(s.log());
    EXPECT_EQ(m.keystrokes, c.keystrokes);
    EXPECT_EQ(m.keystrokes, s.run->totals.keystrokes);
    EXPECT_EQ(m.misses, c.misses);
    EXPECT_EQ(m.elapsedMs, c.elapsedMs);
    EXPECT_EQ(m.elapsedMs, s.run->totals.elapsedMs);
    EXPECT_DOUBLE_EQ(m.keysPerSecond, c.keystrokes * 1000.0 / c.elapsedMs);
    EXPECT_EQ(m.delayedLines, c.delayedLines);
    EXPECT_DOUBLE_EQ(m.firstKeyMeanMs, c.firstKeyMeanMs);
    EXPECT_EQ(m.worstLine, c.worstLine);
    EXPECT_EQ(m.worstDelayMs, c.worstDelayMs);
    EXPECT_DOUBLE_EQ(m.speedWithoutDelays, c.speedWithoutDelays);
    EXPECT_EQ(m.fewestKeys, c.fewestKeys);
    EXPECT_DOUBLE_EQ(m.efficiency, c.efficiency);
    EXPECT_DOUBLE_EQ(m.accuracy, c.accuracy);
  }
}

TEST(RunMeasures, ChartOfKeysPerSecondAlongTheRun) {
  ScriptedRun s({u"かき", u"くけ"});
  s.type({{0, u"kaki"}, {2300, u"kuke"}});
  const RunMeasures m = measureRun(s.log());
  // 2.6 s in three parts of 867 ms: four keys in the first, none in the second, four in the last.
  ASSERT_EQ(m.chart.size(), 3u);
  // 2600 / 3 is rounded up. With 866 the last key, at 2600 ms, would fall into a fourth part, as 3
  // * 866 is only 2598.
  EXPECT_EQ(m.chartPartMs, 867u);
  EXPECT_DOUBLE_EQ(m.chart[0], 4 * 1000.0 / 867);
  EXPECT_DOUBLE_EQ(m.chart[1], 0);
  EXPECT_DOUBLE_EQ(m.chart[2], 4 * 1000.0 / 867);
}

TEST(RunMeasures, TextsOfTheDetailView) {
  ScriptedRun s({u"かき", u"くけ"});
  s.type({{0, u"kaki"}, {2300, u"kuke"}});
  const MeasureTexts t = measureTexts(measureRun(s.log()));
  // Figures are cut off and not rounded: 8 keys in 2.6 s are 3.07, and the chart part of 0.867 s
  // below is shown as 0.8.
  EXPECT_EQ(utf16ToUtf8(t.keysPerSecond), "打/秒: 3.0");
  EXPECT_EQ(utf16ToUtf8(t.firstKey), "初速: 平均 2.0秒 / 最も遅い行 2行目 2.0秒");
  EXPECT_EQ(utf16ToUtf8(t.withoutDelays), "初速を除いた速度: 800 打/分");
  EXPECT_EQ(utf16ToUtf8(t.efficiency), "効率: 100.0% (最少 8 打 / 打鍵 8 打)");
  EXPECT_EQ(utf16ToUtf8(t.accuracy), "正確性: 100.0%");
  EXPECT_EQ(utf16ToUtf8(t.chart), "打/秒の推移 (最大 4.6、1本 0.8秒)");

  ScriptedRun one({u"しち"});
  one.type({{0, u"shichi"}});
  const MeasureTexts u = measureTexts(measureRun(one.log()));
  // A single line has no delay before a first key, so the text says so and shows no zero.
  EXPECT_EQ(utf16ToUtf8(u.firstKey), "初速: --- (1行だけの文章)");
  EXPECT_EQ(utf16ToUtf8(u.efficiency), "効率: 66.6% (最少 4 打 / 打鍵 6 打)");
}

TEST(RunMeasures, TheMeasuresCsv) {
  ScriptedRun s({u"かき", u"くけ"});
  s.type({{0, u"kaki"}, {2300, u"kuke"}});
  TypingRecord withLog{{2026, 12, 6, 26, 5, 40, 12, 123}, 184.6, 1.0, 8, 0, 2600, 0};
  // A record without a log leaves the columns empty that need single keys. Speed still comes from
  // its totals, 200 keys in 40 s, and the accuracy is the stored 0.95: worked out from 200 keys
  // and 10 misses it would be 95.2.
  TypingRecord without{{2026, 12, 6, 26, 6, 1, 2, 0}, 300, 0.95, 200, 10, 40000, 0};
  const std::string csv =
      measuresCsv({{1, withLog, measureRun(s.log())}, {2, without, std::nullopt}});
  EXPECT_EQ(csv, "No.,記録日時,打鍵数,ミス数,Time,打/秒,初速平均(秒),初速が最も遅い行,その初速(秒),"
                 "初速を除いた速度(打/分),最少打鍵数,効率(%),正確性(%)\r\n"
                 "1,2026/12/26 05:40:12,8,0,2.600,3.0,2.0,2,2.0,800,8,100.0,100.0\r\n"
                 "2,2026/12/26 06:01:02,200,10,40.000,5.0,,,,,,,95.0\r\n");
}

} // namespace
} // namespace mirabo
