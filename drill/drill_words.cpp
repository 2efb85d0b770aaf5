#include "drill/drill_words.h"

#include <algorithm>
#include <optional>
#include <span>
#include <unordered_map>

namespace mirabo {
namespace {

namespace df = dictionary_format;

// Drill words are short; the walk goes no deeper.
constexpr uint32_t kMaxWordUnitsForDrills = 8;

// Words whose classes are those of drill words: a common noun, a verbal noun, an adjectival noun;
// and words of the classes of people's names: a family name, a given name. The classes are found
// from the words themselves, so any dictionary in IPADIC's form serves.
constexpr std::u16string_view ClassWords[] = {u"学校", u"勉強", u"静か"};
constexpr std::u16string_view NameWords[] = {u"田中", u"太郎"};

struct TrieWalk {
  const ReadingDictionary& dictionary;
  std::vector<char16_t> unitOfCode; // the first unit that maps to each code
};

TrieWalk makeWalk(const ReadingDictionary& dictionary) {
  TrieWalk walk{dictionary, {}};
  const auto codes = dictionary.codeMap();
  for (size_t unit = 0; unit < codes.size(); ++unit) {
    const uint16_t code = codes[unit];
    if (code == 0) continue;
    if (walk.unitOfCode.size() <= code) walk.unitOfCode.resize(size_t{code} + 1, 0);
    if (walk.unitOfCode[code] == 0) walk.unitOfCode[code] = static_cast<char16_t>(unit);
  }
  return walk;
}

// The trie value of a surface, if it is a word.
std::optional<uint32_t> valueOf(const ReadingDictionary& dictionary, std::u16string_view surface) {
  const auto trie = dictionary.trie();
  const auto codes = dictionary.codeMap();
  int32_t node = 0;
  for (size_t i = 0; i < surface.size(); ++i) {
    if (surface[i] >= codes.size()) return std::nullopt;
    const uint16_t code = codes[surface[i]];
    const int32_t base = trie[size_t(node)].base;
    if (code == 0 || base < 0) return std::nullopt;
    const size_t next = size_t(base) + code;
    if (next >= trie.size() || trie[next].check != node) return std::nullopt;
    node = static_cast<int32_t>(next);
    const int32_t childBase = trie[next].base;
    if (childBase < 0) {
      if (i + 1 == surface.size()) return static_cast<uint32_t>(-(childBase + 1));
      return std::nullopt;
    }
  }
  const size_t terminal = size_t(trie[size_t(node)].base);
  if (terminal < trie.size() && trie[terminal].check == node && trie[terminal].base < 0)
    return static_cast<uint32_t>(-(trie[terminal].base + 1));
  return std::nullopt;
}

template <size_t N>
std::vector<uint16_t> classesOf(const ReadingDictionary& dictionary,
                                const std::u16string_view (&words)[N]) {
  std::vector<uint16_t> classes;
  const auto tokens = dictionary.tokens();
  for (std::u16string_view word : words) {
    const std::optional<uint32_t> value = valueOf(dictionary, word);
    if (!value) continue;
    const uint32_t first = *value >> df::kValueCountBits;
    if (first < tokens.size()) classes.push_back(tokens[first].left);
  }
  return classes;
}

bool isWrittenLetter(char16_t c) {
  return (c >= 0x4E00 && c <= 0x9FFF) || c == u'々' || (c >= u'ぁ' && c <= u'ゖ') ||
         (c >= u'ァ' && c <= u'ヺ') || c == u'ー';
}

// The katakana reading as hiragana; empty when some character has no spelling of its own.
std::u16string typableReading(std::u16string_view katakana, const KanaRomajiTable& table) {
  std::u16string out;
  for (char16_t c : katakana) {
    const char16_t h = (c >= u'ァ' && c <= u'ヶ') ? static_cast<char16_t>(c - 0x60) : c;
    if (!table.hasEntry(std::u16string_view(&h, 1))) return {};
    out.push_back(h);
  }
  return out;
}

struct Collector {
  const ReadingDictionary& dictionary;
  const std::vector<uint16_t>& classes;
  const std::vector<uint16_t>& nameClasses;
  std::u16string_view kana;
  const KanaRomajiTable& table;
  std::unordered_map<std::u16string, DrillWord> bySurface;

  bool isDrillClass(const df::Token& token) const {
    return std::find(classes.begin(), classes.end(), token.left) != classes.end();
  }

  // A surface read alike as a common word and as a person's name (ジュンコ the bird and the
  // given name) is as often the name: it is left out. A place of the same name is not a person
  // (布 the cloth and the place).
  bool readAsName(std::span<const df::Token> entries, std::u16string_view reading) const {
    return std::any_of(entries.begin(), entries.end(), [&](const df::Token& other) {
      return std::find(nameClasses.begin(), nameClasses.end(), other.left) != nameClasses.end() &&
             dictionary.readingOf(other) == reading;
    });
  }

