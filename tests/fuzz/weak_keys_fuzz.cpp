// A WeakKeys.bin of any bytes and every figure and text the weak-keys dialog makes from it: an
// image the reader accepts is written back byte for byte, and its figures stay in range.
#include <cstring>
#include <vector>

#include "records/key_stats_file.h"
#include "records/weak_keys.h"
#include "tests/fuzz/fuzz_support.h"

namespace mirabo {
namespace {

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

} // namespace
} // namespace mirabo

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  using namespace mirabo;
  KeyStats stats{};
  if (!readKeyStatsImage(stats, data, size)) {
    // A refused file leaves the totals as they were.
    KeyStats untouched{};
    FUZZ_CHECK(std::memcmp(&stats, &untouched, sizeof stats) == 0);
    return 0;
  }
  const std::vector<uint8_t> written = keyStatsImage(stats);
  FUZZ_CHECK(written == std::vector<uint8_t>(data, data + size));
  checkFigures(stats);
  return 0;
}
