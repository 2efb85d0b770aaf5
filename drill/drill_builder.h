#pragma once
// A drill: about ten lines that train the user's weakest kana. First sentences of the user's own
// documents that hold the focus kana, then, where those do not suffice, common dictionary words
// that hold it, joined with spaces. Most lines hold the weakest kana; the second and third are
// mixed in. The same totals, sentences, words and seed give the same drill.
#include <cstdint>
#include <string>
#include <vector>

#include "drill/drill_words.h"
#include "engine/kana_romaji_table.h"
#include "engine/key_stats.h"

namespace mirabo {

inline constexpr int DrillLines = 10;
inline constexpr int32_t MinDrillKeystrokes = 100;
// Of DrillLines lines, this many hold the weakest kana.
inline constexpr int DrillFocusLines = 7;

struct DrillLine {
  std::u16string displayText;
  std::u16string reading;
};

struct Drill {
  std::vector<char16_t> focus; // weakest first
  std::vector<DrillLine> lines;
};

// Where a drill's lines come from: sentences with their readings, and the dictionary's words
// for the focus kana (drillWords), common ones first.
struct DrillSources {
  std::vector<DrillLine> sentences;
  std::vector<DrillWord> words;
};

// The focus from the totals, the lines from the sources. No focus (too few keys of any kana)
// or nothing that holds it gives a drill without lines.
Drill buildDrill(const std::vector<char16_t>& focus, const DrillSources& sources, uint64_t seed,
                 const KanaRomajiTable& table);

// The letters the guide shows for a reading: what a drill's length is counted in.
int32_t guideLetters(std::u16string_view reading, const KanaRomajiTable& table);
// Whether every character of the reading can be typed (a kana of the table or printable ASCII).
bool isTypableReading(std::u16string_view reading, const KanaRomajiTable& table);

// The sentences of a document file's bytes (nothing for a file that is not a document).
std::vector<DrillLine> documentSentences(const uint8_t* bytes, size_t size);

} // namespace mirabo
