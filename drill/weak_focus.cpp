/*
 * Ranks the kana a user types least well from stored totals. countOf folds katakana into hiragana,
 * paceOf derives the user's own averages from those counts, and kanaConfidences sets each kana's
 * figures against that pace and sorts the rows; drillFocus takes the head of that list.
 * kanaFigures stands apart: it gives the plain numbers of one kana, with medians in place of means
 * and no minimum of keys.
 */
#include "drill/weak_focus.h"

#include <algorithm>
#include <limits>

namespace mirabo {
namespace {

// Counts are summed in 64 bits and cut here, so a huge total stays at the 32-bit maximum instead
// of wrapping to a small number.
uint32_t saturated(uint64_t n) {
  return static_cast<uint32_t>(std::min<uint64_t>(n, std::numeric_limits<uint32_t>::max()));
}

// Katakana is counted with its hiragana: a reading may hold either.
KanaCount countOf(const KeyStats& stats, char16_t hiragana) {
  uint64_t keys = 0;
  uint64_t misses = 0;
  // Katakana lie 0x60 above their hiragana: し (U+3057) gives シ (U+30B7). A character without a
  // slot adds nothing.
  for (char16_t c : {hiragana, static_cast<char16_t>(hiragana + 0x60)}) {
    if (const std::optional<int> slot = kanaSlotOf(c)) {
      keys += stats.kana[static_cast<size_t>(*slot)].keys;
      misses += stats.kana[static_cast<size_t>(*slot)].misses;
    }
  }
  // Misses never pass keys in a file that is believed, but a sum is kept within them anyway.
  return {saturated(keys), std::min(saturated(misses), saturated(keys))};
}

struct Pace {
  double userMissRate = 0;
  std::optional<double> userMeanMs; // per letter, over every timed letter
};

Pace paceOf(const KeyStats& stats) {
  Pace pace;
  uint64_t keys = 0;
  uint64_t misses = 0;
  // Kana with too few keys to be ranked still count towards the user's average.
  for (char16_t kana = u'ぁ'; kana <= u'ゖ'; ++kana) {
    const KanaCount count = countOf(stats, kana);
    keys += count.keys;
    misses += count.misses;
  }
  if (keys > 0) pace.userMissRate = static_cast<double>(misses) / static_cast<double>(keys);
  uint64_t timed = 0;
  double sum = 0;
  for (const LetterStats& letter : stats.letters) {
    timed += letter.timed;
    sum += static_cast<double>(letter.timeSumMs);
  }
  // Without timed letters the mean stays empty, which timeFactor reads as "no opinion on speed".
  if (timed > 0) pace.userMeanMs = sum / static_cast<double>(timed);
  return pace;
}

// The letters of the kana's guide spelling, the table's first; ん stands for its usual single
// "n" (the "nn" of a line's end or before a vowel is the rarer case).
std::u16string_view spellingOf(char16_t kana, const KanaRomajiTable& table) {
  if (kana == u'ん') return u"n";
  return table.firstSpelling(std::u16string_view(&kana, 1));
}

// Above 1 when the kana's letters are quicker than the user's average, below 1 when slower. With a
// mean of 200 ms, a two-letter spelling whose letters take 300 and 200 ms gives 200 * 2 / 500 =
// 0.8.
double timeFactor(const KeyStats& stats, char16_t kana, const Pace& pace,
                  const KanaRomajiTable& table) {
  if (!pace.userMeanMs || *pace.userMeanMs <= 0) return 1.0;
  const std::u16string_view spelling = spellingOf(kana, table);
  double kanaMs = 0;
  for (char16_t letter : spelling) {
    const std::optional<int> index = letterIndex(letter);
    const std::optional<double> mean =
        index ? meanTimeMs(stats.letters[static_cast<size_t>(*index)]) : std::nullopt;
    // A letter with no times of its own takes the user's mean, so it pulls the factor towards 1
    // rather than distorting it.
    kanaMs += mean.value_or(*pace.userMeanMs);
  }
  // An empty spelling sums to 0, which must not become the divisor.
  if (kanaMs <= 0) return 1.0;
  return *pace.userMeanMs * static_cast<double>(spelling.size()) / kanaMs;
}

} // namespace

std::vector<KanaConfidence> kanaConfidences(const KeyStats& stats, const KanaRomajiTable& table) {
  const Pace pace = paceOf(stats);
  std::vector<KanaConfidence> rows;
  for (char16_t kana = u'ぁ'; kana <= u'ゖ'; ++kana) {
    if (!table.hasEntry(std::u16string_view(&kana, 1))) continue;
    const KanaCount count = countOf(stats, kana);
    if (count.keys < MinFocusKanaKeys) continue;
    const double missRate = static_cast<double>(count.misses) / count.keys;
    // A user who missed every key has a rate of 1, and the division would be by zero; the kana's
    // own hit rate then stands alone. Normally, a kana missed at 24% by a user at 5% gives 0.76 /
    // 0.95 = 0.8.
    const double sureness =
        pace.userMissRate < 1.0 ? (1.0 - missRate) / (1.0 - pace.userMissRate) : 1.0 - missRate;
    rows.push_back(
        {kana, count.keys, count.misses, sureness * timeFactor(stats, kana, pace, table)});
  }
  // Rows were added in ascending code unit, so the stable sort keeps that order when both
  // confidence and keys are equal.
  std::stable_sort(rows.begin(), rows.end(), [](const KanaConfidence& a, const KanaConfidence& b) {
    if (a.confidence != b.confidence) return a.confidence < b.confidence;
    return a.keys > b.keys;
  });
  return rows;
}

std::vector<char16_t> drillFocus(const KeyStats& stats, const KanaRomajiTable& table) {
  std::vector<char16_t> focus;
  for (const KanaConfidence& row : kanaConfidences(stats, table)) {
    if (focus.size() == DrillFocusCount) break;
    focus.push_back(row.kana);
  }
  return focus;
}

KanaFigures kanaFigures(const KeyStats& stats, char16_t kana, const KanaRomajiTable& table) {
  KanaFigures figures;
  const KanaCount count = countOf(stats, kana);
  figures.keys = count.keys;
  figures.misses = count.misses;
  if (count.keys > 0) figures.missRate = static_cast<double>(count.misses) / count.keys;
  double sum = 0;
  for (char16_t letter : spellingOf(kana, table)) {
    const std::optional<int> index = letterIndex(letter);
    const std::optional<double> median =
        index ? medianTimeMs(stats.letters[static_cast<size_t>(*index)].times) : std::nullopt;
    // One letter without a median leaves medianMs empty, since a partial sum would look like a
    // fast kana. The counts set above are still returned.
    if (!median) return figures;
    sum += *median;
  }
  figures.medianMs = sum;
  return figures;
}

} // namespace mirabo
