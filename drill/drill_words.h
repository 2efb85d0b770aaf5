#pragma once
// Real words for drills from the reading dictionary: content words (the classes of common nouns,
// verbal nouns and adjectival nouns, so no names, particles or symbols) of more than one kana,
// written in kanji and kana only, whose readings the kana table can type. Common words first:
// the dictionary's own cost of a word is lower the more common it is.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "engine/kana_romaji_table.h"
#include "reading/reading_dictionary.h"

namespace mirabo {

struct DrillWord {
  std::u16string surface;
  std::u16string reading; // hiragana
  int32_t cost;
};

// Every such word whose reading holds one of kana (hiragana), cheapest first; one entry per
// surface (its cheapest reading). A dictionary without the classes gives no words.
std::vector<DrillWord> drillWords(const ReadingDictionary& dictionary, std::u16string_view kana,
                                  const KanaRomajiTable& table);

} // namespace mirabo
