#pragma once
// WeakKeys.bin beside the executable: read at start-up, written whole after every stored run,
// always through a temporary file that replaces it, so that a crash leaves the old totals or the
// new ones and never half of either.
#include "records/key_stats_file.h"
#include "shell/file_replacement.h"

namespace mirabo {

inline constexpr wchar_t KeyStatsFileName[] = L"WeakKeys.bin";
// The totals of kana input, in the same format.
inline constexpr wchar_t KanaKeyStatsFileName[] = L"WeakKeysKana.bin";

// Reads the totals of both input methods.
void loadKeyStats(KeyRecords& keys);
// Adds the keys of the run just stored (the one keys.run noted) to the totals of its input
// method and writes their file. When the write fails the totals stay in memory, marked unsaved,
// for the next try.
SaveResult storeRunKeys(KeyRecords& keys, const TypingRun& run);
// Writes the totals as they are (joining a file that could not be read before); clears unsaved.
// Romaji input's file is always written, kana input's when it is the program's own or holds keys
// that are not saved. failedFile, when given, names the file of a failure.
SaveResult saveKeyTotals(KeyRecords& keys, const wchar_t** failedFile = nullptr);
// The file that holds an input method's totals.
const wchar_t* keyStatsFileNameOf(InputMethod method);
// Empties the totals of both input methods, and each file when it is the program's own; a file
// that could not be read is then replaced at the next stored run, never joined.
void clearKeyStats(KeyRecords& keys);

} // namespace mirabo
