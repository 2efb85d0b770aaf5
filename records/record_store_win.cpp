// Placeholder until the record store is built.
#include <windows.h>

#include "records/record_store_win.h"

namespace mirabo {

void loadRecords(RecordStore&, SkillStats&, RecordFileState&) {}
void saveRecords(const RecordStore&, RecordFileState&, const wchar_t*) {}

} // namespace mirabo
