#pragma once
// Record.bin beside the executable: read at start-up, written whole at every save.
#include "records/record_store.h"
#include "records/stats.h"

namespace mirabo {

void loadRecords(RecordStore& store, SkillStats& stats, RecordFileState& file);
// False when nothing was written (another program holds the file, or the write failed); the old
// file is then whole.
bool saveRecords(const RecordStore& store, RecordFileState& file, const wchar_t* fileName);

} // namespace mirabo
