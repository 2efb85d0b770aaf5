#pragma once
// Record.bin beside the executable: read at start-up, written whole at every save.
#include "records/record_store.h"
#include "records/stats.h"

namespace mirabo {

// What is known of the file between load and saves (so a file that could not be read is never
// replaced by an empty history).
struct RecordFileState {
  bool contentsKnown = false;
};

void loadRecords(RecordStore& store, SkillStats& stats, RecordFileState& file);
void saveRecords(const RecordStore& store, RecordFileState& file, const wchar_t* fileName);

} // namespace mirabo
