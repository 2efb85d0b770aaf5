#include "records/stats.h"

#include <cmath>
#include <cstring>
#include <limits>

namespace mirabo {

// Saturated so that a foreign Record.bin with absurd speeds never reaches an undefined conversion.
int64_t truncatedOrZero(double value) {
  value = finiteOrZero(value);
  constexpr double limit = 9.0e18;
  if (value >= limit) {
    return static_cast<int64_t>(limit);
  }
  if (value <= -limit) {
    return -static_cast<int64_t>(limit);
  }
  return static_cast<int64_t>(value);
}

namespace {

constexpr int RecentCount = MinStatsRecords;

int32_t clampedToInt32(int64_t value) {
  if (value > std::numeric_limits<int32_t>::max()) {
    return std::numeric_limits<int32_t>::max();
  }
  if (value < std::numeric_limits<int32_t>::min()) {
    return std::numeric_limits<int32_t>::min();
  }
  return static_cast<int32_t>(value);
}

// Keystroke counts are summed with 32-bit wrap-around, as the figures were always computed;
// only a foreign file can make the sum wrap.
int32_t wrappingSum(int32_t a, int32_t b) {
  return static_cast<int32_t>(static_cast<uint32_t>(a) + static_cast<uint32_t>(b));
}

int countRecords(const RecordStore& store) {
  for (int i = 0; i < RecordSlots; ++i) {
    if (store.slots[i].timestamp.wYear == 0) {
      return i;
    }
  }
  return RecordSlots;
}

void computeOverall(const RecordStore& store, int n, SkillStats& stats) {
  double sum = 0.0;
  for (int i = 0; i < n; ++i) {
    sum += recordSpeed(store.slots[i]);
  }
  stats.meanSpeed = sum / n;
  double squares = 0.0;
  for (int i = 0; i < n; ++i) {
    double d = recordSpeed(store.slots[i]) - stats.meanSpeed;
    squares += d * d;
  }
  stats.speedDeviation = std::sqrt(squares / n);
}

// The mean of the two largest indexes. Six tests in a fixed order, each overriding the ones
// before it; any NaN index fails them all and leaves 0.
double levelFactor(double p, double c, double s) {
  double k = 0.0;
  if (c >= p && s >= c) k = (s + c) * 0.5;
  if (s >= p && c >= s) k = (s + c) * 0.5;
  if (p >= c && s >= p) k = (s + p) * 0.5;
  if (s >= c && p >= s) k = (s + p) * 0.5;
  if (p >= s && c >= p) k = (c + p) * 0.5;
  if (c >= s && p >= c) k = (c + p) * 0.5;
  return k;
}

// Results all of one length (a user who practises one document) or all of one speed leave
// nothing to correlate: a deviation of 0 means no correlation, not 0 ÷ 0.
double correlationOf(double covariance, double keystrokeDeviation, double speedDeviation) {
  if (keystrokeDeviation == 0 || speedDeviation == 0) return 0;
  return covariance / 20 / (keystrokeDeviation * speedDeviation);
}

void computeRecent(const RecordStore& store, int n, SkillStats& stats) {
  const TypingRecord* r = &store.slots[n - RecentCount];
  int32_t keystrokeSum = 0;
  for (int i = 0; i < RecentCount; ++i) {
    keystrokeSum = wrappingSum(keystrokeSum, r[i].keystrokes);
  }
  stats.recentMeanKeystrokes = keystrokeSum / 20.0;
  double squares = 0.0;
  for (int i = 0; i < RecentCount; ++i) {
    double d = r[i].keystrokes - stats.recentMeanKeystrokes;
    squares += d * d;
  }
  stats.recentKeystrokeDeviation = std::sqrt(squares / 20);

  double speedSum = 0.0;
  for (int i = 0; i < RecentCount; ++i) {
    speedSum += recordSpeed(r[i]);
  }
  stats.recentMeanSpeed = speedSum / 20;
  squares = 0.0;
  for (int i = 0; i < RecentCount; ++i) {
    double d = recordSpeed(r[i]) - stats.recentMeanSpeed;
    squares += d * d;
  }
  stats.recentSpeedDeviation = std::sqrt(squares / 20);

  double weightedAccuracy = 0.0;
  double weightedSpeed = 0.0;
  double covariance = 0.0;
  for (int i = 0; i < RecentCount; ++i) {
    weightedAccuracy += r[i].keystrokes * recordAccuracy(r[i]);
  }
  for (int i = 0; i < RecentCount; ++i) {
    weightedSpeed += r[i].keystrokes * recordSpeed(r[i]);
  }
  for (int i = 0; i < RecentCount; ++i) {
    covariance +=
        (r[i].keystrokes - stats.recentMeanKeystrokes) * (recordSpeed(r[i]) - stats.meanSpeed);
  }
  // The integer sum is at least 2000 for results this program stored; a foreign file may make
  // it 0, which gives an infinite or NaN figure and, through the guards below, level 0.
  stats.recentAccuracy = weightedAccuracy / static_cast<double>(keystrokeSum);
  stats.recentSpeed = weightedSpeed / static_cast<double>(keystrokeSum);
  stats.correlation =
      correlationOf(covariance, stats.recentKeystrokeDeviation, stats.speedDeviation);

  stats.precision = std::exp(4 * (stats.recentAccuracy - 1));
  double h = stats.correlation * 0.5;
  if (h > 0) {
    h = 0;
  }
  stats.concentration = h + 1;
  stats.stability = 1 - (stats.recentSpeedDeviation * 2) / stats.recentMeanSpeed;

  double k = levelFactor(stats.precision, stats.concentration, stats.stability);
  stats.level = clampedToInt32(truncatedOrZero(std::floor(stats.recentSpeed * k * 0.1)));
}

void computeHistogram(const RecordStore& store, int n, SkillStats& stats) {
  const int64_t width = binWidth(stats);
  const int64_t origin = binOrigin(stats);
  for (int i = 0; i < n; ++i) {
    double speed = recordSpeed(store.slots[i]);
    // Truncating division: a speed less than one width below the origin still lands in bin 0.
    int64_t bin = (truncatedOrZero(speed) - origin) / width;
    if (bin >= 0 && bin <= 11) {
      ++stats.histogram[bin];
    }
  }
  for (int32_t count : stats.histogram) {
    if (count > stats.histogramPeak) {
      stats.histogramPeak = count;
    }
  }
}

} // namespace

void computeStats(const RecordStore& store, SkillStats& stats) {
  std::memset(&stats, 0, sizeof(stats));
  int n = countRecords(store);
  stats.recordCount = n;
  if (n == 0) {
    return;
  }
  computeOverall(store, n, stats);
  if (n >= RecentCount) {
    computeRecent(store, n, stats);
  }
  computeHistogram(store, n, stats);
}

// 5 − (10 × t) ÷ 2 with t the deviation ÷ −10 truncated: 5 × (1 + ⌊deviation ÷ 10⌋) for every
// deviation that occurs, and at least 5 for any other (a NaN deviation gives 5).
int32_t binWidth(const SkillStats& stats) {
  int64_t t = clampedToInt32(truncatedOrZero(stats.speedDeviation / -10.0));
  return clampedToInt32(5 - (10 * t) / 2);
}

// −6 × width − 10 × m with m the mean ÷ −10 truncated: the mean, cut to whole tens, is the lower
// edge of bin 6.
int32_t binOrigin(const SkillStats& stats) {
  int64_t m = clampedToInt32(truncatedOrZero(stats.meanSpeed / -10.0));
  return clampedToInt32(-6 * static_cast<int64_t>(binWidth(stats)) - 10 * m);
}

int32_t indexPercent(double index) {
  return clampedToInt32(truncatedOrZero(index * 100));
}

} // namespace mirabo
