#pragma once
// The lattice search over a compiled dictionary: at every position where a word ends, the
// dictionary words that start there (after any whitespace) and the unknown words its character
// categories call for; each node keeps its cheapest predecessor, and the path back from the end
// is the analysis.
#include "reading/reading_dictionary.h"

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace mirabo {

struct Morpheme {
  std::uint32_t spaceBegin; // whitespace skipped before the word starts here
  std::uint32_t begin;
  std::uint32_t end;
  std::int32_t entry; // dictionary token index, or -1 - template index for an unknown word
  bool known() const { return entry >= 0; }
};

// Bounds on the work at one position, far above anything the shipped dictionary needs (its
// longest surface has 25 units and no position makes more than about 70 nodes), so that any
// dictionary the loader accepts keeps the analysis linear in the text: a crafted trie could
// otherwise match ever longer surfaces, or a category make thousands of unknown words.
inline constexpr std::size_t kMaxWordUnits = 64;
inline constexpr std::size_t kMaxNodesPerPosition = 256;

class Analyzer {
public:
  explicit Analyzer(const ReadingDictionary& dictionary);

  // The best path through text. Any units are accepted; line breaks are ordinary characters.
  void analyze(std::u16string_view text, std::vector<Morpheme>& path);
  // The dictionary's katakana reading of a known word; empty for an unknown one.
  std::u16string_view readingOf(const Morpheme& m) const;
  // The form a line analyzer prints: each word's whitespace, then its reading when known or its
  // surface when not.
  void rawReading(std::u16string_view text, std::u16string& out);
  // The nodes the last analysis made, its start node included: the measure of its work.
  std::size_t nodeCount() const { return nodes_.size(); }

private:
  struct Node {
    std::int64_t cost;
    std::uint32_t begin;
    std::uint32_t end;
    std::int32_t prev;
    std::int32_t nextAtEnd;
    std::int32_t entry;
    std::uint16_t left;
    std::uint16_t right;
    std::int32_t wordCost;
  };

  std::uint32_t infoAt(std::u16string_view text, std::size_t i, std::size_t& length) const;
  std::size_t skipSpace(std::u16string_view text, std::size_t p) const;
  bool addDictionaryWords(std::u16string_view text, std::size_t begin);
  void addValue(std::uint32_t value, std::size_t begin, std::size_t end);
  void addUnknownWords(std::u16string_view text, std::size_t begin, bool found);
  void addUnknownSpan(std::uint32_t category, std::size_t begin, std::size_t end);
  bool positionFull() const;
  struct Predecessor {
    std::int64_t cost;
    std::uint32_t right;
    std::int32_t node;
  };

  void connect(std::size_t first, std::size_t position);
  void gatherPredecessors(std::size_t position);
  std::int32_t bestBefore(std::uint16_t left, std::int64_t& cost) const;

  const ReadingDictionary& dictionary_;
  const dictionary_format::Header& header_;
  std::vector<Node> nodes_;
  std::vector<std::int32_t> endHead_;
  std::vector<Predecessor> predecessors_; // of the position being connected
  std::vector<std::uint32_t> stamp_;
  std::vector<std::int64_t> stampCost_;
  std::vector<std::int32_t> stampPrev_;
  std::uint32_t generation_ = 0;
  std::size_t positionFirst_ = 0; // the first node made at the current start position
  std::vector<Morpheme> path_;
};

} // namespace mirabo
