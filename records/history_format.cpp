#include "records/history_format.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <limits>

namespace mirabo {
namespace {

// The formats hold ASCII only; widen after bounded narrow formatting.
template <typename... Args> std::u16string asciiFormat(const char* format, Args... args) {
  char buffer[64];
  int length = std::snprintf(buffer, sizeof buffer, format, args...);
  if (length < 0) return {};
  if (length >= static_cast<int>(sizeof buffer)) length = sizeof buffer - 1;
  return std::u16string(buffer, buffer + length);
}

} // namespace

int32_t truncatedInt(double value) {
  if (std::isnan(value)) return 0;
  if (value >= 2147483647.0) return std::numeric_limits<int32_t>::max();
  if (value <= -2147483648.0) return std::numeric_limits<int32_t>::min();
  return static_cast<int32_t>(value);
}

std::u16string formatAccuracy(double accuracy) {
  int32_t whole = truncatedInt(accuracy * 100);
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

std::u16string formatElapsed(uint32_t elapsedMs) {
  return asciiFormat("%02u:%02u.%03u", elapsedMs / 60000, elapsedMs / 1000 % 60, elapsedMs % 1000);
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