  void take(uint32_t value, const std::u16string& surface) {
    if (surface.size() < 1 || surface.size() > 8) return;
    if (!std::all_of(surface.begin(), surface.end(), isWrittenLetter)) return;
    const auto tokens = dictionary.tokens();
    const uint32_t first = value >> df::kValueCountBits;
    const uint32_t count = value & ((1u << df::kValueCountBits) - 1);
    if (first >= tokens.size()) return;
    const auto entries = tokens.subspan(first, std::min<size_t>(count, tokens.size() - first));
    for (const df::Token& token : entries) {
      if (!isDrillClass(token)) continue;
      // Empty, and so passed over, for a reading outside the dictionary's readings.
      const std::u16string_view katakana = dictionary.readingOf(token);
      const std::u16string reading = typableReading(katakana, table);
      if (reading.size() < 2 || reading.find_first_of(kana) == std::u16string::npos) continue;
      if (readAsName(entries, katakana)) continue;
      auto [at, added] = bySurface.try_emplace(surface, DrillWord{surface, reading, token.cost});
      if (!added && token.cost < at->second.cost) at->second = {surface, reading, token.cost};
    }
  }
};

// Depth first over the double array: a cell's children are the cells that name it as their
// parent, so one pass over the cells lists them all (grouped by parent, as offsets into one
// array). A child reached by code 0 carries the word that ends at its parent; a leaf (negative
// base) reached by any other code the word that ends with it.
void walkTrie(const TrieWalk& walk, Collector& collector) {
  const auto trie = walk.dictionary.trie();
  const size_t cells = trie.size();
  std::vector<uint32_t> start(cells + 1, 0);
  for (size_t i = 1; i < cells; ++i) {
    const int32_t parent = trie[i].check;
    if (parent >= 0 && size_t(parent) < cells && size_t(parent) != i) ++start[size_t(parent) + 1];
  }
  for (size_t i = 0; i < cells; ++i) start[i + 1] += start[i];
  std::vector<int32_t> children(start[cells]);
  std::vector<uint32_t> filled(start.begin(), start.end() - 1);
  for (size_t i = 1; i < cells; ++i) {
    const int32_t parent = trie[i].check;
    if (parent >= 0 && size_t(parent) < cells && size_t(parent) != i)
      children[filled[size_t(parent)]++] = static_cast<int32_t>(i);
  }
  struct Frame {
    int32_t node;
    uint32_t depth;
    char16_t unit; // the last unit of the node's surface
  };
  std::vector<Frame> stack{{0, 0, 0}};
  std::u16string surface;
  while (!stack.empty()) {
    const Frame frame = stack.back();
    stack.pop_back();
    if (frame.depth > 0) {
      surface.resize(frame.depth - 1);
      surface.push_back(frame.unit);
    }
    const int32_t base = trie[size_t(frame.node)].base;
    if (base < 0) {
      collector.take(static_cast<uint32_t>(-(base + 1)), surface);
      continue;
    }
    if (frame.depth >= kMaxWordUnitsForDrills) continue;
    for (uint32_t k = start[size_t(frame.node)]; k < start[size_t(frame.node) + 1]; ++k) {
      const int32_t child = children[k];
      const int64_t code = int64_t{child} - base;
      if (code == 0) {
        if (trie[size_t(child)].base < 0)
          collector.take(static_cast<uint32_t>(-(trie[size_t(child)].base + 1)), surface);
        continue;
      }
      if (code < 0 || size_t(code) >= walk.unitOfCode.size()) continue;
      stack.push_back({child, frame.depth + 1, walk.unitOfCode[size_t(code)]});
    }
  }
}

} // namespace

std::vector<DrillWord> drillWords(const ReadingDictionary& dictionary, std::u16string_view kana,
                                  const KanaRomajiTable& table) {
  if (kana.empty() || dictionary.trie().empty()) return {};
  const std::vector<uint16_t> classes = classesOf(dictionary, ClassWords);
  if (classes.empty()) return {};
  const std::vector<uint16_t> nameClasses = classesOf(dictionary, NameWords);
  Collector collector{dictionary, classes, nameClasses, kana, table, {}};
  walkTrie(makeWalk(dictionary), collector);
  std::vector<DrillWord> words;
  words.reserve(collector.bySurface.size());
  for (auto& [surface, word] : collector.bySurface) words.push_back(std::move(word));
  std::sort(words.begin(), words.end(), [](const DrillWord& a, const DrillWord& b) {
    if (a.cost != b.cost) return a.cost < b.cost;
    return a.surface < b.surface;
  });
  return words;
}

} // namespace mirabo
