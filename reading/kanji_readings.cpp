#include "reading/kanji_readings.h"

#include <map>

namespace mirabo {
namespace df = dictionary_format;

namespace {

bool isKanji(char16_t u) {
  return (u >= 0x4E00 && u <= 0x9FFF) || (u >= 0x3400 && u <= 0x4DBF) ||
         (u >= 0xF900 && u <= 0xFAFF);
}

bool isKatakanaReading(std::u16string_view r) {
  if (r.empty()) return false;
  for (char16_t u : r)
    if (u < 0x30A1 || u > 0x30FC) return false;
  return true;
}

} // namespace

KanjiReadings::KanjiReadings(const ReadingDictionary& dictionary)
    : dictionary_(dictionary), unitOfCode_(0x10000, 0) {
  const auto codes = dictionary.codeMap();
  for (std::size_t u = 0; u < codes.size(); ++u)
    if (codes[u] != 0) unitOfCode_[codes[u]] = static_cast<char16_t>(u);
}

std::int32_t KanjiReadings::child(std::int32_t node, char16_t unit) const {
  const auto trie = dictionary_.trie();
  const std::uint16_t code = dictionary_.codeMap()[unit];
  const std::int32_t base = trie[std::size_t(node)].base;
  if (code == 0 || base < 0) return -1;
  const std::size_t next = std::size_t(base) + code;
  if (next >= trie.size() || trie[next].check != node) return -1;
  return static_cast<std::int32_t>(next);
}

// The tokens of the word that ends at node, as the analyzer finds them.
KanjiReadings::Tokens KanjiReadings::tokensAt(std::int32_t node) const {
  const auto trie = dictionary_.trie();
  std::int32_t base = trie[std::size_t(node)].base;
  if (base >= 0) {
    const std::size_t terminal = std::size_t(base);
    if (terminal >= trie.size() || trie[terminal].check != node || trie[terminal].base >= 0)
      return {};
    base = trie[terminal].base;
  }
  const auto value = static_cast<std::uint32_t>(-(base + 1));
  Tokens t{value >> df::kValueCountBits, value & ((1u << df::kValueCountBits) - 1)};
  const std::size_t size = dictionary_.tokens().size();
  if (t.first > size || t.count > size - t.first) return {};
  return t;
}

std::u16string_view KanjiReadings::reading(std::size_t token) const {
  return dictionary_.readingOf(dictionary_.tokens()[token]);
}

std::u16string_view KanjiReadings::alone(char16_t kanji) const {
  const std::int32_t node = child(0, kanji);
  if (node < 0) return {};
  const Tokens t = tokensAt(node);
  std::u16string_view best;
  int bestCost = 0;
  for (std::size_t i = t.first; i < t.first + t.count; ++i) {
    const std::u16string_view r = reading(i);
    const int cost = dictionary_.tokens()[i].cost;
    if (isKatakanaReading(r) && (best.empty() || cost < bestCost)) best = r, bestCost = cost;
  }
  return best;
}

// The sound of kanji in the two-kanji words that start with it: the longest start that most of
// them share (妊娠 ニンシン, 妊婦 ニンプ: ニン), or the most frequent first part of the words
// whose second kanji reads as on its own (就職 シュウショク, 職 ショク: シュウ) where that only
// lengthens it.
std::u16string KanjiReadings::inCompounds(char16_t kanji) {
  const std::int32_t node = child(0, kanji);
  if (node < 0) return {};
  const auto trie = dictionary_.trie();
  const std::int32_t base = trie[std::size_t(node)].base;
  if (base < 0) return {};
  std::map<std::u16string, int> votes;
  std::map<std::u16string, int> starts;
  int words = 0;
  for (std::size_t code = 1; code < unitOfCode_.size(); ++code) {
    const std::size_t cell = std::size_t(base) + code;
    if (cell >= trie.size()) break;
    if (trie[cell].check != node || !isKanji(unitOfCode_[code])) continue;
    const std::u16string_view second = alone(unitOfCode_[code]);
    const Tokens t = tokensAt(static_cast<std::int32_t>(cell));
    for (std::size_t i = t.first; i < t.first + t.count; ++i) {
      const std::u16string_view whole = reading(i);
      if (!isKatakanaReading(whole)) continue;
      ++words;
      for (std::size_t n = 1; n < whole.size(); ++n) ++starts[std::u16string(whole.substr(0, n))];
      if (!second.empty() && whole.size() > second.size() && whole.ends_with(second))
        ++votes[std::u16string(whole.substr(0, whole.size() - second.size()))];
    }
  }
  std::u16string shared;
  for (const auto& [start, count] : starts)
    if (count >= 2 && 2 * count > words && start.size() > shared.size()) shared = start;
  // The shared start may stop short where the words part (活動 カツドウ, 活気 カッキ: カ): the
  // most frequent first part that lengthens it is the sound.
  std::u16string voted = shared;
  int most = 0;
  for (const auto& [first, count] : votes)
    if (count > most && first.starts_with(shared)) voted = first, most = count;
  return voted;
}

std::u16string_view KanjiReadings::of(char16_t kanji) {
  auto it = cache_.find(kanji);
  if (it == cache_.end()) {
    std::u16string r = inCompounds(kanji);
    if (r.empty()) r = alone(kanji);
    it = cache_.emplace(kanji, std::move(r)).first;
  }
  return it->second;
}

} // namespace mirabo
