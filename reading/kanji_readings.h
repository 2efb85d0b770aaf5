#pragma once
// A reading for a kanji on its own, for words the dictionary lacks (就活): the sound the kanji
// has in the dictionary's two-kanji words that start with it (就職 シュウショク, 就任 シュウニン:
// シュウ), else the cheapest entry of the kanji by itself.
#include "reading/reading_dictionary.h"

#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace mirabo {

class KanjiReadings {
public:
  explicit KanjiReadings(const ReadingDictionary& dictionary);

  // Katakana; empty when the dictionary knows nothing of the kanji.
  std::u16string_view of(char16_t kanji);

private:
  struct Tokens {
    std::size_t first = 0;
    std::size_t count = 0;
  };
  std::int32_t child(std::int32_t node, char16_t unit) const;
  Tokens tokensAt(std::int32_t node) const;
  std::u16string_view reading(std::size_t token) const;
  std::u16string_view alone(char16_t kanji) const;
  std::u16string inCompounds(char16_t kanji);

  const ReadingDictionary& dictionary_;
  std::vector<char16_t> unitOfCode_;
  std::unordered_map<char16_t, std::u16string> cache_;
};

} // namespace mirabo
