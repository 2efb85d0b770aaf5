#pragma once
// The measures serious typists take of a run, from its keystroke log: keys per second, the
// delay before each line's first key (初速) and the speed without those delays, the keys typed
// against the fewest the guide's text needs (効率), the accuracy, and keys per second along the
// run. Computed by typing the log again, so that every line's start and first key are the ones
// the engine saw.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "records/record_store.h"
#include "replay/run_log.h"

namespace mirabo {

struct RunMeasures {
  int32_t keystrokes = 0;
  int32_t misses = 0;
  uint32_t elapsedMs = 0;
  double keysPerSecond = 0.0;
  // The first-key delays of the lines after the first (the first key of a run starts its clock,
  // so the first line has none); none with a single line.
  int32_t delayedLines = 0;
  double firstKeyMeanMs = 0.0;
  int32_t worstLine = 0; // from 1, as the user counts lines
  uint32_t worstDelayMs = 0;
  uint32_t delaySumMs = 0;
  // Keys per minute over the time from each line's first key to its end.
  double speedWithoutDelays = 0.0;
  int32_t fewestKeys = 0;
  double efficiency = 0.0; // fewestKeys / keystrokes; 0 without keystrokes
  double accuracy = 0.0;
  // Accepted keys per second in equal parts of the run, from its first key to its last.
  std::vector<double> chart;
  uint32_t chartPartMs = 0;
};

// At most this many parts in the chart; a part is at least a second.
inline constexpr int ChartParts = 40;

RunMeasures measureRun(const RunLog& log);

// The texts of the 詳細 view, one a line.
struct MeasureTexts {
  std::u16string keysPerSecond;
  std::u16string firstKey;
  std::u16string withoutDelays;
  std::u16string efficiency;
  std::u16string accuracy;
  std::u16string chart; // the chart's caption: its highest part and the length of a part
};
MeasureTexts measureTexts(const RunMeasures& m);

// The second CSV: one line per stored result, oldest first, with the measures of those that
// have a log (the others give only what Record.bin holds). UTF-8 with a header line, CR LF.
struct MeasuresRow {
  int32_t number;
  TypingRecord record;
  std::optional<RunMeasures> measures;
};
std::string measuresCsv(const std::vector<MeasuresRow>& rows);

} // namespace mirabo
