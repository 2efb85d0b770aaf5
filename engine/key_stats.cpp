#include "engine/key_stats.h"

#include <limits>
#include <memory>

namespace mirabo {
namespace {

struct KanaRange {
  char16_t first;
  int count;
};
// ASCII; general punctuation (’ ”); CJK symbols, kana and ー; full-width forms.
constexpr KanaRange KanaRanges[] = {{0x0000, 128}, {0x2000, 128}, {0x3000, 256}, {0xFF00, 256}};

uint32_t saturatedSum(uint32_t a, uint32_t b) {
  const uint64_t sum = uint64_t{a} + b;
  return sum > std::numeric_limits<uint32_t>::max() ? std::numeric_limits<uint32_t>::max()
                                                    : static_cast<uint32_t>(sum);
}

uint64_t saturatedSum(uint64_t a, uint64_t b) {
  return b > std::numeric_limits<uint64_t>::max() - a ? std::numeric_limits<uint64_t>::max()
                                                      : a + b;
}

} // namespace

int timeBucketOf(uint32_t ms) {
  if (ms < 600) return static_cast<int>(ms / 20);
  if (ms < 1500) return 30 + static_cast<int>((ms - 600) / 50);
  if (ms < 2000) return 48;
  return 49;
}

TimeBucket timeBucket(int index) {
  if (index < 30) return {static_cast<uint32_t>(index) * 20, 20};
  if (index < 48) return {600 + static_cast<uint32_t>(index - 30) * 50, 50};
  if (index == 48) return {1500, 500};
  return {2000, 0};
}

// Called for every key: one test of the high byte instead of a walk over the ranges.
std::optional<int> kanaSlotOf(char16_t c) {
  const int low = c & 0xFF;
  switch (c >> 8) {
  case 0x00:
    if (low < 0x80) return low;
    break;
  case 0x20:
    if (low < 0x80) return 128 + low;
    break;
  case 0x30:
    return 256 + low;
  case 0xFF:
    return 512 + low;
  default:
    break;
  }
  return std::nullopt;
}

char16_t kanaOfSlot(int slot) {
  for (const KanaRange& range : KanaRanges) {
    if (slot < range.count) return static_cast<char16_t>(range.first + slot);
    slot -= range.count;
  }
  return 0;
}

std::optional<int> letterIndex(char16_t c) {
  if (c < FirstLetter || c >= FirstLetter + LetterCount) return std::nullopt;
  return c - FirstLetter;
}

int typedIndex(char16_t key) {
  return letterIndex(key).value_or(TypedKinds - 1);
}

char16_t typedOfIndex(int index) {
  return index == TypedKinds - 1 ? OtherKey : static_cast<char16_t>(FirstLetter + index);
}

uint64_t countedKeys(const KeyStats& stats) {
  uint64_t keys = 0;
  for (const LetterStats& letter : stats.letters) keys += letter.keys;
  return keys;
}

namespace {

// A letter's counts hang together (misses and timed keys within its keys, buckets summing to the
// timed keys, confusions to the misses); a file whose counts disagree is refused as damaged.
// Once the letter's keys would pass 2^32 the letter stops counting as a whole, so that the
// counts keep agreeing instead of some of them stopping while the others go on.
bool letterFits(const LetterStats& t, const LetterStats& r,
                const std::array<uint32_t, TypedKinds>& tc,
                const std::array<uint32_t, TypedKinds>& rc) {
  constexpr uint64_t Max = std::numeric_limits<uint32_t>::max();
  if (uint64_t{t.keys} + r.keys > Max || uint64_t{t.misses} + r.misses > Max ||
      uint64_t{t.timed} + r.timed > Max)
    return false;
  for (size_t b = 0; b < t.times.size(); ++b)
    if (uint64_t{t.times[b]} + r.times[b] > Max) return false;
  for (size_t k = 0; k < tc.size(); ++k)
    if (uint64_t{tc[k]} + rc[k] > Max) return false;
  return true;
}

void mergeLetter(LetterStats& t, const LetterStats& r, std::array<uint32_t, TypedKinds>& tc,
                 const std::array<uint32_t, TypedKinds>& rc) {
  t.timeSumMs = saturatedSum(t.timeSumMs, r.timeSumMs);
  if (!letterFits(t, r, tc, rc)) {
    if (r.keys > 0) t.keys = std::numeric_limits<uint32_t>::max();
    return;
  }
  t.keys += r.keys;
  t.misses += r.misses;
  t.timed += r.timed;
  for (size_t b = 0; b < t.times.size(); ++b) t.times[b] += r.times[b];
  for (size_t k = 0; k < tc.size(); ++k) tc[k] += rc[k];
}

} // namespace

void mergeKeyStats(KeyStats& totals, const KeyStats& run) {
  for (size_t i = 0; i < totals.letters.size(); ++i)
    mergeLetter(totals.letters[i], run.letters[i], totals.confusions[i], run.confusions[i]);
  // A kana's misses never pass its keys, saturated or not.
  for (size_t i = 0; i < totals.kana.size(); ++i) {
    totals.kana[i].keys = saturatedSum(totals.kana[i].keys, run.kana[i].keys);
    totals.kana[i].misses = saturatedSum(totals.kana[i].misses, run.kana[i].misses);
  }
}

std::optional<double> meanTimeMs(const LetterStats& letter) {
  if (letter.timed == 0) return std::nullopt;
  return static_cast<double>(letter.timeSumMs) / letter.timed;
}

std::optional<double> medianTimeMs(const std::array<uint32_t, TimeBuckets>& times) {
  uint64_t total = 0;
  for (uint32_t n : times) total += n;
  if (total == 0) return std::nullopt;
  const double middle = static_cast<double>(total) / 2.0;
  uint64_t below = 0;
  for (int b = 0; b < TimeBuckets; ++b) {
    const uint32_t n = times[static_cast<size_t>(b)];
    if (n > 0 && static_cast<double>(below + n) >= middle) {
      const TimeBucket bucket = timeBucket(b);
      const double inside = (middle - static_cast<double>(below)) / n;
      return bucket.lowMs + inside * bucket.widthMs;
    }
    below += n;
  }
  return timeBucket(TimeBuckets - 1).lowMs;
}

char16_t KeyTally::nextGuideLetter(const TypingLine& line) {
  const size_t typed = line.typedText().size() + line.pendingRomaji().size();
  const std::u16string_view guide = line.guideDisplay();
  return typed < guide.size() ? guide[typed] : u'\0';
}

void KeyTally::reset(size_t expectedKeys) {
  notes_.clear();
  notes_.reserve(expectedKeys);
}

KeyStats KeyTally::stats(const TypingRun& run) const {
  KeyStats stats{};
  countInto(stats, run);
  return stats;
}

namespace {

// The character of the reading a noted key belongs to; 0 for a note the run cannot place.
char16_t kanaOf(const TypingRun& run, int32_t lineIndex, int32_t position, bool secondN) {
  const TypingLine* line = run.lineAt(lineIndex);
  if (!line) return 0;
  const std::u16string_view reading = line->typableReading();
  const int32_t p = secondN ? position - 1 : position;
  return p >= 0 && static_cast<size_t>(p) < reading.size() ? reading[static_cast<size_t>(p)] : 0;
}

} // namespace

void KeyTally::addTo(KeyStats& stats, const TypingRun& run) const {
  // Counted apart and merged, so that totals near their maximum keep agreeing with themselves.
  auto counted = std::make_unique<KeyStats>();
  countInto(*counted, run);
  mergeKeyStats(stats, *counted);
}

void KeyTally::countInto(KeyStats& stats, const TypingRun& run) const {
  for (size_t i = 0; i < notes_.size(); ++i) {
    const Note& note = notes_[i];
    if (note.line < 0) continue;
    const bool accepted = (note.flags & Accepted) != 0;
    const char16_t kanaUnit = kanaOf(run, note.line, note.position, (note.flags & SecondN) != 0);
    if (const std::optional<int> kanaSlot = kanaUnit ? kanaSlotOf(kanaUnit) : std::nullopt) {
      KanaCount& kana = stats.kana[static_cast<size_t>(*kanaSlot)];
      kana.keys = saturatedSum(kana.keys, 1u);
      if (!accepted) kana.misses = saturatedSum(kana.misses, 1u);
    }
    const std::optional<int> letter = letterIndex(accepted ? note.key : note.expected);
    if (!letter) continue;
    LetterStats& l = stats.letters[static_cast<size_t>(*letter)];
    l.keys = saturatedSum(l.keys, 1u);
    if (!accepted) {
      l.misses = saturatedSum(l.misses, 1u);
      uint32_t& confusion =
          stats.confusions[static_cast<size_t>(*letter)][static_cast<size_t>(typedIndex(note.key))];
      confusion = saturatedSum(confusion, 1u);
    } else if (i > 0) {
      // The first key of a run has no key before it to be timed from.
      const uint32_t ms = note.tick - notes_[i - 1].tick;
      l.timed = saturatedSum(l.timed, 1u);
      l.timeSumMs = saturatedSum(l.timeSumMs, uint64_t{ms});
      uint32_t& bucket = l.times[static_cast<size_t>(timeBucketOf(ms))];
      bucket = saturatedSum(bucket, 1u);
    }
  }
}

} // namespace mirabo
