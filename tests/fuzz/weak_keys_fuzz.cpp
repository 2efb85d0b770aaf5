// A WeakKeys.bin of any bytes and every figure and text the weak-keys dialog makes from it: an
// image the reader accepts is written back byte for byte, and its figures stay in range. Blind
// mutation almost never keeps the checksum and the length right, so each input is also read with
// its header mended (counts fitted to its length, checksum recomputed): the letters, kana and
// confusions behind the header are then what the reader judges.
#include <cstring>
#include <vector>

#include "records/key_stats_file.h"
#include "records/weak_keys.h"
#include "tests/fuzz/fuzz_support.h"

namespace mirabo {
namespace {

constexpr size_t LettersEnd = KeyStatsHeaderSize + size_t{LetterCount} * 220;

void checkFigures(const KeyStats& stats) {
  const GraphRect area{0, 0, 600, 300};
  for (const KeyCap& key : keyboardLayout(area)) {
    const KeyFigures figures = keyFigures(stats, key);
    FUZZ_CHECK(figures.misses <= figures.keys);
    if (figures.missRate) FUZZ_CHECK(*figures.missRate >= 0.0 && *figures.missRate <= 1.0);
    missRateColour(figures.missRate);
    FUZZ_CHECK(!keyLineText(key, figures).empty());
  }
  for (const WeakKana& kana : weakestKana(stats)) {
    FUZZ_CHECK(kana.misses <= kana.keys);
    FUZZ_CHECK(!kanaText(kana.kana).empty());
    FUZZ_CHECK(!rateText(kana.misses, kana.keys).empty());
  }
  for (const FrequentConfusion& confusion : frequentConfusions(stats))
    FUZZ_CHECK(!confusionText(confusion).empty());
  weakKeysNoticeText(countedKeys(stats));
}

void put(std::vector<uint8_t>& bytes, size_t at, uint32_t value, int size) {
  for (int i = 0; i < size; ++i)
    bytes[at + static_cast<size_t>(i)] = static_cast<uint8_t>(value >> (8 * i));
}

uint32_t fnv1a(const uint8_t* bytes, size_t size) {
  uint32_t hash = 2166136261u;
  for (size_t i = 0; i < size; ++i) {
    hash ^= bytes[i];
    hash *= 16777619u;
  }
  return hash;
}

// The input as a file of this format: the header's fixed fields set, the kana count kept where
// it fits (the rest of the length holding confusions), the length cut to what the counts give
// and the checksum made over what follows the header. Empty for an input too short for letters.
std::vector<uint8_t> mendedHeader(const uint8_t* data, size_t size) {
  if (size < LettersEnd) return {};
  std::vector<uint8_t> bytes(data, data + size);
  const size_t rest = size - LettersEnd;
  uint32_t kana = static_cast<uint32_t>(bytes[12] | bytes[13] << 8);
  if (size_t{kana} * 12 > rest) kana = static_cast<uint32_t>(rest / 12);
  const auto confusions = static_cast<uint32_t>((rest - size_t{kana} * 12) / 8);
  bytes.resize(LettersEnd + size_t{kana} * 12 + size_t{confusions} * 8);
  std::memcpy(bytes.data(), "MRBK", 4);
  put(bytes, 4, KeyStatsVersion, 2);
  put(bytes, 6, KeyStatsHeaderSize, 2);
  put(bytes, 8, LetterCount, 2);
  put(bytes, 10, TimeBuckets, 2);
  put(bytes, 12, kana, 4);
  put(bytes, 16, confusions, 4);
  put(bytes, 20, fnv1a(bytes.data() + KeyStatsHeaderSize, bytes.size() - KeyStatsHeaderSize), 4);
  return bytes;
}

void readFile(const uint8_t* data, size_t size) {
  KeyStats stats{};
  if (!readKeyStatsImage(stats, data, size)) {
    // A refused file leaves the totals as they were.
    KeyStats untouched{};
    FUZZ_CHECK(std::memcmp(&stats, &untouched, sizeof stats) == 0);
    return;
  }
  const std::vector<uint8_t> written = keyStatsImage(stats);
  FUZZ_CHECK(written == std::vector<uint8_t>(data, data + size));
  checkFigures(stats);
}

} // namespace
} // namespace mirabo

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  using namespace mirabo;
  readFile(data, size);
  const std::vector<uint8_t> mended = mendedHeader(data, size);
  if (!mended.empty()) readFile(mended.data(), mended.size());
  return 0;
}
