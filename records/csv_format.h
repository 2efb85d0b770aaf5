#pragma once
// Lines of the history's CSV export: narrow text with "." as the decimal point, CR LF endings.
#include <cstddef>
#include <optional>
#include <string>

#include "records/record_store.h"

namespace mirabo {

inline constexpr size_t CsvLineBufferSize = 200;

// The header in UTF-16; the writer converts it to the ANSI code page (45 bytes in 932).
inline constexpr char16_t CsvHeader[] = u"No.,記録日時,打鍵数,速度,Time,ミス数,正確性\r\n";

// "1,2021/05/03 14:07:09,1234,288.042950,257.045,12,99.036918\r\n" for the result with the
// given number (slot + 1). A line that would not fit into CsvLineBufferSize bytes (a foreign
// file's speed of 1e300 has 300 digits) is rejected whole, never cut: empty optional.
std::optional<std::string> csvLine(int number, const TypingRecord& record);

} // namespace mirabo
