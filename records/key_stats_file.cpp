/*
 * Converts weak-key totals to and from a checksummed binary image, and picks which set of totals
 * an input method uses. Writing builds the body first, then puts a header with its counts and
 * checksum in front. When reading, readHeader must accept the image before the unchecked Reader
 * walks letters, kana and confusions in that order, and the caller gets the result only after
 * every check has passed.
 */
#include "records/key_stats_file.h"

#include <memory>

namespace mirabo {
namespace {

constexpr uint8_t Magic[4] = {'M', 'R', 'B', 'K'};
constexpr size_t LetterRecordSize = 4 * 3 + 8 + 4 * TimeBuckets;
constexpr size_t KanaRecordSize = 12;
constexpr size_t ConfusionRecordSize = 8;

uint32_t fnv1a(const uint8_t* bytes, size_t size) {
  uint32_t hash = 2166136261u;
  for (size_t i = 0; i < size; ++i) {
    hash ^= bytes[i];
    hash *= 16777619u;
  }
  return hash;
}

class Writer {
public:
  void u16(uint16_t v) { put(v, 2); }
  void u32(uint32_t v) { put(v, 4); }
  void u64(uint64_t v) { put(v, 8); }
  std::vector<uint8_t> bytes;

private:
  void put(uint64_t v, int n) {
    // Low byte first whatever the host's own order: u16(0x1234) appends 0x34, then 0x12.
    for (int i = 0; i < n; ++i) bytes.push_back(static_cast<uint8_t>(v >> (8 * i)));
  }
};

// Reads inside a buffer whose length was checked beforehand.
class Reader {
public:
  explicit Reader(const uint8_t* bytes) : p_(bytes) {}
  uint16_t u16() { return static_cast<uint16_t>(get(2)); }
  uint32_t u32() { return static_cast<uint32_t>(get(4)); }
  uint64_t u64() { return get(8); }

private:
  uint64_t get(int n) {
    uint64_t v = 0;
    for (int i = 0; i < n; ++i) v |= uint64_t{p_[i]} << (8 * i);
    p_ += n;
    return v;
  }
  const uint8_t* p_;
};

struct Header {
  uint32_t kanaRecords;
  uint32_t confusionRecords;
};

bool readHeader(const uint8_t* bytes, size_t size, Header& header) {
  if (size < KeyStatsHeaderSize) return false;
  for (size_t i = 0; i < 4; ++i)
    if (bytes[i] != Magic[i]) return false;
  Reader r(bytes + 4);
  // The reads depend on the left-to-right order of ||, as each one moves the reader on to the next
  // field.
  if (r.u16() != KeyStatsVersion || r.u16() != KeyStatsHeaderSize || r.u16() != LetterCount ||
      r.u16() != TimeBuckets)
    return false;
  header.kanaRecords = r.u32();
  header.confusionRecords = r.u32();
  const uint32_t checksum = r.u32();
  // Summed in 64 bits so that huge counts cannot wrap to a matching size. With 95 letters of 220
  // bytes, two kana and three confusions, the image must have 24 + 20900 + 24 + 24 = 20972 bytes.
  const uint64_t expected = KeyStatsHeaderSize + uint64_t{LetterCount} * LetterRecordSize +
                            uint64_t{header.kanaRecords} * KanaRecordSize +
                            uint64_t{header.confusionRecords} * ConfusionRecordSize;
  if (expected != size) return false;
  return fnv1a(bytes + KeyStatsHeaderSize, size - KeyStatsHeaderSize) == checksum;
}

bool readLetter(Reader& r, LetterStats& letter) {
  letter.keys = r.u32();
  letter.misses = r.u32();
  letter.timed = r.u32();
  letter.timeSumMs = r.u64();
  uint64_t bucketed = 0;
  for (uint32_t& n : letter.times) bucketed += (n = r.u32());
  // The first test keeps keys - misses from wrapping below zero in the second: 10 keys with 3
  // misses allow at most 7 timed ones.
  return letter.misses <= letter.keys && letter.timed <= letter.keys - letter.misses &&
         bucketed == letter.timed;
}

bool readKana(Reader& r, uint32_t count, KeyStats& stats) {
  int last = -1;
  for (uint32_t i = 0; i < count; ++i) {
    const char16_t unit = r.u16();
    const uint16_t reserved = r.u16();
    const uint32_t keys = r.u32();
    const uint32_t misses = r.u32();
    const std::optional<int> slot = kanaSlotOf(unit);
    // Slots must rise strictly, which also refuses duplicates; starting last at -1 lets slot 0
    // through.
    if (!slot || *slot <= last || reserved != 0 || keys == 0 || misses > keys) return false;
    stats.kana[static_cast<size_t>(*slot)] = {keys, misses};
    last = *slot;
  }
  return true;
}

bool readConfusions(Reader& r, uint32_t count, KeyStats& stats) {
  int last = -1;
  for (uint32_t i = 0; i < count; ++i) {
    const std::optional<int> expected = letterIndex(r.u16());
    const char16_t typed = r.u16();
    const uint32_t n = r.u32();
    if (!expected || n == 0) return false;
    const int kind = typedIndex(typed);
    // Converting the kind back must give the same unit, so a code that merely falls into a kind is
    // refused unless it is the one the writer uses for it.
    if (typedOfIndex(kind) != typed) return false;
    // The pair is flattened to one number, expected letter first, so a single comparison enforces
    // both sort keys and refuses repeats.
    const int order = *expected * TypedKinds + kind;
    if (order <= last) return false;
    stats.confusions[static_cast<size_t>(*expected)][static_cast<size_t>(kind)] = n;
    last = order;
  }
  return true;
}

// Every miss of a letter was counted with the key typed instead.
bool confusionsMatchMisses(const KeyStats& stats) {
  for (size_t e = 0; e < stats.letters.size(); ++e) {
    uint64_t sum = 0;
    for (uint32_t n : stats.confusions[e]) sum += n;
    if (sum != stats.letters[e].misses) return false;
  }
  return true;
}

} // namespace

std::vector<uint8_t> keyStatsImage(const KeyStats& stats) {
  Writer body;
  for (const LetterStats& letter : stats.letters) {
    body.u32(letter.keys);
    body.u32(letter.misses);
    body.u32(letter.timed);
    body.u64(letter.timeSumMs);
    for (uint32_t n : letter.times) body.u32(n);
  }
  uint32_t kanaRecords = 0;
  // Walking the slots upward gives the order readKana demands; unused ones are left out, as it
  // refuses a record with zero keys.
  for (int slot = 0; slot < KanaSlots; ++slot) {
    const KanaCount& kana = stats.kana[static_cast<size_t>(slot)];
    if (kana.keys == 0) continue;
    body.u16(kanaOfSlot(slot));
    body.u16(0);
    body.u32(kana.keys);
    body.u32(kana.misses);
    ++kanaRecords;
  }
  uint32_t confusionRecords = 0;
  for (int e = 0; e < LetterCount; ++e) {
    for (int k = 0; k < TypedKinds; ++k) {
      const uint32_t n = stats.confusions[static_cast<size_t>(e)][static_cast<size_t>(k)];
      if (n == 0) continue;
      body.u16(static_cast<uint16_t>(FirstLetter + e));
      body.u16(typedOfIndex(k));
      body.u32(n);
      ++confusionRecords;
    }
  }
  Writer image;
  image.bytes.assign(Magic, Magic + 4);
  image.u16(KeyStatsVersion);
  image.u16(KeyStatsHeaderSize);
  image.u16(LetterCount);
  image.u16(TimeBuckets);
  image.u32(kanaRecords);
  image.u32(confusionRecords);
  image.u32(fnv1a(body.bytes.data(), body.bytes.size()));
  image.bytes.insert(image.bytes.end(), body.bytes.begin(), body.bytes.end());
  return image.bytes;
}

bool readKeyStatsImage(KeyStats& stats, const uint8_t* bytes, size_t size) {
  Header header{};
  if (!bytes || size > KeyStatsMaxImage || !readHeader(bytes, size, header)) return false;
  // Filled apart from stats, so a failure halfway leaves the caller's totals alone. It starts
  // zeroed, which is the value of every kana and confusion the image omits.
  auto read = std::make_unique<KeyStats>();
  Reader r(bytes + KeyStatsHeaderSize);
  for (LetterStats& letter : read->letters)
    if (!readLetter(r, letter)) return false;
  if (!readKana(r, header.kanaRecords, *read) ||
      !readConfusions(r, header.confusionRecords, *read) || !confusionsMatchMisses(*read))
    return false;
  stats = *read;
  return true;
}

// Kana has totals of its own and every other method shares one set; the reference lets callers
// change the chosen set in place.
KeyStats& totalsOf(KeyRecords& keys, InputMethod method) {
  return method == InputMethod::Kana ? keys.kanaTotals : keys.totals;
}

const KeyStats& totalsOf(const KeyRecords& keys, InputMethod method) {
  return method == InputMethod::Kana ? keys.kanaTotals : keys.totals;
}

KeyFileState& fileStateOf(KeyRecords& keys, InputMethod method) {
  return method == InputMethod::Kana ? keys.kanaFile : keys.file;
}

bool& unsavedOf(KeyRecords& keys, InputMethod method) {
  return method == InputMethod::Kana ? keys.kanaUnsaved : keys.unsaved;
}

// The run's own input method selects the totals. Only memory is updated here: no file is written
// and no unsaved flag is set.
void addRunKeys(KeyRecords& keys, const TypingRun& run) {
  keys.run.addTo(totalsOf(keys, run.inputMethod), run);
}

} // namespace mirabo
