/*
 * Turns the stored results and their statistics into pixel positions for a speed graph, drawing
 * nothing itself. graphArea fixes the rectangle the other functions take, and gridRowHeight splits
 * it into six equal rows. speedScale picks the speed at the middle line and the speed one row is
 * worth; speedPoints and scaleLabels both use it, so the line and its labels agree.
 */
#include "records/speed_graph.h"

#include <algorithm>
#include <cmath>

#include "records/history_format.h"

namespace mirabo {
namespace {

// GDI draws reliably only within 2^27 device units; a point from an absurd speed in a foreign
// file is pinned far outside the dialog instead of overflowing.
constexpr double CoordinateLimit = 134217727.0;

int pixel(double value) {
  // NaN passes through std::clamp unchanged, and converting it to int is undefined, so it is
  // caught first.
  if (std::isnan(value)) return 0;
  return static_cast<int>(std::clamp(value, -CoordinateLimit, CoordinateLimit));
}

int storedCount(const SkillStats& stats) {
  // The count indexes store.slots in speedPoints, so it must not exceed RecordSlots.
  return std::clamp(stats.recordCount, 0, RecordSlots);
}

} // namespace

GraphRect graphArea(const GraphRect& speedField, const GraphRect& keystrokesField) {
  int speedHeight = speedField.bottom - speedField.top;
  return {speedField.left, speedHeight, keystrokesField.right, keystrokesField.top - speedHeight};
}

double gridRowHeight(const GraphRect& area) {
  return (area.bottom - area.top) / 6.0;
}

int gridLineY(const GraphRect& area, int row) {
  return area.top + static_cast<int>(row * gridRowHeight(area));
}

SpeedScale speedScale(const SkillStats& stats) {
  int64_t centre = 10 * static_cast<int64_t>(truncatedInt(stats.meanSpeed / 10));
  // Dividing by -10 makes t zero or negative: a deviation of 34 gives t = -3 and a unit of 40, a
  // deviation of 0 a unit of 10, so the unit speedPoints divides by is not zero.
  int64_t t = truncatedInt(stats.speedDeviation / -10);
  return {centre, 10 * (1 - t)};
}

std::vector<GraphPoint> speedPoints(const GraphRect& area, const RecordStore& store,
                                    const SkillStats& stats) {
  int count = storedCount(stats);
  double width = area.right - area.left;
  double height = area.bottom - area.top;
  double row = gridRowHeight(area);
  SpeedScale scale = speedScale(stats);
  std::vector<GraphPoint> points;
  points.reserve(count);
  for (int i = 0; i < count; ++i) {
    double x = (i + 0.5) * width / count + 1 + area.left;
    double speed = recordSpeed(store.slots[i]);
    // With top 20, height 240, centre 230 and unit 40, a speed of 230 lands at y = 140 and 250
    // half a row higher, at 120.
    double y = (height * 0.5 - (speed - static_cast<double>(scale.centre)) /
                                   static_cast<double>(scale.unit) * row) +
               area.top;
    points.push_back({pixel(x), pixel(y)});
  }
  return points;
}

std::vector<ScaleLabel> scaleLabels(const GraphRect& area, const SkillStats& stats) {
  SpeedScale scale = speedScale(stats);
  double row = gridRowHeight(area);
  std::vector<ScaleLabel> labels;
  int64_t value = scale.centre - 3 * scale.unit;
  for (int i = 0; i < 6; ++i, value += scale.unit) {
    // A skipped label still uses up its line: centre 50 and unit 40 start at -70 and -30, and 10
    // is then placed on the third line from the bottom.
    if (value < 0) continue;
    int y = area.bottom - static_cast<int>(i * row);
    labels.push_back({value, {area.left + 3, y - 100, area.left + 100, y}});
  }
  return labels;
}

GraphRect levelBand(const GraphRect& area) {
  return {area.left, area.top, area.right, area.top + static_cast<int>(gridRowHeight(area))};
}

GraphRect indexBand(const GraphRect& area) {
  GraphRect band = levelBand(area);
  int shift = static_cast<int>(gridRowHeight(area) * 5);
  band.top += shift;
  band.bottom += shift;
  return band;
}

GraphRect noticeBand(const GraphRect& area) {
  int middle = (area.top + area.bottom) / 2;
  return {area.left + 3, middle - 5, area.right - 3, middle + 5};
}

} // namespace mirabo
