#pragma once
// Figures derived from the stored results: mean and spread of speed, the skill level with its
// three sub-indexes over the 20 newest results, and a 12-bin speed histogram.
#include <cstdint>

#include "records/record_store.h"

namespace mirabo {

inline constexpr int MinStatsRecords = 20;

struct SkillStats {
  int32_t recordCount;
  double meanSpeed;
  double speedDeviation;
  double recentAccuracy;
  double recentSpeed;
  double recentMeanKeystrokes;
  double recentKeystrokeDeviation;
  double recentMeanSpeed;
  double recentSpeedDeviation;
  double correlation;
  double precision;
  double concentration;
  double stability;
  int32_t level;
  int32_t histogram[12];
  int32_t histogramPeak;
};

// Recomputes every field from the stored results. A figure that is not a finite number (the
// concentration when the 20 newest results share one keystroke count) stays as it is in the
// doubles, but the level made from it is 0: no NaN is ever converted to an integer.
void computeStats(const RecordStore& store, SkillStats& stats);

// Derived histogram figures, from truncations toward zero.
int32_t binWidth(const SkillStats& stats);
int32_t binOrigin(const SkillStats& stats);
// A speed as the histogram counts it: truncated toward zero to 64 bits, saturated at ±9e18, and 0
// when it is not a finite number. The screen marks a result's bin with the same value.
int64_t truncatedOrZero(double value);

// An index × 100 as the dialogs print it, truncated toward zero; defined for every double
// (a value that is not a finite number gives 0).
int32_t indexPercent(double index);

} // namespace mirabo
