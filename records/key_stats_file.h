#pragma once
// WeakKeys.bin: the weak-key totals of every stored run, beside Record.bin. A little-endian image
// with a header of its own, so that a damaged or foreign file is told apart and ignored:
//
//   offset size
//   0      4    magic "MRBK"
//   4      2    version, 1
//   6      2    header size, 24
//   8      2    letters, 95 (U+0020 to U+007E, in that order)
//   10     2    time buckets per letter, 50
//   12     4    kana records K
//   16     4    confusion records C
//   20     4    FNV-1a (32 bit) of every byte after the header
//   24     95 x 220  per letter: keys, misses, timed (u32 each), sum of times in ms (u64),
//                    50 bucket counts (u32)
//   ...    K x 12    per character of readings with keys: UTF-16 unit (u16), 0 (u16), keys,
//                    misses (u32 each); ascending by unit
//   ...    C x 8     per confusion: expected letter (u16), typed key (u16, U+FFFD for a key outside
//                    the letters), count (u32); ascending by expected, then typed
//
// The file is exactly as long as its counts say; every count is checked against the others
// (misses never above keys, bucket counts summing to the timed keys, a letter's confusions summing
// to its misses) before anything of it is believed.
#include <cstddef>
#include <cstdint>
#include <vector>

#include "engine/key_stats.h"

namespace mirabo {

inline constexpr uint16_t KeyStatsVersion = 1;
inline constexpr size_t KeyStatsHeaderSize = 24;
// Longer than any image the program writes: every kana and every confusion present.
inline constexpr size_t KeyStatsMaxImage = 128 * 1024;

// What was found of WeakKeys.bin at start-up. A damaged or foreign file is left as it is until
// the next stored run replaces it; one that could not be read (held by another program) is read
// again at the next save and its totals kept.
enum class KeyFileState { Missing, Loaded, Damaged, Unreadable };

// The weak-key totals of the application and the tally of the run being typed.
struct KeyRecords {
  KeyStats totals{};
  KeyTally run;
  KeyFileState file = KeyFileState::Missing;
  // The totals hold keys that the file does not: its last write failed.
  bool unsaved = false;
  // The user has been told of a failed write during this program run.
  bool failureTold = false;
};

std::vector<uint8_t> keyStatsImage(const KeyStats& stats);
// False, with stats untouched, for an image that is damaged or not of this format and version.
bool readKeyStatsImage(KeyStats& stats, const uint8_t* bytes, size_t size);

} // namespace mirabo
