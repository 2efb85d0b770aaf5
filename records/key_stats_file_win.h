#pragma once
// WeakKeys.bin beside the executable: read at start-up, written whole after every stored run,
// always through a temporary file that replaces it, so that a crash leaves the old totals or the
// new ones and never half of either.
#include <memory>

#include "engine/key_stats.h"

namespace mirabo {

inline constexpr wchar_t KeyStatsFileName[] = L"WeakKeys.bin";

// What was found at start-up. A damaged or foreign file is left as it is until the next stored
// run replaces it; one that could not be read (held by another program) is read again at the next
// save and its totals kept.
enum class KeyFileState { Missing, Loaded, Damaged, Unreadable };

// The weak-key totals of the application and the tally of the run being typed.
struct KeyRecords {
  KeyStats totals{};
  KeyTally run;
  KeyFileState file = KeyFileState::Missing;
};

void loadKeyStats(KeyRecords& keys);
// Adds the keys of the run just stored to the totals and writes the file.
void storeRunKeys(KeyRecords& keys);
// Empties the totals, and the file when it is the program's own; a file that could not be read
// is then replaced at the next stored run, never joined.
void clearKeyStats(KeyRecords& keys);

} // namespace mirabo
