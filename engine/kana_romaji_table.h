#pragma once
// The kana-romaji table: every accepted romaji spelling of each kana, two-kana combination and
// full-width symbol. Built from res/kana_romaji.txt into a 4864-byte image (304 entries of 16
// bytes) that the executable carries as resource type 201, id 1.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string_view>
#include <vector>

namespace mirabo {

struct KanaRomajiEntry {
  char16_t kana[4];   // up to 4 units, zero-padded; a full field has no terminator
  char16_t romaji[4]; // one accepted spelling, the same rule
};
static_assert(sizeof(KanaRomajiEntry) == 16);

inline constexpr int KanaRomajiResourceType = 201;
inline constexpr int KanaRomajiResourceId = 1;
inline constexpr int KanaRomajiResourceLanguage = 1041;

// A read-only table: copies share one image, so every line of a run can hold the table for the
// price of a pointer.
class KanaRomajiTable {
public:
  KanaRomajiTable() = default;
  // A copy of a resource image; trailing bytes short of a whole entry are ignored. Tables made
  // from the same bytes share one copy.
  static KanaRomajiTable fromImage(const void* bytes, size_t size);

  // The n-th spelling (from 0) of kana, into out (at least 5 units, terminated). False, with
  // out untouched, when kana has fewer spellings.
  bool alternativeAt(std::u16string_view kana, int n, char16_t* out) const;
  // The first spelling of kana that begins with typed, into out (at least 5 units).
  bool matchPrefix(std::u16string_view kana, std::u16string_view typed, char16_t* out) const;
  // Whether some entry's kana is exactly this text.
  bool hasEntry(std::u16string_view kana) const;
  // The first spelling of kana (alternative 0) as a view into the table; empty when none.
  std::u16string_view firstSpelling(std::u16string_view kana) const;
  // The length of the longest spelling of kana; 0 when it has none.
  int32_t longestSpelling(std::u16string_view kana) const;

  const std::vector<KanaRomajiEntry>& entries() const;
  int32_t entryCount() const { return static_cast<int32_t>(entries().size()); }

private:
  // The entries, and for each kana string its entries in stored order: a chain from the kana's
  // first entry. Lookups follow it instead of scanning the whole table, with the same results.
  struct Index;
  static std::shared_ptr<const Index> indexFor(const void* bytes, size_t count);
  int32_t firstEntryOf(std::u16string_view kana) const;

  std::shared_ptr<const Index> index_;
};

// The executable's own table: FindResourceW on the program's module in the Windows build, the
// same generated image compiled in elsewhere. An absent resource gives an empty table.
KanaRomajiTable loadFromResource();

// The executable's table, loaded once and shared by everything that reads it.
const KanaRomajiTable& programRomajiTable();

} // namespace mirabo
