#pragma once
// Geometry of the history dialog's speed graph: its area, grid rows, text bands, the points of
// the speed line and the scale labels, all in the dialog's client pixels.
#include <cstdint>
#include <vector>

#include "records/record_store.h"
#include "records/stats.h"

namespace mirabo {

struct GraphRect {
  int left;
  int top;
  int right;
  int bottom;
};

struct GraphPoint {
  int x;
  int y;
};

struct ScaleLabel {
  int64_t value;
  GraphRect box; // drawn left-aligned at the box's bottom
};

// The area between the graph caption and the record fields, derived from the speed field's and
// the keystrokes field's rectangles in client coordinates.
GraphRect graphArea(const GraphRect& speedField, const GraphRect& keystrokesField);

// Six rows: the middle line stands for the centre speed, each row for one unit.
double gridRowHeight(const GraphRect& area);
int gridLineY(const GraphRect& area, int row); // row 0 is the top edge

// Centre c (the mean cut to whole tens) and unit u (twice the histogram's bin width), in
// keystrokes per minute.
struct SpeedScale {
  int64_t centre;
  int64_t unit;
};
SpeedScale speedScale(const SkillStats& stats);

// One point per stored result, oldest on the left; not confined to the area.
std::vector<GraphPoint> speedPoints(const GraphRect& area, const RecordStore& store,
                                    const SkillStats& stats);
// Labels of the six lines from the bottom up; those below zero are left out.
std::vector<ScaleLabel> scaleLabels(const GraphRect& area, const SkillStats& stats);

GraphRect levelBand(const GraphRect& area); // the top row
GraphRect indexBand(const GraphRect& area); // the bottom row
// The band the notice is centred in; its wrapped lines run on below it.
GraphRect noticeBand(const GraphRect& area);

} // namespace mirabo
