#pragma once
// Record.bin beside the executable: read at start-up, written whole at every save.
#include "records/record_store.h"
#include "records/stats.h"

namespace mirabo {

// What is known of the file between load and saves. contentsKnown is false when Record.bin
// existed but could not be opened or read at start-up (another program held it without sharing):
// every save then reads the file first and writes it back merged with this session's results
// (mergeRecordImages), and skips the write while the file still cannot be read, so a history the
// program never saw is never replaced. A missing file is created empty and counts as known.
struct RecordFileState {
  bool contentsKnown = false;
};

void loadRecords(RecordStore& store, SkillStats& stats, RecordFileState& file);
void saveRecords(const RecordStore& store, RecordFileState& file, const wchar_t* fileName);

} // namespace mirabo
