#pragma once
// The keystroke logs in "Runs" beside the executable, one file per stored run named after the
// time of its Record.bin slot. Each is written the crash-safe way (a temporary file that
// replaces it); a log is kept while its result stands in Record.bin or among the best three of
// the document it was typed from, and removed once neither holds it.
#include <windows.h>

#include <optional>
#include <vector>

#include "records/record_store.h"
#include "replay/run_log.h"

namespace mirabo {

inline constexpr wchar_t RunLogFolder[] = L"Runs";

// Writes the image of the log of the run stored at that time. False when the file could not be
// written; the result then stays stored without a log.
bool saveRunLog(const SystemTime& time, const std::vector<uint8_t>& image);
// None when there is no log of that time, or it is damaged or foreign.
std::optional<RunLog> loadRunLog(const SystemTime& time);
bool hasRunLog(const SystemTime& time);
// Removes the logs of results that neither Record.bin nor their document's best three hold any
// more. Files of other names are left alone.
void pruneRunLogs(const RecordStore& records);

} // namespace mirabo
