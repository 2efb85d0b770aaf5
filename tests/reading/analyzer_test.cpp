#include "reading/analyzer.h"

#include <gtest/gtest.h>

#include "tests/reading/reading_test_dictionary.h"

#include <algorithm>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

namespace mirabo {
namespace {

namespace df = dictionary_format;

// A small dictionary that the loader accepts, made to be as costly as the format allows: every
// unit is one character category; the trie holds the surfaces "a", "aa", "aaa", ... up to
// depth units, each with one entry; the category makes unknown words of up to length
// characters from templates templates each.
class CraftedDictionary {
public:
  CraftedDictionary(std::size_t depth, std::uint8_t length, std::uint16_t templates) {
    // Node k of the chain is cell 3k; its terminal is cell 3k + 1; "a" has code 2.
    std::vector<df::TrieCell> trie(3 * depth + 3, df::TrieCell{0, -1});
    for (std::size_t k = 0; k <= depth; ++k) {
      trie[3 * k].base = static_cast<std::int32_t>(3 * k + 1);
      if (k > 0) {
        trie[3 * k].check = static_cast<std::int32_t>(3 * (k - 1));
        trie[3 * k + 1] = {-1 - static_cast<std::int32_t>(1), static_cast<std::int32_t>(3 * k)};
      }
    }
    trie[3 * depth].base = static_cast<std::int32_t>(3 * depth + 1); // the last one is a node too
    std::vector<std::uint16_t> codes(0x10000, 0);
    codes[u'a'] = depth > 0 ? 2 : 0;
    const df::Token token{0, 0, 100, 1, 0};
    const char16_t reading[4] = {u'ア', 0, 0, 0};
    const std::int16_t matrix[4] = {0, 0, 0, 0};
    std::vector<std::uint32_t> info(0x10000, df::makeCharInfo(0, 1));
    const df::Category category{1, 1, length, 0, 0, templates};
    std::vector<df::Template> unknown(templates, df::Template{0, 0, 500, 0});

    df::Header h{};
    std::memcpy(h.magic, df::kMagic, sizeof h.magic);
    h.version = df::kVersion;
    h.matrixRight = 1;
    h.matrixLeft = 1;
    h.spaceInfo = df::makeCharInfo(0, 0); // nothing is whitespace
    h.defaultInfo = df::makeCharInfo(0, 1);
    bytes_.resize(sizeof h);
    add(h, df::kCodeMap, codes.data(), codes.size() * 2);
    add(h, df::kTrie, trie.data(), trie.size() * sizeof(df::TrieCell));
    add(h, df::kTokens, &token, sizeof token);
    add(h, df::kReadings, reading, 2);
    add(h, df::kMatrix, matrix, 2);
    add(h, df::kCharInfo, info.data(), info.size() * 4);
    add(h, df::kCategories, &category, sizeof category);
    add(h, df::kTemplates, unknown.data(), unknown.size() * sizeof(df::Template));
    h.fileSize = static_cast<std::uint32_t>(bytes_.size());
    std::memcpy(bytes_.data(), &h, sizeof h);
    dictionary_ = ReadingDictionary::fromBytes(bytes_);
  }

  const ReadingDictionary* dictionary() const { return dictionary_.get(); }

private:
  void add(df::Header& h, df::Section section, const void* data, std::size_t size) {
    const std::size_t offset = bytes_.size();
    h.sections[section] = {static_cast<std::uint32_t>(offset), static_cast<std::uint32_t>(size)};
    bytes_.resize(offset + (size + 7) / 8 * 8, 0);
    std::memcpy(bytes_.data() + offset, data, size);
  }

  std::vector<unsigned char> bytes_;
  std::unique_ptr<ReadingDictionary> dictionary_;
};

// The work of one analysis grows with the text, never with its square, whatever the accepted
// dictionary: long chains of surfaces and categories that make many unknown words are cut
// at a bound per position.
TEST(Analyzer, AnyAcceptedDictionaryKeepsTheWorkLinear) {
  struct Case {
    const char* name;
    std::size_t depth;
    std::uint8_t length;
    std::uint16_t templates;
    std::size_t units;
  } cases[] = {
      {"surfaces as long as the text", 6000, 0, 1, 4000},
      {"many unknown words per position", 0, 255, 300, 200},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const std::u16string text(c.units, u'a');
    CraftedDictionary crafted(c.depth, c.length, c.templates);
    ASSERT_NE(crafted.dictionary(), nullptr) << "the loader accepts it";
    Analyzer analyzer(*crafted.dictionary());
    std::vector<Morpheme> path;
    analyzer.analyze(text, path);
    EXPECT_LE(analyzer.nodeCount(), text.size() * kMaxNodesPerPosition + 1);
    ASSERT_FALSE(path.empty());
    EXPECT_EQ(path.front().begin, 0u);
    EXPECT_EQ(path.back().end, text.size());
  }
}

// The bounds leave the shipped dictionary untouched: its longest surface and the most nodes a
// position can make stay far below them (the comparisons with the oracle check the results).
TEST(Analyzer, TheShippedDictionaryStaysFarBelowTheBounds) {
  const auto bytes = testing::shippedDictionaryBytes();
  auto dictionary = ReadingDictionary::fromBytes(bytes);
  ASSERT_NE(dictionary, nullptr);
  const auto trie = dictionary->trie();
  auto valueCount = [](std::int32_t base) {
    return static_cast<std::size_t>(static_cast<std::uint32_t>(-(base + 1)) &
                                    ((1u << df::kValueCountBits) - 1));
  };
  // Per cell: its depth, and the entries a walk from the root to it finds on the way.
  std::vector<std::size_t> depth(trie.size(), 0), entries(trie.size(), 0);
  std::vector<bool> known(trie.size(), false);
  known[0] = true;
  std::size_t deepest = 0, most = 0;
  for (std::size_t cell = 1; cell < trie.size(); ++cell) {
    std::vector<std::size_t> chain;
    for (std::size_t c = cell; !known[c]; c = static_cast<std::size_t>(trie[c].check)) {
      if (trie[c].check < 0 || static_cast<std::size_t>(trie[c].check) >= trie.size()) break;
      chain.push_back(c);
    }
    if (chain.empty() || !known[static_cast<std::size_t>(trie[chain.back()].check)]) continue;
    for (auto k = chain.rbegin(); k != chain.rend(); ++k) {
      const std::size_t c = *k;
      const std::size_t parent = static_cast<std::size_t>(trie[c].check);
      std::size_t found = 0;
      if (trie[c].base < 0) {
        found = valueCount(trie[c].base);
      } else if (static_cast<std::size_t>(trie[c].base) < trie.size()) {
        const df::TrieCell& terminal = trie[static_cast<std::size_t>(trie[c].base)];
        if (terminal.check == static_cast<std::int32_t>(c) && terminal.base < 0)
          found = valueCount(terminal.base);
      }
      depth[c] = depth[parent] + 1;
      entries[c] = entries[parent] + found;
      known[c] = true;
      deepest = std::max(deepest, depth[c]);
      most = std::max(most, entries[c]);
    }
  }
  std::size_t unknown = 0;
  for (const df::Category& c : dictionary->categories())
    unknown = std::max<std::size_t>(unknown, std::size_t(c.templateCount) * (c.length + 2));
  EXPECT_GT(deepest, 10u);
  EXPECT_LT(deepest, kMaxWordUnits / 2);
  EXPECT_LT(most + unknown, kMaxNodesPerPosition / 2);
}

} // namespace
} // namespace mirabo
