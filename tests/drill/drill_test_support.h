/*
 * Fills key statistics directly, without replaying any typing, so that tests can state exact miss
 * rates and times.
 */
#pragma once
// Weak-key totals built by hand for the drill's tests.
#include <initializer_list>
#include <memory>
#include <string_view>

#include "engine/key_stats.h"

namespace mirabo::drill_test {

struct KanaRow {
  char16_t kana;
  uint32_t keys;
  uint32_t misses;
};

inline void setKana(KeyStats& stats, char16_t kana, uint32_t keys, uint32_t misses) {
  // The slot is used unchecked, so the kana must be one that has a slot.
  KanaCount& k = stats.kana[static_cast<size_t>(*kanaSlotOf(kana))];
  k.keys = keys;
  k.misses = misses;
}

// Every timed letter at ms, with count keys.
inline void setLetters(KeyStats& stats, std::u16string_view letters, uint32_t ms, uint32_t count) {
  for (char16_t c : letters) {
    LetterStats& l = stats.letters[static_cast<size_t>(*letterIndex(c))];
    l.keys = count;
    l.timed = count;
    l.timeSumMs = uint64_t{ms} * count;
    // Old times are cleared first, so the median depends on this bucket alone.
    l.times = {};
    l.times[static_cast<size_t>(timeBucketOf(ms))] = count;
  }
}

inline std::unique_ptr<KeyStats> totalsOf(std::initializer_list<KanaRow> rows) {
  auto stats = std::make_unique<KeyStats>();
  // An even pace for all letters; tests slow single letters afterwards with setLetters.
  setLetters(*stats, u"abcdefghijklmnopqrstuvwxyz", 200, 100);
  for (const KanaRow& r : rows) setKana(*stats, r.kana, r.keys, r.misses);
  return stats;
}

} // namespace mirabo::drill_test
