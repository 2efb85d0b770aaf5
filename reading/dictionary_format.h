#pragma once
// The compiled reading dictionary: one little-endian file written by tools/dict_compile and
// read by ReadingDictionary. Every section starts at an 8-byte boundary, so a loader that keeps
// the file in an aligned buffer can view the sections in place.
#include <bit>
#include <cstddef>
#include <cstdint>

namespace mirabo::dictionary_format {

static_assert(std::endian::native == std::endian::little, "the file is read in place");

inline constexpr char kMagic[8] = {'M', 'R', 'B', 'Y', 'O', 'M', 'I', '1'};
inline constexpr std::uint32_t kVersion = 1;

enum Section : std::uint32_t {
  kCodeMap,    // uint16 per UTF-16 unit: its trie code, 0 when no surface holds it
  kTrie,       // TrieCell[]: double array over trie codes; code 0 marks "a word ends here"
  kTokens,     // Token[]: entries grouped by surface, entries of one surface in source order
  kReadings,   // char16_t[]: katakana readings, shared between entries
  kMatrix,     // int16[matrixLeft * matrixRight]: cost of right id r followed by left id l at
               // [l * matrixRight + r], so one row holds every predecessor of one node
  kCharInfo,   // uint32 per UTF-16 unit: see charCategory / charMask
  kCategories, // Category[]
  kTemplates,  // Template[]: unknown-word templates, grouped by category in source order
  kSectionCount
};

struct SectionEntry {
  std::uint32_t offset;
  std::uint32_t size;
};

struct Header {
  char magic[8];
  std::uint32_t version;
  std::uint32_t fileSize;
  std::uint32_t matrixRight; // right ids (of the word on the left)
  std::uint32_t matrixLeft;  // left ids (of the word on the right)
  std::uint32_t spaceInfo;   // char info of U+0020, where whitespace skipping starts
  std::uint32_t defaultInfo; // char info for characters outside the table (surrogate pairs)
  SectionEntry sections[kSectionCount];
};
static_assert(sizeof(Header) == 32 + 8 * kSectionCount);
static_assert(offsetof(Header, sections) == 32);

// A cell with a negative base is a leaf: -(base + 1) is its value. A terminal cell (reached by
// code 0) carries the value of the word ending at its parent the same way.
struct TrieCell {
  std::int32_t base;
  std::int32_t check; // parent cell, or negative when free
};
static_assert(sizeof(TrieCell) == 8);

// A trie value names a run of tokens: first token << 8 | token count.
inline constexpr std::uint32_t kValueCountBits = 8;

struct Token {
  std::uint16_t left;
  std::uint16_t right;
  std::int16_t cost;
  std::uint16_t readingLength;
  std::uint32_t readingOffset;
};
static_assert(sizeof(Token) == 12);
static_assert(offsetof(Token, readingOffset) == 8);

struct Category {
  std::uint8_t invoke;
  std::uint8_t group;
  std::uint8_t length;
  std::uint8_t reserved;
  std::uint16_t templateStart;
  std::uint16_t templateCount;
};
static_assert(sizeof(Category) == 8);

struct Template {
  std::uint16_t left;
  std::uint16_t right;
  std::int16_t cost;
  std::uint16_t reserved;
};
static_assert(sizeof(Template) == 8);

// Char info: bits 0-7 the character's own category, bits 8-31 every category it is compatible
// with (its own included).
inline constexpr std::uint32_t kMaxCategories = 24;
inline constexpr std::uint32_t charCategory(std::uint32_t info) {
  return info & 0xFFu;
}
inline constexpr std::uint32_t charMask(std::uint32_t info) {
  return info >> 8;
}
inline constexpr std::uint32_t makeCharInfo(std::uint32_t category, std::uint32_t mask) {
  return category | (mask << 8);
}

inline constexpr std::uint32_t kMaxGroupFollowers = 24; // longer runs make no grouped word

} // namespace mirabo::dictionary_format
