#pragma once
// Which of a kana's accepted spellings the guide shows first. The table lists one spelling
// first for each kana (si for し, but chu for ちゅ), which mixes two styles; a user who types
// "shi" sees "si" until the key is typed. A GuideSpellings names, for some kana, another
// accepted spelling to show instead. Every spelling stays accepted: only the guide changes.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "engine/kana_romaji_table.h"

namespace mirabo {

class TypingLine;

enum class GuideStyle : uint8_t {
  Standard, // the table's first spellings
  Hepburn,  // shi chi tsu fu ji sha cha ja ...
  Learned,  // for each kana the spelling the user typed for it last
};

class GuideSpellings {
public:
  // Hepburn's spellings of the kana the table spells otherwise first.
  static GuideSpellings hepburn(const KanaRomajiTable& table);

  // Shows spelling first for kana (one hiragana or a two-kana entry such as しゃ, as readings
  // hold them). Ignored unless the table accepts that spelling for that kana; ん and っ keep
  // their own rules.
  bool prefer(std::u16string_view kana, std::u16string_view spelling, const KanaRomajiTable& table);
  // The spelling to show for kana; empty when the table's first one is shown.
  std::u16string_view preferred(std::u16string_view kana) const;

  struct Choice {
    std::u16string kana;
    std::u16string spelling;
  };
  // Ascending by kana.
  std::vector<Choice> choices() const;
  bool empty() const { return entries_.empty(); }

private:
  struct Entry {
    uint32_t key; // first unit << 16 | second unit (0 for one kana)
    char16_t spelling[4];
    uint8_t length;
  };
  static uint32_t keyOf(std::u16string_view kana);
  // The guide asks for every kana at every key, so the answer is one index away: a slot per
  // hiragana and the small kana that may follow it, holding an entry's index + 1 (0: none).
  static int slotOf(std::u16string_view kana);
  void indexSlots();
  std::vector<Entry> entries_; // ascending by key
  std::vector<uint16_t> slots_;
};

// Adds to learned, for every kana of a typed line, the spelling typed for it (a two-kana entry
// typed as one, such as "sha" for しゃ, under the pair). The line is typed again on a fresh
// copy with the letters it accepted, so the spellings come from the matching itself.
void learnSpellings(const TypingLine& line, const KanaRomajiTable& table, GuideSpellings& learned);

} // namespace mirabo
