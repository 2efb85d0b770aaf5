/*
 * Formats one stored result as a line of the CSV export in a fixed buffer, with speed and accuracy
 * computed from the record.
 */
#include "records/csv_format.h"

#include <cstdio>

namespace mirabo {

std::optional<std::string> csvLine(int number, const TypingRecord& record) {
  char buffer[CsvLineBufferSize];
  const SystemTime& t = record.timestamp;
  int length = std::snprintf(
      buffer, sizeof buffer, "%d,%04d/%02d/%02d %02d:%02d:%02d,%d,%lf,%d.%03d,%d,%lf\r\n", number,
      t.wYear, t.wMonth, t.wDay, t.wHour, t.wMinute, t.wSecond, record.keystrokes,
      recordSpeed(record), static_cast<int>(record.elapsedMs / 1000),
      static_cast<int>(record.elapsedMs % 1000), record.misses, recordAccuracy(record) * 100);
  // snprintf returns the length the whole line needs without its null, so 200 already means it was
  // cut.
  if (length < 0 || length >= static_cast<int>(sizeof buffer)) return std::nullopt;
  return std::string(buffer, length);
}

} // namespace mirabo
