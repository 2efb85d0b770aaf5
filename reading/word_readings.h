#pragma once
// A sentence cut into the words its reading came from, each with its reading, the other
// readings the engine weighed for it, and whether the reading is in doubt: the view a user
// needs to correct one word. Words the user has given a reading of their own are shown as such.
#include "prep/user_readings.h"
#include "reading/reading_engine.h"

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace mirabo {

enum class WordDoubt : std::uint8_t {
  None,
  Unknown,   // the dictionary lacks the word: it was read from its kanji one by one
  CloseCall, // another reading of the same word lost by less than kCloseCallMargin
};

// In the dictionary's cost units. Measured on the shipped dictionary, readings that go wrong in
// practice win by less: 行 ぎょう over くだり by 52, 辛い つらい over からい by 545, あの方 ほう
// over かた by 915, 風車 かざぐるま over ふうしゃ by 803; plain words such as 今日 (over こんにち
// by 1027) or 日本 (over にほん by 7905) win by more.
inline constexpr std::int64_t kCloseCallMargin = 1000;

struct WordReading {
  std::uint32_t begin = 0; // units of the sentence
  std::uint32_t end = 0;
  std::u16string reading;                   // hiragana, as the line reads it
  std::vector<std::u16string> alternatives; // other readings, the likeliest first
  WordDoubt doubt = WordDoubt::None;
  bool fromUser = false; // the user's own reading (UserReadings.txt)
};

// The words of sentence (line breaks belong to no word). engine may be null (readings come from
// elsewhere): then only the user's words are listed. user may be null.
std::vector<WordReading> sentenceWords(ReadingEngine* engine, const CorrectedReadings* user,
                                       std::u16string_view sentence);

// The index of the first doubtful word, or of the first word when none is in doubt; 0 for none.
std::size_t firstDoubtfulWord(const std::vector<WordReading>& words);

} // namespace mirabo
