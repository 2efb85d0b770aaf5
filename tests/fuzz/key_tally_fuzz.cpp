// Totals that a WeakKeys.bin could hold (built valid from the input, some counts near 2^32), a
// run typed from the input, its keys counted and added to the totals as a stored run adds them:
// the file written from the result is accepted again and read back byte for byte, and every
// count is the sum of the two, or stopped at the maximum.
#include <algorithm>
#include <limits>
#include <memory>
#include <string>
#include <vector>

#include "engine/clock.h"
#include "engine/kana_romaji_table.h"
#include "engine/key_stats.h"
#include "records/key_stats_file.h"
#include "tests/fuzz/fuzz_support.h"

namespace mirabo {
namespace {

constexpr uint32_t Max = std::numeric_limits<uint32_t>::max();

std::u16string tableAlphabet() {
  const KanaRomajiTable table = loadFromResource();
  std::u16string alphabet = u"abcnxl-,.!? 0";
  for (const KanaRomajiEntry& entry : table.entries())
    if (entry.kana[1] == 0 && alphabet.find(entry.kana[0]) == std::u16string::npos)
      alphabet.push_back(entry.kana[0]);
  return alphabet;
}

// A count of up to limit: small, or near the limit, where the sums stop.
uint32_t countUpTo(FuzzedDataProvider& input, uint32_t limit) {
  if (limit == 0) return 0;
  const auto kind = input.ConsumeIntegral<uint8_t>();
  if (kind < 128) return input.ConsumeIntegralInRange<uint32_t>(0, std::min<uint32_t>(limit, 1000));
  const uint32_t below = input.ConsumeIntegralInRange<uint32_t>(0, std::min<uint32_t>(limit, 300));
  return kind < 224 ? limit - below : input.ConsumeIntegralInRange<uint32_t>(0, limit);
}

// A letter whose counts agree: its keys hold its misses (the confusions' sum) and its timed keys
// (the buckets' sum).
void letterFrom(FuzzedDataProvider& input, size_t index, KeyStats& stats) {
  LetterStats& letter = stats.letters[index];
  letter = {};
  stats.confusions[index] = {};
  letter.keys = countUpTo(input, Max);
  uint32_t left = letter.keys;
  const int buckets = input.ConsumeIntegralInRange(0, 4);
  for (int i = 0; i < buckets; ++i) {
    const uint32_t n = countUpTo(input, left);
    letter.times[input.ConsumeIntegralInRange<size_t>(0, TimeBuckets - 1)] += n;
    letter.timed += n;
    left -= n;
  }
  const int confusions = input.ConsumeIntegralInRange(0, 3);
  for (int i = 0; i < confusions; ++i) {
    const uint32_t n = countUpTo(input, left);
    stats.confusions[index][input.ConsumeIntegralInRange<size_t>(0, TypedKinds - 1)] += n;
    letter.misses += n;
    left -= n;
  }
  letter.timeSumMs = input.ConsumeIntegral<uint64_t>();
}

std::unique_ptr<KeyStats> totalsFrom(FuzzedDataProvider& input) {
  auto stats = std::make_unique<KeyStats>();
  const int letters = input.ConsumeIntegralInRange(0, 8);
  for (int i = 0; i < letters; ++i)
    letterFrom(input, input.ConsumeIntegralInRange<size_t>(0, LetterCount - 1), *stats);
  const int kana = input.ConsumeIntegralInRange(0, 8);
  for (int i = 0; i < kana; ++i) {
    KanaCount& count = stats->kana[input.ConsumeIntegralInRange<size_t>(0, KanaSlots - 1)];
    count.keys = std::max<uint32_t>(1, countUpTo(input, Max));
    count.misses = countUpTo(input, count.keys);
  }
  return stats;
}

// One to three lines read from the table's alphabet.
void linesFrom(FuzzedDataProvider& input, const std::u16string& alphabet, TypingRun& run) {
  const int lines = input.ConsumeIntegralInRange(1, 3);
  for (int i = 0; i < lines; ++i) {
    const size_t units = input.ConsumeIntegralInRange<size_t>(1, 24);
    std::u16string reading;
    for (size_t u = 0; u < units; ++u)
      reading.push_back(alphabet[input.ConsumeIntegral<uint8_t>() % alphabet.size()]);
    run.addLine(u"表示", reading);
  }
}

char16_t nextShown(const TypingRun& run) {
  const TypingLine* line = run.lineAt(run.current);
  if (!line) return u'a';
  TypingLineView view;
  line->view(&view);
  const auto next = static_cast<size_t>(view.typedLength);
  return next < view.guideDisplay.size() ? view.guideDisplay[next] : u'a';
}

// Keys: mostly what the guide asks for, some letters near it, now and then any unit; times
// from a few milliseconds to far beyond the last bucket.
void typeFrom(FuzzedDataProvider& input, TypingRun& run, KeyTally& tally) {
  uint32_t tick = input.ConsumeIntegral<uint32_t>();
  while (!run.finished && input.remaining_bytes() > 0 && tally.keysNoted() < 2000) {
    const auto choice = input.ConsumeIntegral<uint8_t>();
    char16_t key = nextShown(run);
    if (choice >= 160 && choice < 240) key = static_cast<char16_t>(u'a' + choice % 26);
    if (choice >= 240) key = input.ConsumeIntegral<char16_t>();
    tick += input.ConsumeBool() ? input.ConsumeIntegral<uint16_t>() : choice;
    typeCountedKey(run, tally, key, tick);
  }
}

void checkSums(const KeyStats& before, const KeyStats& added, const KeyStats& after) {
  for (size_t i = 0; i < after.letters.size(); ++i) {
    const uint64_t keys = uint64_t{before.letters[i].keys} + added.letters[i].keys;
    if (keys <= Max) {
      FUZZ_CHECK(after.letters[i].keys == keys);
      FUZZ_CHECK(after.letters[i].misses == before.letters[i].misses + added.letters[i].misses);
      FUZZ_CHECK(after.letters[i].timed == before.letters[i].timed + added.letters[i].timed);
    } else {
      FUZZ_CHECK(after.letters[i].keys == Max);
    }
  }
  for (size_t i = 0; i < after.kana.size(); ++i) {
    const uint64_t keys = uint64_t{before.kana[i].keys} + added.kana[i].keys;
    FUZZ_CHECK(after.kana[i].keys == std::min<uint64_t>(keys, Max));
  }
}

} // namespace
} // namespace mirabo

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  using namespace mirabo;
  static const FixedClock clock;
  static const std::u16string alphabet = tableAlphabet();
  FuzzedDataProvider input(data, size);

  std::unique_ptr<KeyStats> totals = totalsFrom(input);
  const std::vector<uint8_t> file = keyStatsImage(*totals);
  auto read = std::make_unique<KeyStats>();
  FUZZ_CHECK(readKeyStatsImage(*read, file.data(), file.size()));

  TypingRun run(clock);
  linesFrom(input, alphabet, run);
  if (!run.beginTyping()) return 0;
  KeyTally tally;
  tally.reset(64);
  typeFrom(input, run, tally);

  const auto before = std::make_unique<KeyStats>(*read);
  const auto added = std::make_unique<KeyStats>(tally.stats(run));
  tally.addTo(*read, run);
  checkSums(*before, *added, *read);

  const std::vector<uint8_t> written = keyStatsImage(*read);
  auto again = std::make_unique<KeyStats>();
  FUZZ_CHECK(readKeyStatsImage(*again, written.data(), written.size()));
  FUZZ_CHECK(keyStatsImage(*again) == written);
  return 0;
}
