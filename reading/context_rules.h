#pragma once
// Readings that the words around a word decide, where the dictionary's choice is the more common
// sense but the context plainly says the other one: 辛い after カレーは or 味が is からい, あの方
// is あのかた, 人気のない夜道 is ひとけ, 市場 where fish is bought is いちば. Data only; the
// reading composer asks for a word's reading here before it takes the dictionary's.
#include <span>
#include <string_view>

namespace mirabo::context_rules {

// What is around one word of an analysis, within its clause (up to 。、！？ or a line end).
struct Surroundings {
  std::u16string_view before;                   // the sentence's text before the word
  std::u16string_view after;                    // and after it
  std::span<const std::u16string_view> earlier; // the surfaces of the words before, nearest first
  std::span<const std::u16string_view> later;   // the surfaces of the words after, nearest first
  bool afterNoun = false;                       // the word directly follows a noun (株式市場)
};

// How many words earlier and later the rules look at.
inline constexpr std::size_t kNearWords = 3;
inline constexpr std::size_t kAheadWords = 4;

// Whether any rule is about this surface: a quick test before the surroundings are gathered.
bool hasRulesFor(std::u16string_view surface);

// The reading the context gives the word (surface, with the reading the dictionary chose, in
// katakana), or empty when no rule applies.
std::u16string_view readingInContext(std::u16string_view surface,
                                     std::u16string_view dictionaryReading,
                                     const Surroundings& around);

} // namespace mirabo::context_rules
