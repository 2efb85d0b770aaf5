// A Record.bin of any bytes and every figure and text made from it: statistics, the history
// dialog's texts and graph, the CSV lines, the histogram screen, and a result appended to it.
#include <cstring>
#include <string>

#include "records/csv_format.h"
#include "records/history_format.h"
#include "records/record_store.h"
#include "records/speed_graph.h"
#include "records/stats.h"
#include "screen/screen_layout.h"
#include "tests/fuzz/fuzz_support.h"

namespace mirabo {
namespace {

// A figure's text: a few ASCII characters.
void checkText(const std::u16string& text) {
  FUZZ_CHECK(!text.empty() && text.size() < 64);
  for (char16_t unit : text) FUZZ_CHECK(unit > 0 && unit < 0x80);
}

// A caption with figures in it.
void checkCaption(const std::u16string& text) {
  FUZZ_CHECK(!text.empty() && text.size() < 100);
  FUZZ_CHECK(text.find(u'\0') == std::u16string::npos);
}

void checkRecordTexts(const TypingRecord& record, int number) {
  checkText(formatAccuracy(record.accuracy));
  checkText(formatRecordDate(record.timestamp));
  checkText(formatSpeed(record.speed));
  checkText(formatCount(record.keystrokes));
  checkText(formatCount(record.misses));
  checkText(formatDuration(record.elapsedMs, true));
  checkText(formatDuration(record.elapsedMs, false));
  if (const auto line = csvLine(number, record)) {
    FUZZ_CHECK(line->size() < CsvLineBufferSize);
    FUZZ_CHECK(line->size() >= 2 && line->compare(line->size() - 2, 2, "\r\n") == 0);
    FUZZ_CHECK(line->find('\0') == std::string::npos);
  }
}

void checkGraph(const RecordStore& store, const SkillStats& stats, const GraphRect& area) {
  const auto points = speedPoints(area, store, stats);
  FUZZ_CHECK(points.size() == static_cast<size_t>(stats.recordCount));
  const auto labels = scaleLabels(area, stats);
  FUZZ_CHECK(labels.size() <= 6);
  for (const ScaleLabel& label : labels) FUZZ_CHECK(label.value >= 0);
  const SpeedScale scale = speedScale(stats);
  FUZZ_CHECK(scale.unit > 0);
  levelBand(area);
  indexBand(area);
  noticeBand(area);
}

void checkScreen(const RecordStore& store, const SkillStats& stats, int32_t guideTotal) {
  uint32_t ms = 0;
  estimatedTimeMs(store, guideTotal, &ms);
  const int32_t width = binWidth(stats);
  const int32_t origin = binOrigin(stats);
  FUZZ_CHECK(width >= 5);
  // The bin the screen marks for a result is the bin the histogram counted it in.
  int32_t counted[HistogramBins] = {};
  for (int i = 0; i < stats.recordCount; ++i) {
    const int32_t bin = markedBin(store.slots[i].speed, origin, width);
    FUZZ_CHECK(bin >= -1 && bin < HistogramBins);
    if (bin >= 0) ++counted[bin];
    FUZZ_CHECK(formatSpeed(store.slots[i].speed) ==
               formatCount(truncatedSpeed(store.slots[i].speed)));
  }
  for (int b = 0; b < HistogramBins; ++b) FUZZ_CHECK(counted[b] == stats.histogram[b]);
  for (int32_t count : stats.histogram) {
    FUZZ_CHECK(count >= 0 && count <= stats.histogramPeak);
    const int32_t height = barHeight(count, stats.histogramPeak);
    FUZZ_CHECK(height >= 1 && height <= 55);
  }
}

void checkEverything(const RecordStore& store, const GraphRect& area, int32_t guideTotal) {
  SkillStats stats;
  computeStats(store, stats);
  FUZZ_CHECK(stats.recordCount >= 0 && stats.recordCount <= RecordSlots);
  FUZZ_CHECK(storedResultCount(store) == stats.recordCount);
  for (int i = 0; i < RecordSlots; ++i) checkRecordTexts(store.slots[i], i + 1);
  checkCaption(levelText(stats));
  checkCaption(indexText(stats));
  checkGraph(store, stats, area);
  checkScreen(store, stats, guideTotal);
}

} // namespace
} // namespace mirabo

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  using namespace mirabo;
  const size_t imageSize = size < sizeof(RecordStore) ? size : sizeof(RecordStore);
  RecordStore store;
  readRecordImage(store, data, imageSize);
  FUZZ_CHECK(store.startKeyCode != 0);
  FUZZ_CHECK(store.startKeyText[99] == u'\0');
  FUZZ_CHECK(!titleText(store.startKeyText).empty());

  // Bytes past the image choose the dialog's size and the result typed next.
  FuzzedDataProvider rest(data + imageSize, size - imageSize);
  const GraphRect area{
      rest.ConsumeIntegralInRange(-100, 2000), rest.ConsumeIntegralInRange(0, 2000),
      rest.ConsumeIntegralInRange(-100, 4000), rest.ConsumeIntegralInRange(0, 4000)};
  const int32_t guideTotal = rest.ConsumeIntegral<int32_t>();
  checkEverything(store, area, guideTotal);

  RunTotals totals{};
  totals.keystrokes = rest.ConsumeIntegralInRange(MinRecordKeystrokes, 100000);
  totals.misses = rest.ConsumeIntegralInRange(0, 100000);
  totals.elapsedMs = rest.ConsumeIntegralInRange<uint32_t>(1, 100000000);
  totals.speed = rest.ConsumeFloatingPointInRange(0.0, 10000.0);
  totals.accuracy = rest.ConsumeFloatingPointInRange(0.0, 1.0);
  SystemTime now{2026, 12, 2, 22, 9, 30, 0, 0};
  SkillStats stats;
  const int before = storedResultCount(store);
  FUZZ_CHECK(appendRecord(store, stats, true, totals, now));
  // The result fills the first empty slot (which may join it to results stored after the gap),
  // or, in a full store, the last one.
  const int slot = before < RecordSlots ? before : RecordSlots - 1;
  FUZZ_CHECK(storedResultCount(store) > slot);
  FUZZ_CHECK(store.slots[slot].keystrokes == totals.keystrokes);
  FUZZ_CHECK(std::memcmp(&store.slots[slot].timestamp, &now, sizeof now) == 0);
  checkEverything(store, area, guideTotal);
  return 0;
}
