#pragma once
// Record.bin beside the executable: read at start-up, written whole at every save.
#include "records/record_store.h"
#include "records/stats.h"
#include "shell/file_replacement.h"

namespace mirabo {

void loadRecords(RecordStore& store, SkillStats& stats, RecordFileState& file);
// Not saved, with the system's reason, when nothing was written (another program holds the file,
// it may not be replaced, or the write failed); the old file is then whole.
SaveResult saveRecords(const RecordStore& store, RecordFileState& file, const wchar_t* fileName);

} // namespace mirabo
