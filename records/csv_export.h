#pragma once
// The history's CSV export: the Save dialog, the file and the message that reports it.
#include <windows.h>

#include "records/record_store.h"
#include "records/stats.h"

namespace mirabo {

// Writes the header and one line per stored result, oldest first, replacing the file; false
// only when the file cannot be created.
bool exportCsv(const RecordStore& store, const SkillStats& stats, const wchar_t* path);

// The export button of the history dialog: asks for the file, writes it and says how it went.
// Cancelling the Save dialog writes nothing and says nothing.
void runCsvExport(HWND historyDialog, const RecordStore& store, const SkillStats& stats);

} // namespace mirabo
