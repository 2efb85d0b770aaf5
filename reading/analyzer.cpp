#include "reading/analyzer.h"

#include <algorithm>
#include <limits>

#include "engine/utf.h"

namespace mirabo {
namespace df = dictionary_format;

namespace {

bool compatible(std::uint32_t a, std::uint32_t b) {
  return (df::charMask(a) & df::charMask(b)) != 0;
}

} // namespace

Analyzer::Analyzer(const ReadingDictionary& dictionary)
    : dictionary_(dictionary), header_(dictionary.header()),
      stamp_(dictionary.header().matrixLeft, 0), stampCost_(dictionary.header().matrixLeft, 0),
      stampPrev_(dictionary.header().matrixLeft, -1) {}

// A surrogate pair is one character outside the table; a lone surrogate is one by itself.
std::uint32_t Analyzer::infoAt(std::u16string_view text, std::size_t i, std::size_t& length) const {
  const char16_t u = text[i];
  if (!isSurrogate(u)) {
    length = 1;
    return dictionary_.charInfo()[u];
  }
  length = isHighSurrogate(u) && i + 1 < text.size() && isLowSurrogate(text[i + 1]) ? 2 : 1;
  return header_.defaultInfo;
}

// Each character is tested against the one before it, the first against U+0020.
std::size_t Analyzer::skipSpace(std::u16string_view text, std::size_t p) const {
  std::uint32_t previous = header_.spaceInfo;
  while (p < text.size()) {
    std::size_t length = 0;
    const std::uint32_t info = infoAt(text, p, length);
    if (!compatible(previous, info)) break;
    previous = info;
    p += length;
  }
  return p;
}

void Analyzer::addValue(std::uint32_t value, std::size_t begin, std::size_t end) {
  const std::size_t first = value >> df::kValueCountBits;
  const std::size_t count = value & ((1u << df::kValueCountBits) - 1);
  const auto tokens = dictionary_.tokens();
  if (first > tokens.size() || count > tokens.size() - first) return;
  for (std::size_t i = first; i < first + count && !positionFull(); ++i) {
    const df::Token& t = tokens[i];
    if (!dictionary_.connects(t.left, t.right)) continue; // a damaged entry
    nodes_.push_back({0, static_cast<std::uint32_t>(begin), static_cast<std::uint32_t>(end), -1, -1,
                      static_cast<std::int32_t>(i), t.left, t.right, t.cost});
  }
}

// Every surface that is a prefix of the text at begin, shortest first.
bool Analyzer::addDictionaryWords(std::u16string_view text, std::size_t begin) {
  const auto trie = dictionary_.trie();
  const auto codes = dictionary_.codeMap();
  const std::size_t cells = trie.size();
  const std::size_t before = nodes_.size();
  std::int32_t node = 0;
  const std::size_t end = std::min(text.size(), begin + kMaxWordUnits);
  for (std::size_t i = begin; i < end; ++i) {
    const std::uint16_t code = codes[text[i]];
    const std::int32_t base = trie[std::size_t(node)].base;
    if (code == 0 || base < 0) break;
    const std::size_t next = std::size_t(base) + code;
    if (next >= cells || trie[next].check != node) break;
    node = static_cast<std::int32_t>(next);
    const std::int32_t childBase = trie[next].base;
    if (childBase < 0) {
      addValue(static_cast<std::uint32_t>(-(childBase + 1)), begin, i + 1);
      break;
    }
    const std::size_t terminal = std::size_t(childBase);
    if (terminal < cells && trie[terminal].check == node && trie[terminal].base < 0)
      addValue(static_cast<std::uint32_t>(-(trie[terminal].base + 1)), begin, i + 1);
  }
  return nodes_.size() > before;
}

void Analyzer::addUnknownSpan(std::uint32_t category, std::size_t begin, std::size_t end) {
  const df::Category& c = dictionary_.categories()[category];
  const auto templates = dictionary_.templates();
  const std::size_t last =
      std::min(std::size_t(c.templateStart) + c.templateCount, templates.size());
  for (std::size_t k = c.templateStart; k < last && !positionFull(); ++k) {
    const df::Template& t = templates[k];
    if (!dictionary_.connects(t.left, t.right)) continue; // a damaged entry
    nodes_.push_back({0, static_cast<std::uint32_t>(begin), static_cast<std::uint32_t>(end), -1, -1,
                      -1 - static_cast<std::int32_t>(k), t.left, t.right, t.cost});
  }
}

// Unknown words come from the first character's category: with GROUP the whole run of
// compatible characters (each against the one before it) when it is not too long, then every
// length up to LENGTH over characters compatible with the first.
void Analyzer::addUnknownWords(std::u16string_view text, std::size_t begin, bool found) {
  std::size_t firstLength = 0;
  const std::uint32_t first = infoAt(text, begin, firstLength);
  const std::uint32_t category = dictionary_.categoryOf(first);
  const df::Category& c = dictionary_.categories()[category];
  if (found && !c.invoke) return;
  const std::size_t before = nodes_.size();
  if (c.group) {
    std::uint32_t previous = first;
    std::size_t end = begin + firstLength;
    std::size_t followers = 0;
    // Past the limit the run makes no word, so there is no need to find its end (a long run
    // would otherwise be scanned again from every position inside it).
    while (end < text.size() && followers <= df::kMaxGroupFollowers) {
      std::size_t length = 0;
      const std::uint32_t info = infoAt(text, end, length);
      if (!compatible(previous, info)) break;
      previous = info;
      end += length;
      ++followers;
    }
    if (followers <= df::kMaxGroupFollowers) addUnknownSpan(category, begin, end);
  }
  std::size_t end = begin + firstLength;
  for (std::size_t n = 1; n <= c.length; ++n) {
    addUnknownSpan(category, begin, end);
    if (end >= text.size() || end - begin >= kMaxWordUnits) break;
    std::size_t length = 0;
    if (!compatible(first, infoAt(text, end, length))) break;
    end += length;
  }
  if (!found && nodes_.size() == before) addUnknownSpan(category, begin, begin + firstLength);
}

bool Analyzer::positionFull() const {
  return nodes_.size() - positionFirst_ >= kMaxNodesPerPosition;
}

// The nodes that end at position, in the order they are visited: each left id of the nodes that
// start there reads them all, from one small array instead of the list through the lattice.
void Analyzer::gatherPredecessors(std::size_t position) {
  predecessors_.clear();
  for (std::int32_t k = endHead_[position]; k >= 0; k = nodes_[std::size_t(k)].nextAtEnd) {
    const Node& n = nodes_[std::size_t(k)];
    predecessors_.push_back({n.cost, n.right, k});
  }
}

std::int32_t Analyzer::bestBefore(std::uint16_t left, std::int64_t& cost) const {
  const std::int16_t* row = dictionary_.matrix().data() + std::size_t(left) * header_.matrixRight;
  std::int64_t best = std::numeric_limits<std::int64_t>::max();
  std::int32_t bestNode = -1;
  for (const Predecessor& p : predecessors_) {
    const std::int64_t c = p.cost + row[p.right];
    if (c < best) {
      best = c;
      bestNode = p.node;
    }
  }
  cost = best;
  return bestNode;
}

// Nodes of one start position share their predecessors, so the best one is looked up once per
// left context id.
void Analyzer::connect(std::size_t first, std::size_t position) {
  if (++generation_ == 0) {
    std::fill(stamp_.begin(), stamp_.end(), 0u);
    generation_ = 1;
  }
  gatherPredecessors(position);
  for (std::size_t k = first; k < nodes_.size(); ++k) {
    Node& n = nodes_[k];
    if (stamp_[n.left] != generation_) {
      stamp_[n.left] = generation_;
      stampPrev_[n.left] = bestBefore(n.left, stampCost_[n.left]);
    }
    n.prev = stampPrev_[n.left];
    n.cost = stampCost_[n.left] + n.wordCost;
  }
  // Predecessor lists run from the latest start to the earliest, and within one start in the
  // order the nodes were made: ties go to the first node found.
  for (std::size_t k = nodes_.size(); k-- > first;) {
    Node& n = nodes_[k];
    n.nextAtEnd = endHead_[n.end];
    endHead_[n.end] = static_cast<std::int32_t>(k);
  }
}

void Analyzer::analyze(std::u16string_view text, std::vector<Morpheme>& path) {
  path.clear();
  nodes_.clear();
  endHead_.assign(text.size() + 1, -1);
  nodes_.push_back({0, 0, 0, -1, -1, 0, 0, 0, 0});
  endHead_[0] = 0;
  for (std::size_t p = 0; p < text.size(); ++p) {
    if (endHead_[p] < 0) continue;
    const std::size_t begin = skipSpace(text, p);
    if (begin == text.size()) continue;
    const std::size_t first = nodes_.size();
    positionFirst_ = first;
    const bool found = addDictionaryWords(text, begin);
    addUnknownWords(text, begin, found);
    connect(first, p);
  }
  // The end attaches where the last word ends; trailing whitespace belongs to no word.
  std::size_t last = text.size();
  while (endHead_[last] < 0) --last;
  std::int64_t cost = 0;
  gatherPredecessors(last);
  std::int32_t k = bestBefore(0, cost);
  for (; k > 0; k = nodes_[std::size_t(k)].prev) {
    const Node& n = nodes_[std::size_t(k)];
    path.push_back({0, n.begin, n.end, n.entry});
  }
  std::reverse(path.begin(), path.end());
  std::uint32_t previousEnd = 0;
  for (Morpheme& m : path) {
    m.spaceBegin = previousEnd;
    previousEnd = m.end;
  }
}

std::u16string_view Analyzer::readingOf(const Morpheme& m) const {
  if (!m.known()) return {};
  return dictionary_.readingOf(dictionary_.tokens()[std::size_t(m.entry)]);
}

void Analyzer::rawReading(std::u16string_view text, std::u16string& out) {
  out.clear();
  analyze(text, path_);
  for (const Morpheme& m : path_) {
    out.append(text.substr(m.spaceBegin, m.begin - m.spaceBegin));
    if (m.known())
      out.append(readingOf(m));
    else
      out.append(text.substr(m.begin, m.end - m.begin));
  }
}

} // namespace mirabo
