/*
 * Turns the figures of stored results into the text shown for them. Doubles pass through
 * truncatedInt before asciiFormat prints them, while durations are split with unsigned arithmetic.
 * Longer texts are joined from fixed Japanese wording and formatted counts, and nothing is kept
 * between calls.
 */
#include "records/history_format.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <limits>

#include "records/record_store.h"

namespace mirabo {
namespace {

// The formats hold ASCII only; widen after bounded narrow formatting.
template <typename... Args> std::u16string asciiFormat(const char* format, Args... args) {
  char buffer[64];
  int length = std::snprintf(buffer, sizeof buffer, format, args...);
  if (length < 0) return {};
  // snprintf returns the length the full text would have had, so 64 or more is cut to the 63
  // characters that were really stored.
  if (length >= static_cast<int>(sizeof buffer)) length = sizeof buffer - 1;
  return std::u16string(buffer, buffer + length);
}

} // namespace

int32_t truncatedInt(double value) {
  value = finiteOrZero(value);
  // The range is tested before the cast because converting an out-of-range double to an integer is
  // undefined; both limits are exact as doubles.
  if (value >= 2147483647.0) return std::numeric_limits<int32_t>::max();
  if (value <= -2147483648.0) return std::numeric_limits<int32_t>::min();
  return static_cast<int32_t>(value);
}

std::u16string formatAccuracy(double accuracy) {
  int32_t whole = truncatedInt(accuracy * 100);
  // For 0.9876, 98.76 gives the whole 98 and 987.6 gives 987, whose last digit 7 is the tenth. A
  // remainder takes the sign of its dividend, so abs keeps a second minus sign out.
  int32_t tenth = std::abs(truncatedInt(accuracy * 1000) % 10);
  return asciiFormat("%d.%d%%", whole, tenth);
}

std::u16string formatRecordDate(const SystemTime& time) {
  return asciiFormat("%04d/%02d/%02d %02d:%02d", time.wYear, time.wMonth, time.wDay, time.wHour,
                     time.wMinute);
}

std::u16string formatSpeed(double speed) {
  return asciiFormat("%d", truncatedInt(speed));
}

std::u16string formatCount(int32_t count) {
  return asciiFormat("%d", count);
}

bool formatDuration(uint32_t milliseconds, char16_t* buffer, size_t capacity,
                    bool withMilliseconds) {
  if (!buffer || capacity == 0) return false;
  const std::u16string text = formatDuration(milliseconds, withMilliseconds);
  // One unit is held back for the terminator: with capacity 6, 02:05.007 is stored as 02:05 and
  // the answer is false.
  const size_t n = std::min(text.size(), capacity - 1);
  std::copy_n(text.data(), n, buffer);
  buffer[n] = 0;
  return n == text.size();
}

std::u16string formatDuration(uint32_t milliseconds, bool withMilliseconds) {
  const uint32_t seconds = milliseconds / 1000;
  return withMilliseconds
             ? asciiFormat("%02u:%02u.%03u", seconds / 60, seconds % 60, milliseconds % 1000)
             : asciiFormat("%02u:%02u", seconds / 60, seconds % 60);
}

std::u16string graphNoticeText() {
  return u"打鍵数が" + formatCount(MinRecordKeystrokes) + u"以上のタイピング記録が" +
         formatCount(MinStatsRecords) +
         u"件以上存在すると、ここにタイピング速度の推移を示すグラフが表示されます。";
}

std::u16string levelText(const SkillStats& stats) {
  return u"入力スキル：Lv. " + formatCount(stats.level);
}

std::u16string indexText(const SkillStats& stats) {
  return u"精度：" + formatCount(indexPercent(stats.precision)) + u", 集中：" +
         formatCount(indexPercent(stats.concentration)) + u", 安定：" +
         formatCount(indexPercent(stats.stability));
}

std::u16string documentListText(std::u16string_view title, std::u16string_view fileName) {
  std::u16string text(title);
  text += u" (";
  text += fileName;
  text += u")";
  return text;
}

} // namespace mirabo
