/*
 * Checks the geometry of the speed graph as plain numbers, with no window or drawing. Stores and
 * statistics are built by hand and separately, so a test picks the scale through mean and
 * deviation and the plotted speeds through the store. The point and label tests share the
 * rectangle Area, in which one scale unit is one row of 20 pixels.
 */
#include "records/speed_graph.h"

#include <cmath>

#include <gtest/gtest.h>

namespace mirabo {
namespace {

// 120 pixels high: rows of exactly 20, the middle line at top + 60.
constexpr GraphRect Area{10, 20, 210, 140};

RecordStore storeWithSpeeds(std::initializer_list<double> speeds) {
  RecordStore store{};
  int i = 0;
  for (double speed : speeds) {
    store.slots[i].timestamp.wYear = 2024;
    store.slots[i].speed = speed;
    store.slots[i].keystrokes = 100;
    ++i;
  }
  return store;
}

// Nothing is computed from a store here, so the caller must pass a count that matches the results
// it stored.
SkillStats statsFor(int count, double mean, double deviation) {
  SkillStats stats{};
  stats.recordCount = count;
  stats.meanSpeed = mean;
  stats.speedDeviation = deviation;
  return stats;
}

// Left comes from the speed field and right from the keystrokes field; the bottom stays 20 above
// the keystrokes field, 230 − 20 = 210.
TEST(SpeedGraph, AreaLiesBetweenCaptionAndFields) {
  GraphRect speedField{11, 280, 71, 300}; // 20 high
  GraphRect keystrokesField{196, 230, 256, 250};
  GraphRect area = graphArea(speedField, keystrokesField);
  EXPECT_EQ(area.left, 11);
  EXPECT_EQ(area.top, 20);
  EXPECT_EQ(area.right, 256);
  EXPECT_EQ(area.bottom, 210);
}

TEST(SpeedGraph, GridRowsAreTruncatedFromOneDoubleHeight) {
  GraphRect area{0, 13, 100, 130}; // 117 high: e = 19.5
  // Each line is truncated from its own product, so rows alternate between 19 and 20 pixels: row 1
  // is 13 + 19.5 = 32.5, drawn at 32, and row 2 is exactly 52. Adding a rounded height row by row
  // would drift.
  int expected[] = {13, 32, 52, 71, 91, 110};
  for (int row = 0; row < 6; ++row) EXPECT_EQ(gridLineY(area, row), expected[row]) << row;
  GraphRect level = levelBand(area);
  GraphRect index = indexBand(area);
  EXPECT_EQ(level.top, 13);
  EXPECT_EQ(level.bottom, 32);
  EXPECT_EQ(index.top, 13 + 97);
  EXPECT_EQ(index.bottom, 32 + 97);
}

TEST(SpeedGraph, ScaleFollowsMeanAndDeviation) {
  struct Case {
    double mean, deviation;
    int64_t centre, unit;
  } cases[] = {{25, 5, 20, 10}, {187.3, 23.7, 180, 30}, {300, 9.99, 300, 10}, {300, 10, 300, 20}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.mean);
    SpeedScale scale = speedScale(statsFor(20, c.mean, c.deviation));
    EXPECT_EQ(scale.centre, c.centre);
    EXPECT_EQ(scale.unit, c.unit);
  }
}

TEST(SpeedGraph, PointsSpreadAcrossWidthAroundTheCentre) {
  // c 200, u 10: 200 on the middle line, 210 one row up, 240 beyond the top edge.
  RecordStore store = storeWithSpeeds({200, 210, 240, 170});
  std::vector<GraphPoint> points = speedPoints(Area, store, statsFor(4, 205, 5));
  ASSERT_EQ(points.size(), 4u);
  int xs[] = {36, 86, 136, 186}; // (i + 0.5) * 200 / 4 + 1 + 10
  int ys[] = {80, 60, 0, 140};
  for (int i = 0; i < 4; ++i) {
    EXPECT_EQ(points[i].x, xs[i]) << i;
    EXPECT_EQ(points[i].y, ys[i]) << i;
  }
  EXPECT_EQ(points[0].y, gridLineY(Area, 3));
}

TEST(SpeedGraph, PointsUseTheExactSpeed) {
  RecordStore store = storeWithSpeeds({287.9});
  // c 280, u 10, e 20: 80 - 7.9 * 2 = 64.2
  EXPECT_EQ(speedPoints(Area, store, statsFor(1, 287.9, 0))[0].y, 64);
}

TEST(SpeedGraph, AbsurdSpeedsArePinnedFarOutside) {
  RecordStore store = storeWithSpeeds({1e300, std::nan(""), -1e300});
  // Mean and deviation are not numbers either, so the scale itself must still come out usable.
  SkillStats stats = statsFor(3, std::nan(""), std::nan(""));
  std::vector<GraphPoint> points = speedPoints(Area, store, stats);
  ASSERT_EQ(points.size(), 3u);
  EXPECT_LT(points[0].y, -1000000);
  // Not a number: drawn where a stored 0 is.
  EXPECT_EQ(points[1].y, speedPoints(Area, storeWithSpeeds({1e300, 0.0, -1e300}), stats)[1].y);
  EXPECT_GT(points[2].y, 1000000);
}

TEST(SpeedGraph, LabelsBelowZeroAreLeftOut) {
  // Labels run from three units below the centre to two above: 20 − 30 = −10 is dropped, which
  // leaves 0 to 40.
  std::vector<ScaleLabel> labels = scaleLabels(Area, statsFor(20, 25, 5));
  int64_t values[] = {0, 10, 20, 30, 40};
  int bottoms[] = {120, 100, 80, 60, 40};
  ASSERT_EQ(labels.size(), 5u);
  for (int i = 0; i < 5; ++i) {
    EXPECT_EQ(labels[i].value, values[i]);
    EXPECT_EQ(labels[i].box.bottom, bottoms[i]);
    EXPECT_EQ(labels[i].box.top, bottoms[i] - 100);
    EXPECT_EQ(labels[i].box.left, 13);
    EXPECT_EQ(labels[i].box.right, 110);
  }
  EXPECT_EQ(scaleLabels(Area, statsFor(20, 300, 5)).front().value, 270);
}

TEST(SpeedGraph, NoticeBandIsCentred) {
  GraphRect band = noticeBand(GraphRect{7, 13, 171, 130});
  EXPECT_EQ(band.left, 10);
  EXPECT_EQ(band.right, 168);
  EXPECT_EQ(band.top, 66);
  EXPECT_EQ(band.bottom, 76);
}

} // namespace
} // namespace mirabo
