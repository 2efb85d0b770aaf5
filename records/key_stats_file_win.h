#pragma once
// WeakKeys.bin beside the executable: read at start-up, written whole after every stored run,
// always through a temporary file that replaces it, so that a crash leaves the old totals or the
// new ones and never half of either.
#include "records/key_stats_file.h"

namespace mirabo {

inline constexpr wchar_t KeyStatsFileName[] = L"WeakKeys.bin";
// The totals of kana input, in the same format.
inline constexpr wchar_t KanaKeyStatsFileName[] = L"WeakKeysKana.bin";

// Reads the totals of both input methods.
void loadKeyStats(KeyRecords& keys);
// Adds the keys of the run just stored (the one keys.run noted) to the totals of its input
// method and writes their file.
void storeRunKeys(KeyRecords& keys, const TypingRun& run);
// Empties the totals of both input methods, and each file when it is the program's own; a file that
// could not be read is then replaced at the next stored run, never joined.
void clearKeyStats(KeyRecords& keys);

} // namespace mirabo
