// context_order: how often the analysis reads each context id of a dictionary, over the lines
// of a text on standard input, printed as the order file dict_compile --order takes (the ids
// read most often first, so that the cost matrix's busy corner is one small block).
//   context_order --dict PATH < text
// Run it on a dictionary compiled without --order: the ids it prints are that file's.
#include "engine/utf.h"
#include "reading/reading_dictionary.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <iostream>
#include <numeric>
#include <string>
#include <vector>

namespace {

namespace df = mirabo::dictionary_format;

struct Counts {
  std::vector<unsigned long long> left, right;
  void add(std::uint16_t l, std::uint16_t r) {
    if (l < left.size()) ++left[l];
    if (r < right.size()) ++right[r];
  }
};

// Every dictionary word that starts at begin, as the lattice makes them.
void countWordsAt(const mirabo::ReadingDictionary& d, std::u16string_view text, std::size_t begin,
                  Counts& counts) {
  const auto trie = d.trie();
  const auto codes = d.codeMap();
  const auto tokens = d.tokens();
  auto addValue = [&](std::int32_t base) {
    const auto value = static_cast<std::uint32_t>(-(base + 1));
    const std::size_t first = value >> df::kValueCountBits;
    const std::size_t count = value & ((1u << df::kValueCountBits) - 1);
    for (std::size_t i = first; i < first + count && i < tokens.size(); ++i)
      counts.add(tokens[i].left, tokens[i].right);
  };
  std::int32_t node = 0;
  for (std::size_t i = begin; i < text.size(); ++i) {
    const std::uint16_t code = codes[text[i]];
    const std::int32_t base = trie[std::size_t(node)].base;
    if (code == 0 || base < 0) return;
    const std::size_t next = std::size_t(base) + code;
    if (next >= trie.size() || trie[next].check != node) return;
    node = static_cast<std::int32_t>(next);
    const std::int32_t childBase = trie[next].base;
    if (childBase < 0) return addValue(childBase);
    const std::size_t terminal = std::size_t(childBase);
    if (terminal < trie.size() && trie[terminal].check == node && trie[terminal].base < 0)
      addValue(trie[terminal].base);
  }
}

void countUnknownAt(const mirabo::ReadingDictionary& d, char16_t unit, Counts& counts) {
  const df::Category& c = d.categories()[d.categoryOf(d.charInfo()[unit])];
  const auto templates = d.templates();
  for (std::size_t k = c.templateStart; k < std::size_t(c.templateStart) + c.templateCount; ++k)
    if (k < templates.size()) counts.add(templates[k].left, templates[k].right);
}

void printOrder(const char* name, const std::vector<unsigned long long>& counts) {
  std::vector<std::size_t> ids(counts.size());
  std::iota(ids.begin(), ids.end(), 0);
  std::stable_sort(ids.begin(), ids.end(),
                   [&](std::size_t a, std::size_t b) { return counts[a] > counts[b]; });
  std::printf("%s", name);
  for (std::size_t id : ids) std::printf(" %zu", id);
  std::printf("\n");
}

} // namespace

int main(int argc, char** argv) {
  if (argc != 3 || std::strcmp(argv[1], "--dict") != 0) {
    std::fprintf(stderr, "usage: context_order --dict PATH < text\n");
    return 2;
  }
  auto d = mirabo::ReadingDictionary::fromMapping(
      mirabo::MappedFile::open(argv[2], mirabo::ReadingDictionary::kLargestFile),
      mirabo::DictionaryCheck::Entries);
  if (!d) {
    std::fprintf(stderr, "context_order: %s is not a usable dictionary\n", argv[2]);
    return 1;
  }
  Counts counts{std::vector<unsigned long long>(d->header().matrixLeft),
                std::vector<unsigned long long>(d->header().matrixRight)};
  std::size_t lines = 0;
  for (std::string line; std::getline(std::cin, line); ++lines) {
    const std::u16string text = mirabo::utf8ToUtf16(line);
    for (std::size_t p = 0; p < text.size(); ++p) {
      countWordsAt(*d, text, p, counts);
      countUnknownAt(*d, text[p], counts);
    }
  }
  std::printf("# Context ids by how often the analysis reads them (the most read first), counted\n"
              "# by tools/context_order over %zu lines; dict_compile --order renumbers them so.\n",
              lines);
  printOrder("left", counts.left);
  printOrder("right", counts.right);
  return 0;
}
