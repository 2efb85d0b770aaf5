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
  std::u16string_view preferred(std::u16string_view kana) const {
    const int slot = slotOf(kana);
    if (slot < 0 || slots_.empty() || slots_[static_cast<size_t>(slot)] == 0) return {};
    const Entry& e = entries_[slots_[static_cast<size_t>(slot)] - 1u];
    return {e.spelling, e.length};
  }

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
  // hiragana alone and per pair of hiragana, holding an entry's index + 1 (0: none).
  static constexpr unsigned FirstKana = 0x3040; // before ぁ, so that slot 0 is "no second kana"
  static constexpr unsigned KanaSlots = 0x60;
  static constexpr unsigned FollowerSlots = KanaSlots;
  static int slotOf(std::u16string_view kana) {
    if (kana.empty() || kana.size() > 2) return -1;
    const unsigned first = static_cast<unsigned>(kana[0]) - FirstKana;
    const unsigned second = kana.size() == 2 ? static_cast<unsigned>(kana[1]) - FirstKana : 0;
    if (first - 1 >= KanaSlots - 1 || (kana.size() == 2 && second - 1 >= KanaSlots - 1)) return -1;
    return static_cast<int>(first * FollowerSlots + second);
  }
  void indexSlots();
  std::vector<Entry> entries_; // ascending by key
  std::vector<uint16_t> slots_;
};

// Adds to learned, for every kana of a typed line, the spelling typed for it (a two-kana entry
// typed as one, such as "sha" for しゃ, under the pair). The line is typed again on a fresh
// copy with the letters it accepted, so the spellings come from the matching itself.
void learnSpellings(const TypingLine& line, const KanaRomajiTable& table, GuideSpellings& learned);

} // namespace mirabo
