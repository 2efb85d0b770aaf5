#pragma once
// The focus of a drill: the kana the user is least sure of, by a confidence that weighs its miss
// rate and the time its keys take against the user's own over all kana. 1 is the user's own
// average; below 1 weaker, above 1 surer:
//
//   confidence = (1 - missRate) / (1 - userMissRate) * userTime / kanaTime
//
// missRate is the kana's misses over its keys, userMissRate that of all kana together. kanaTime
// is the mean time of the letters of the kana's guide spelling (the totals keep times per letter),
// summed; userTime the mean time of all timed letters times the same number of letters. Without
// timed letters the time factor is 1.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "engine/kana_romaji_table.h"
#include "engine/key_stats.h"

namespace mirabo {

// Kana typed fewer times than this are never a focus (the weak-key sheet's own bound).
inline constexpr uint32_t MinFocusKanaKeys = 20;
inline constexpr int DrillFocusCount = 3;

struct KanaConfidence {
  char16_t kana;
  uint32_t keys;
  uint32_t misses;
  double confidence;
};

// Hiragana with a spelling in the table (katakana counted with its hiragana) and at least
// MinFocusKanaKeys keys; weakest first, more keys first on a tie, then by code unit.
std::vector<KanaConfidence> kanaConfidences(const KeyStats& stats, const KanaRomajiTable& table);
// The weakest, then the second and third weakest (fewer when fewer kana qualify).
std::vector<char16_t> drillFocus(const KeyStats& stats, const KanaRomajiTable& table);

struct KanaFigures {
  uint32_t keys = 0;
  uint32_t misses = 0;
  std::optional<double> missRate; // none without keys
  std::optional<double> medianMs; // the medians of its spelling's letters, summed
};
KanaFigures kanaFigures(const KeyStats& stats, char16_t kana, const KanaRomajiTable& table);

} // namespace mirabo
