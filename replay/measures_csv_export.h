#pragma once
// The second CSV of the history dialog: the measures of the stored results, in UTF-8.
#include <windows.h>

#include "records/record_store.h"

namespace mirabo {

// Writes the file; false when it could not be written (the old file, if any, stays whole).
bool exportMeasuresCsv(const RecordStore& records, int count, const wchar_t* path);
// Asks for a file with the Save dialog, writes it and says how it went.
void runMeasuresCsvExport(HWND historyDialog, const RecordStore& records, int count);

} // namespace mirabo
