/*
 * Checks the figures computed from a store of typing results: the overall mean, deviation and
 * histogram, the indexes and level taken from the newest twenty, and the rounding helpers behind
 * the display. Tests build lists of results and pass them through statsOf, which puts them in a
 * store and runs computeStats. Expected values are worked out by hand from small regular patterns,
 * and the last tests feed in infinities, non-numbers and extreme counts.
 */
#include "records/stats.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <limits>
#include <vector>

#include "tests/records/record_test_support.h"

namespace mirabo {
namespace {

using recordtest::recordOf;
using recordtest::storeOf;

constexpr double NaN = std::numeric_limits<double>::quiet_NaN();
constexpr double Inf = std::numeric_limits<double>::infinity();

SkillStats statsOf(const std::vector<TypingRecord>& records) {
  SkillStats stats;
  // The struct starts full of junk, so a field that computeStats forgets to write shows up as a
  // wrong figure.
  std::memset(&stats, 0x7F, sizeof(stats));
  computeStats(storeOf(records), stats);
  return stats;
}

// 20 results typed at 270 and 330 with keystroke counts balanced between the two speeds:
// weighted speed 300, correlation 0 (concentration 1), stability 1 − 60 ÷ 300 = 0.8, precision
// e^(−0.4) ≈ 0.67; the level factor is (1 + 0.8) ÷ 2 = 0.9 and the level ⌊300 × 0.9 × 0.1⌋ = 27.
std::vector<TypingRecord> levelTwentySeven() {
  std::vector<TypingRecord> r;
  for (int i = 0; i < 20; ++i) {
    // The two conditions run through all four pairs of speed and keystroke count, five times each.
    // Each speed thus carries 5 × 100 + 5 × 200 = 1500 keystrokes, which is what makes the
    // weighted speed 300 and the correlation 0.
    r.push_back(recordOf(i % 2 ? 330 : 270, i % 4 < 2 ? 100 : 200, 0.9));
  }
  return r;
}

TEST(ComputeStats, NoResultsGiveAllZero) {
  SkillStats stats = statsOf({});
  SkillStats zero{};
  // The comparison is by bytes, so padding must be zeroed as well and a negative zero would fail.
  EXPECT_EQ(std::memcmp(&stats, &zero, sizeof(stats)), 0);
}

// Concentration 1 and stability 0.8 enter the level; precision, the smallest at about 0.67, is
// left out.
TEST(ComputeStats, LevelFromTheTwoLargestIndexes) {
  SkillStats stats = statsOf(levelTwentySeven());
  EXPECT_EQ(stats.recordCount, 20);
  EXPECT_DOUBLE_EQ(stats.recentSpeed, 300);
  EXPECT_DOUBLE_EQ(stats.concentration, 1);
  EXPECT_DOUBLE_EQ(stats.stability, 0.8);
  EXPECT_NEAR(stats.precision, std::exp(-0.4), 1e-12);
  EXPECT_EQ(stats.level, 27);
  EXPECT_EQ(indexPercent(stats.precision), 67);
  EXPECT_EQ(indexPercent(stats.stability), 80);
}

TEST(ComputeStats, OnlyTheTwentyNewestFormTheRecentFigures) {
  // The 80 older results have extreme values on purpose: if they counted, the mean keystrokes
  // would be 4030 instead of 150.
  std::vector<TypingRecord> records(80, recordOf(300, 5000, 0.0));
  for (const TypingRecord& r : levelTwentySeven()) {
    records.push_back(r);
  }
  SkillStats stats = statsOf(records);
  EXPECT_EQ(stats.recordCount, 100);
  EXPECT_DOUBLE_EQ(stats.recentMeanKeystrokes, 150);
  EXPECT_EQ(stats.level, 27);
}

TEST(ComputeStats, BelowTwentyResultsOnlyTheOverallFigures) {
  std::vector<TypingRecord> records = levelTwentySeven();
  records.pop_back();
  SkillStats stats = statsOf(records);
  EXPECT_EQ(stats.recordCount, 19);
  EXPECT_GT(stats.meanSpeed, 0);
  EXPECT_GT(stats.speedDeviation, 0);
  // The result removed was typed at 330, so ten at 270 and nine at 330 remain, and the peak is 10.
  EXPECT_EQ(stats.histogramPeak, 10);
  for (double figure : {stats.recentAccuracy, stats.recentSpeed, stats.recentMeanKeystrokes,
                        stats.correlation, stats.precision, stats.concentration, stats.stability}) {
    EXPECT_EQ(figure, 0);
  }
  EXPECT_EQ(stats.level, 0);
}

// A deviation of 0 leaves nothing to correlate: correlation 0, concentration 1, and the level
// from the other two indexes, never 0 from a 0 ÷ 0.
struct NoSpreadCase {
  const char* what;
  // Result i is typed at base + step × i, so a step of 0 makes that quantity the same in all
  // twenty results.
  int speedBase, speedStep, keystrokeBase, keystrokeStep;
  double accuracy;
  int32_t level;
};

TEST(ComputeStats, NoSpreadMeansNoCorrelation) {
  const NoSpreadCase cases[] = {
      // 250…269 at 400 keystrokes: stability 1 − 2 × 5.77 ÷ 259.5 ≈ 0.956 with concentration 1
      // gives ⌊259.5 × 0.978 × 0.1⌋.
      {"equal keystroke counts", 250, 1, 400, 0, 0.98, 25},
      {"equal speeds", 300, 0, 100, 10, 0.9, 30},
      {"one document typed the same every time", 300, 0, 400, 0, 1.0, 30},
  };
  for (const NoSpreadCase& c : cases) {
    std::vector<TypingRecord> records;
    for (int i = 0; i < 20; ++i) {
      records.push_back(recordOf(c.speedBase + c.speedStep * i,
                                 c.keystrokeBase + c.keystrokeStep * i, c.accuracy));
    }
    SkillStats stats = statsOf(records);
    EXPECT_EQ(stats.correlation, 0) << c.what;
    EXPECT_EQ(stats.concentration, 1) << c.what;
    EXPECT_EQ(indexPercent(stats.concentration), 100) << c.what;
    EXPECT_EQ(stats.level, c.level) << c.what;
  }
}

// Stability has no lower limit at 0. The speeds lie 400 either side of 500, giving 1 − 2 × 400 ÷
// 500 = −0.6. The divisor is the plain mean: the uneven keystroke counts would put the weighted
// one near 501.8.
TEST(ComputeStats, WideSpreadGivesNegativeStability) {
  std::vector<TypingRecord> records;
  for (int i = 0; i < 20; ++i) {
    records.push_back(recordOf(i % 2 ? 900 : 100, 100 + i, 1.0));
  }
  SkillStats stats = statsOf(records);
  EXPECT_DOUBLE_EQ(stats.stability, 1 - 800.0 / 500);
  EXPECT_EQ(indexPercent(stats.stability), -60);
}

TEST(ComputeStats, HistogramCountsTruncatedBins) {
  // Mean 200, deviation about 8: width 5, origin 170, bins 170–174 … 225–229.
  std::vector<TypingRecord> records(94, recordOf(200, 100));
  // These six average 200, so they leave the mean alone. Bins are truncated toward zero: (166 −
  // 170) ÷ 5 = −0.8 falls in bin 0 beside 171, while 165 gives exactly −1 and is left out. At the
  // top, 229 gives 11, the last bin, and 234 gives 12.
  for (double speed : {166.0, 171.0, 229.0, 165.0, 234.0, 235.0}) {
    records.push_back(recordOf(speed, 100));
  }
  SkillStats stats = statsOf(records);
  ASSERT_EQ(binWidth(stats), 5);
  ASSERT_EQ(binOrigin(stats), 170);
  EXPECT_EQ(stats.histogram[0], 2) << "166 is less than one width below the origin";
  EXPECT_EQ(stats.histogram[6], 94);
  EXPECT_EQ(stats.histogram[11], 1);
  EXPECT_EQ(stats.histogramPeak, 94);
  int counted = 0;
  for (int32_t n : stats.histogram) {
    counted += n;
  }
  EXPECT_EQ(counted, 97) << "165, 234 and 235 lie outside";
}

// The width is 5 for each started ten of deviation, and the origin lies six widths below the mean
// cut to tens: 23.7 gives width 15, and 187.3 gives 180 − 90 = 90. An infinite or non-number
// deviation counts as the smallest width.
TEST(BinScale, FromTruncatedMeanAndDeviation) {
  struct Case {
    double mean;
    double deviation;
    int32_t width;
    int32_t origin;
  } cases[] = {
      {100, 9.99, 5, 70},
      {100, 10.0, 10, 40},
      {100, 25, 15, 10},
      {187.3, 23.7, 15, 90},
      {0, 0, 5, -30},
      {NaN, NaN, 5, -30},
      {1e300, Inf, 5, std::numeric_limits<int32_t>::max()},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << c.mean << " / " << c.deviation);
    SkillStats stats{};
    stats.meanSpeed = c.mean;
    stats.speedDeviation = c.deviation;
    EXPECT_EQ(binWidth(stats), c.width);
    EXPECT_EQ(binOrigin(stats), c.origin);
  }
}

// Rounding down would turn −0.259 into −26 instead of −25. Infinities show as 0, but a finite
// value too large for the type stops at its maximum.
TEST(IndexPercent, TruncatesTowardZeroAndGivesZeroForNonNumbers) {
  struct Case {
    double index;
    int32_t shown;
  } cases[] = {
      {0.734, 73},
      {-0.259, -25},
      {1.0, 100},
      {NaN, 0},
      {Inf, 0},
      {-Inf, 0},
      {1e300, std::numeric_limits<int32_t>::max()},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.index);
    EXPECT_EQ(indexPercent(c.index), c.shown);
  }
}

// No exact figures are expected here, just bounds that hold whatever the input: all 25 results
// counted, a width of at least 5 and a peak no higher than the count.
TEST(ComputeStats, ForeignValuesGiveDefinedFigures) {
  struct Case {
    const char* name;
    double speed;
    int32_t keystrokes;
    double accuracy;
  } cases[] = {
      {"NaN speed", NaN, 300, 1},
      {"infinite speed", Inf, 300, 1},
      {"huge speed", 1e300, 300, 1},
      {"negative keystrokes", 300, -100, 1},
      {"keystroke sum wraps", 300, std::numeric_limits<int32_t>::max(), 1},
      {"zero keystrokes", 300, 0, NaN},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    std::vector<TypingRecord> records(25, recordOf(c.speed, c.keystrokes, c.accuracy));
    records[3].speed = 120; // keep some spread
    SkillStats stats = statsOf(records);
    EXPECT_EQ(stats.recordCount, 25);
    EXPECT_GE(binWidth(stats), 5);
    EXPECT_LE(stats.histogramPeak, 25);
    (void)indexPercent(stats.precision);
    (void)indexPercent(stats.concentration);
    (void)indexPercent(stats.stability);
  }
}

} // namespace
} // namespace mirabo
