#pragma once
// WeakKeys.bin beside the executable: read at start-up, written whole after every stored run,
// always through a temporary file that replaces it, so that a crash leaves the old totals or the
// new ones and never half of either.
#include "records/key_stats_file.h"
#include "shell/file_replacement.h"

namespace mirabo {

inline constexpr wchar_t KeyStatsFileName[] = L"WeakKeys.bin";

void loadKeyStats(KeyRecords& keys);
// Adds the keys of the run just stored (the one keys.run noted) to the totals and writes the file.
// When the write fails the totals stay in memory, marked unsaved, for the next try.
SaveResult storeRunKeys(KeyRecords& keys, const TypingRun& run);
// Writes the totals as they are (joining a file that could not be read before); clears unsaved.
SaveResult saveKeyTotals(KeyRecords& keys);
// Empties the totals, and the file when it is the program's own; a file that could not be read
// is then replaced at the next stored run, never joined.
void clearKeyStats(KeyRecords& keys);

} // namespace mirabo
