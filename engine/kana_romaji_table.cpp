#include "engine/kana_romaji_table.h"

#include <algorithm>
#include <cstring>
#include <mutex>

namespace mirabo {
namespace {

// A field read as its terminated text: at most 4 units, up to the first zero unit.
std::u16string_view fieldText(const char16_t (&field)[4]) {
  size_t n = 0;
  while (n < 4 && field[n] != 0) ++n;
  return {field, n};
}

// Kana texts of at most 4 units packed into one number, so that equal texts give equal keys.
// A text that cannot be a field's terminated text (longer than 4, or holding a zero unit)
// has no key.
bool packKana(std::u16string_view kana, uint64_t* key) {
  if (kana.size() > 4) return false;
  uint64_t packed = 0;
  for (size_t i = 0; i < kana.size(); ++i) {
    if (kana[i] == 0) return false;
    packed |= uint64_t{kana[i]} << (16 * i);
  }
  *key = packed;
  return true;
}

size_t slotOf(uint64_t key, size_t mask) {
  return static_cast<size_t>((key * 0x9E3779B97F4A7C15ull) >> 32) & mask;
}

void copySpelling(std::u16string_view spelling, char16_t* out) {
  std::memcpy(out, spelling.data(), spelling.size() * sizeof(char16_t));
  out[spelling.size()] = 0;
}

} // namespace

struct KanaRomajiTable::Index {
  struct Slot {
    uint64_t key = 0;
    int32_t head = -1;
  };
  std::vector<KanaRomajiEntry> image;
  std::vector<Slot> slots;
  std::vector<int32_t> next;
};

KanaRomajiTable KanaRomajiTable::fromImage(const void* bytes, size_t size) {
  KanaRomajiTable table;
  size_t count = size / sizeof(KanaRomajiEntry);
  if (!bytes || count == 0) return table;
  if (count > INT32_MAX) count = INT32_MAX;
  table.index_ = indexFor(bytes, count);
  return table;
}

const std::vector<KanaRomajiEntry>& KanaRomajiTable::entries() const {
  static const std::vector<KanaRomajiEntry> none;
  return index_ ? index_->image : none;
}

std::shared_ptr<const KanaRomajiTable::Index> KanaRomajiTable::indexFor(const void* bytes,
                                                                        size_t count) {
  // The program loads the same resource again and again (each test, each tool); the last image
  // is kept, so that loading it again costs a comparison instead of a copy and an index.
  static std::mutex lastMutex;
  static std::shared_ptr<const Index> last;
  std::lock_guard<std::mutex> lock(lastMutex);
  if (last && last->image.size() == count &&
      std::memcmp(last->image.data(), bytes, count * sizeof(KanaRomajiEntry)) == 0)
    return last;

  auto index = std::make_shared<Index>();
  index->image.resize(count);
  std::memcpy(index->image.data(), bytes, count * sizeof(KanaRomajiEntry));
  const std::vector<KanaRomajiEntry>& entries = index->image;
  size_t capacity = 16;
  while (capacity < entries.size() + entries.size() / 2) capacity *= 2;
  index->slots.assign(capacity, Index::Slot{});
  index->next.assign(entries.size(), -1);
  const size_t mask = capacity - 1;
  // Walking backwards and pushing each entry in front of its kana's chain leaves every chain
  // in stored order.
  for (size_t i = entries.size(); i-- > 0;) {
    uint64_t key = 0;
    packKana(fieldText(entries[i].kana), &key);
    size_t s = slotOf(key, mask);
    while (index->slots[s].head >= 0 && index->slots[s].key != key) s = (s + 1) & mask;
    index->next[i] = index->slots[s].head;
    index->slots[s].key = key;
    index->slots[s].head = static_cast<int32_t>(i);
  }
  last = index;
  return last;
}

int32_t KanaRomajiTable::firstEntryOf(std::u16string_view kana) const {
  uint64_t key = 0;
  if (!index_ || !packKana(kana, &key)) return -1;
  const auto& slots = index_->slots;
  const size_t mask = slots.size() - 1;
  for (size_t s = slotOf(key, mask); slots[s].head >= 0; s = (s + 1) & mask)
    if (slots[s].key == key) return slots[s].head;
  return -1;
}

bool KanaRomajiTable::alternativeAt(std::u16string_view kana, int n, char16_t* out) const {
  if (n < 0) return false;
  for (int32_t i = firstEntryOf(kana); i >= 0; i = index_->next[i]) {
    if (n-- == 0) {
      copySpelling(fieldText(index_->image[i].romaji), out);
      return true;
    }
  }
  return false;
}

bool KanaRomajiTable::matchPrefix(std::u16string_view kana, std::u16string_view typed,
                                  char16_t* out) const {
  for (int32_t i = firstEntryOf(kana); i >= 0; i = index_->next[i]) {
    std::u16string_view spelling = fieldText(index_->image[i].romaji);
    if (spelling.starts_with(typed)) {
      copySpelling(spelling, out);
      return true;
    }
  }
  return false;
}

bool KanaRomajiTable::hasEntry(std::u16string_view kana) const {
  return firstEntryOf(kana) >= 0;
}

std::u16string_view KanaRomajiTable::firstSpelling(std::u16string_view kana) const {
  int32_t i = firstEntryOf(kana);
  return i < 0 ? std::u16string_view{} : fieldText(index_->image[i].romaji);
}

int32_t KanaRomajiTable::longestSpelling(std::u16string_view kana) const {
  size_t longest = 0;
  for (int32_t i = firstEntryOf(kana); i >= 0; i = index_->next[i])
    longest = std::max(longest, fieldText(index_->image[i].romaji).size());
  return static_cast<int32_t>(longest);
}

const KanaRomajiTable& programRomajiTable() {
  static const KanaRomajiTable table = loadFromResource();
  return table;
}

} // namespace mirabo
