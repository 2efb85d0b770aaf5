/*
 * Pure arithmetic and text building: nothing here keeps state or touches a window. The functions
 * take counts, speeds and stored records and settle the awkward input themselves (zero totals,
 * values that are not numbers, speeds out of range), so the painting can use the answers
 * unchecked. The bin functions belong together: origin and width must be the same pair for
 * markedBin, binLabel and binLabelShown, or the marked bar and the labels disagree.
 */
#include "screen/screen_layout.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <limits>

#include "records/stats.h"

namespace mirabo {
namespace {

// The figures are ASCII, so a narrow bounded format widens unit by unit.
std::u16string widen(const char* text) {
  std::u16string out;
  for (; *text; ++text) out.push_back(static_cast<char16_t>(static_cast<unsigned char>(*text)));
  return out;
}

template <typename... Args> std::u16string formatted(const char* format, Args... args) {
  // snprintf cuts off whatever exceeds the buffer. The longest text made here, the progress line
  // with two 11-character numbers, takes 35 characters.
  char buffer[64];
  std::snprintf(buffer, sizeof(buffer), format, args...);
  return widen(buffer);
}

} // namespace

FontSize sentenceFontSize(size_t displayLength) {
  int32_t f = 16;
  if (displayLength > static_cast<size_t>(GuideRowLetters))
    f = static_cast<int32_t>(16.0 / static_cast<double>(displayLength) * 74.0);
  // Halving first keeps the height exactly twice the width: 100 characters give f = 11, hence 10 ×
  // 5.
  return {2 * (f / 2), f / 2};
}

GuideRows guideRows(size_t guideLength, size_t typedLength) {
  const size_t n = guideLength;
  // Held to the guide's length, so that none of the unsigned subtractions below can wrap.
  const size_t t = std::min(typedLength, n);
  // A full row scrolls out at once: with 74 of 100 letters typed the first row shown starts at 74.
  // With 80 typed it holds 26 letters, 6 of them grey, and no second row follows.
  const size_t row = t / GuideRowLetters;
  GuideRows rows;
  rows.firstStart = row * GuideRowLetters;
  rows.firstCount = std::min<size_t>(GuideRowLetters, n - rows.firstStart);
  rows.greyCount = t - rows.firstStart;
  // True only when the guide reaches at least the next row's start, which keeps n - secondStart
  // from going below zero.
  rows.hasSecond = n / GuideRowLetters > row;
  if (rows.hasSecond) {
    rows.secondStart = (row + 1) * GuideRowLetters;
    rows.secondCount = std::min<size_t>(GuideRowLetters, n - rows.secondStart);
  }
  return rows;
}

int32_t progressWidth(int32_t acceptedKeys, int32_t guideTotal) {
  if (guideTotal <= 0 || acceptedKeys <= 0) return 0;
  // Widened before the multiplication, which could overflow 32 bits. 50 of 200 keys give 75
  // pixels.
  const int64_t w = static_cast<int64_t>(acceptedKeys) * 300 / guideTotal;
  return static_cast<int32_t>(std::min<int64_t>(w, 300));
}

int32_t storedResultCount(const RecordStore& store) {
  int32_t n = 0;
  while (n < RecordSlots && store.slots[n].timestamp.wYear != 0) ++n;
  return n;
}

bool estimatedTimeMs(const RecordStore& store, int32_t guideTotal, uint32_t* out) {
  const int32_t n = storedResultCount(store);
  // On false, *out is left untouched.
  if (n < MinStatsRecords || !out) return false;
  double sum = 0.0;
  for (int32_t i = 0; i < n; ++i) sum += recordSpeed(store.slots[i]);
  // Letters over letters per minute, in milliseconds: 120 letters at a mean of 240 take 30000. A
  // mean of 0 gives infinity, or NaN when there are no letters either; both are caught below,
  // before the cast.
  const double ms = guideTotal / (sum / n) * 60000.0;
  // A foreign history may hold speeds of 0 or nonsense; the box then shows a saturated time.
  if (std::isnan(ms) || ms <= 0.0)
    *out = 0;
  else if (ms >= 4294967295.0)
    *out = std::numeric_limits<uint32_t>::max();
  else
    *out = static_cast<uint32_t>(ms);
  return true;
}

int32_t truncatedSpeed(double speed) {
  speed = finiteOrZero(speed);
  // The limits are tested before the cast, since converting a double that does not fit an int32_t
  // is undefined.
  if (speed >= 2147483647.0) return std::numeric_limits<int32_t>::max();
  if (speed <= -2147483648.0) return std::numeric_limits<int32_t>::min();
  return static_cast<int32_t>(speed);
}

int32_t markedBin(double speed, int32_t origin, int32_t width) {
  if (width <= 0) return -1;
  // Truncating toward zero, exactly as the histogram counts: a speed less than one bin width
  // below the origin still falls into bin 0.
  const int64_t bin = (truncatedOrZero(speed) - origin) / width;
  // With origin 100 and width 20, a speed of 85 gives -15 / 20 = 0 and counts as bin 0; 80 gives
  // -1 and 340 gives 12, and both are answered with -1.
  return bin >= 0 && bin < HistogramBins ? static_cast<int32_t>(bin) : -1;
}

int32_t barHeight(int32_t count, int32_t peak) {
  if (peak <= 0 || count <= 0) return 1;
  const double h = static_cast<double>(count) / peak * 54.0;
  // 5 of a peak of 20 gives 13.5, cut to 13, plus 1 = 14. A count above the peak still stops at
  // 55.
  return std::min(static_cast<int32_t>(h), BarImageHeight) + 1;
}

int32_t binLabel(int32_t origin, int32_t width, int32_t bin) {
  return static_cast<int32_t>(static_cast<int64_t>(origin) + static_cast<int64_t>(bin) * width);
}

bool binLabelShown(int32_t origin, int32_t width, int32_t bin) {
  // With origin -50 and width 20, bin 1 would read -30 and stays blank, while bin 3 reads 10 and
  // is printed.
  return bin % 2 == 1 && binLabel(origin, width, bin) >= 0;
}

std::u16string titleText(std::u16string_view startKeyText) {
  return std::u16string(u"ミラボClient Ver. 3.0\r\n\r\nタイピングする文章を選んで開始キー(") +
         std::u16string(startKeyText) +
         u")を押す。\r\nまたは、文章をここへドロップする。\r\nEscキーで途中終了します。";
}

std::u16string progressText(int32_t acceptedKeys, int32_t guideTotal) {
  return formatted("Progress: %d / %d", acceptedKeys, guideTotal);
}

std::u16string elapsedText(uint32_t milliseconds) {
  return u"Time: " + formatDuration(milliseconds, false);
}

std::u16string estimateText(uint32_t milliseconds) {
  return u"推定所要時間: " + formatDuration(milliseconds, false);
}

std::u16string nextLineText(std::u16string_view nextDisplayText) {
  // substr stops at the text's end, so a short line is taken whole and an empty one leaves just
  // the prefix.
  return u"NEXT: " + std::u16string(nextDisplayText.substr(0, NextLineLetters));
}

std::u16string resultFiguresText(const RunTotals& totals) {
  return u"打鍵数: " + decimalText(totals.keystrokes) + u"\r\nTime: " +
         formatDuration(totals.elapsedMs, true) + u"\r\n速度: " +
         decimalText(truncatedSpeed(totals.speed)) + u"\r\nミス数: " + decimalText(totals.misses);
}

std::u16string histogramNoticeText() {
  // Both figures come from the constants, so the notice follows when a limit changes.
  return u"打鍵数が" + decimalText(MinRecordKeystrokes) + u"以上のタイピング記録が" +
         decimalText(MinStatsRecords) +
         u"件以上存在すると、ここにタイピング速度の分布グラフが表示されます。";
}

std::u16string decimalText(int32_t value) {
  return formatted("%d", value);
}

} // namespace mirabo
