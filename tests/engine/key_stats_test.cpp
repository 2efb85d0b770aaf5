/*
 * Types keys through typeCountedKey into a TypingRun and a KeyTally, then checks the KeyStats that
 * the tally derives from the run. Summary functions write every letter, kana and confusion that
 * has a count as one string, so a count in the wrong place fails as surely as a missing one. The
 * table-driven cases cover romaji and kana input with the same test body. The remaining tests
 * cover corrections during typing, key times, their buckets and median, and the merging of several
 * runs.
 */
#include "engine/key_stats.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/line_correction.h"
#include "engine/utf.h"

namespace mirabo {
namespace {

// Every non-zero count, in order: letters as "k:keys/misses", kana as "か:keys/misses",
// confusions as "k>j:n" (a key outside the letters shows as "?").
std::string letterSummary(const KeyStats& s) {
  std::string out;
  for (int i = 0; i < LetterCount; ++i) {
    const LetterStats& l = s.letters[static_cast<size_t>(i)];
    // Misses are included in keys, so a letter that was only ever missed still appears, as
    // "e:1/1".
    if (l.keys == 0) continue;
    if (!out.empty()) out += ' ';
    out += static_cast<char>(FirstLetter + i);
    out += ':' + std::to_string(l.keys) + '/' + std::to_string(l.misses);
  }
  return out;
}

// The order is that of the slots, which the expected strings must follow.
std::string kanaSummary(const KeyStats& s) {
  std::string out;
  for (int slot = 0; slot < KanaSlots; ++slot) {
    const KanaCount& k = s.kana[static_cast<size_t>(slot)];
    if (k.keys == 0) continue;
    if (!out.empty()) out += ' ';
    out += utf16ToUtf8(std::u16string(1, kanaOfSlot(slot)));
    out += ':' + std::to_string(k.keys) + '/' + std::to_string(k.misses);
  }
  return out;
}

std::string confusionSummary(const KeyStats& s) {
  std::string out;
  for (int e = 0; e < LetterCount; ++e)
    for (int k = 0; k < TypedKinds; ++k) {
      // The row is the letter the guide expected and the column the kind of key typed, so "k>j:1"
      // is one j typed where k was due.
      const uint32_t n = s.confusions[static_cast<size_t>(e)][static_cast<size_t>(k)];
      if (n == 0) continue;
      if (!out.empty()) out += ' ';
      const char16_t typed = typedOfIndex(k);
      out += static_cast<char>(FirstLetter + e);
      out += '>';
      out += typed == OtherKey ? '?' : static_cast<char>(typed);
      out += ':' + std::to_string(n);
    }
  return out;
}

struct CountCase {
  const char* name;
  std::vector<std::u16string> readings; // one line each
  std::u16string keys;
  const char* letters;
  const char* kana;
  const char* confusions;
  // Last and with a default, so that the romaji cases can leave it out.
  InputMethod method = InputMethod::Romaji;
};

// GoogleTest finds this overload by argument type and prints the case's name in a failure instead
// of the raw bytes of the struct.
void PrintTo(const CountCase& c, std::ostream* os) {
  *os << c.name;
}

class KeyCountTest : public ::testing::TestWithParam<CountCase> {};

TEST_P(KeyCountTest, CountsEveryKeyOfTheRun) {
  const CountCase& c = GetParam();
  FixedClock clock;
  TypingRun run(clock);
  run.inputMethod = c.method;
  for (const std::u16string& reading : c.readings) run.addLine(reading, reading);
  run.beginTyping();
  KeyTally tally;
  tally.reset();
  for (char16_t key : c.keys) typeCountedKey(run, tally, key, 0);
  // The keys of a case must type its readings to the end; otherwise its counts would describe only
  // part of a run.
  EXPECT_TRUE(run.finished);
  EXPECT_EQ(letterSummary(tally.stats(run)), c.letters);
  EXPECT_EQ(kanaSummary(tally.stats(run)), c.kana);
  EXPECT_EQ(confusionSummary(tally.stats(run)), c.confusions);
}

// In "SmallTsuMiss" g and a type が, then j is typed while k is due: one miss for k and for っ. The
// next k is accepted for っ, and the second k with o types こ. That makes three keys with one miss
// for k, two with one miss for っ, and two for こ. In "OtherSpelling" all three keys of しゃ count for
// し, the first kana of the pair.
const CountCase countCases[] = {
    {"OneKana", {u"か"}, u"ka", "a:1/0 k:1/0", "か:2/0", ""},
    // The miss counts under the letter the guide showed next, with the key typed as confusion.
    {"MissUnderExpected", {u"か"}, u"ksa", "a:2/1 k:1/0", "か:3/1", "a>s:1"},
    // "h" is a letter of the spelling typed ("sha"), though the guide showed "sya".
    {"OtherSpelling", {u"しゃ"}, u"sha", "a:1/0 h:1/0 s:1/0", "し:3/0", ""},
    // The second "n" after a single-n ん belongs to that ん.
    {"SecondN",
     {u"しんぶん"},
     u"sinnbunn",
     "b:1/0 i:1/0 n:4/0 s:1/0 u:1/0",
     "し:2/0 ぶ:2/0 ん:4/0",
     ""},
    {"SmallTsuMiss",
     {u"がっこう"},
     u"gajkkou",
     "a:1/0 g:1/0 k:3/1 o:1/0 u:1/0",
     "う:1/0 が:2/0 こ:2/0 っ:2/1",
     "k>j:1"},
    {"UpperCaseIsAMiss", {u"か"}, u"Kka", "a:1/0 k:2/1", "か:3/1", "k>K:1"},
    {"KeyOutsideTheLetters", {u"か"}, u"\u3042ka", "a:1/0 k:2/1", "か:3/1", "k>?:1"},
    {"AsciiAndSpace", {u"A B"}, u"Ab B", " :2/1 A:1/0 B:1/0", " :2/1 A:1/0 B:1/0", " >b:1"},
    {"TwoLines", {u"か", u"き"}, u"kaxki", "a:1/0 i:1/0 k:3/1", "か:2/0 き:3/1", "k>x:1"},
    // A line with nothing to type takes no key of its own.
    {"EmptyLineBetween", {u"か", u"漢", u"き"}, u"kaki", "a:1/0 i:1/0 k:2/0", "か:2/0 き:2/0", ""},
};

// The case names become part of the test names, so they must be unique and made of letters and
// digits.
INSTANTIATE_TEST_SUITE_P(Runs, KeyCountTest, ::testing::ValuesIn(countCases),
                         [](const auto& info) { return std::string(info.param.name); });

// Positions are separated by spaces, with "S-" for Shift; each gives one code, so "D05 D11"
// becomes the two keys of が, か and ゛.
std::u16string kanaKeys(std::string_view positions) {
  std::u16string codes;
  parseKanaKeys(positions, &codes);
  return codes;
}

// Kana input counts keys under the letter each key types on a JIS keyboard: か is "t", ゛ "@",
// ぁ (Shift with あ) "#"; a miss counts under the key the guide showed next.
const CountCase kanaCountCases[] = {
    {"VoicedKana", {u"が"}, kanaKeys("D05 D11"), "@:1/0 t:1/0", "が:2/0", "", InputMethod::Kana},
    {"MissOnTheVoicedMarkKey",
     {u"が"},
     kanaKeys("D05 D12 D11"),
     "@:2/1 t:1/0",
     "が:3/1",
     "@>[:1",
     InputMethod::Kana},
    {"ShiftedKana",
     {u"ぁ、"},
     kanaKeys("E03 S-E03 S-B08"),
     "#:2/1 <:1/0",
     "、:1/0 ぁ:2/1",
     "#>3:1",
     InputMethod::Kana},
    {"RoAndLongVowel",
     {u"ろー"},
     kanaKeys("B11 E13"),
     "\\:1/0 _:1/0",
     "ろ:1/0 ー:1/0",
     "",
     InputMethod::Kana},
    {"WoCountsWithWa",
     {u"を"},
     kanaKeys("E10 S-E10"),
     "0:2/1",
     "を:2/1",
     "0>0:1",
     InputMethod::Kana},
    {"LettersInTheText",
     {u"a1"},
     kanaKeys("S-C01 C01 E01"),
     "1:1/0 a:2/1",
     "1:1/0 a:2/1",
     "a>A:1",
     InputMethod::Kana},
    {"KeyOutsideTheLayout",
     {u"か"},
     u"\r" + kanaKeys("D05"),
     "t:2/1",
     "か:2/1",
     "t>?:1",
     InputMethod::Kana},
};

// A separate prefix keeps these apart from the romaji cases. In "WoCountsWithWa" the key is right
// but Shift is missing at first; both forms count under "0", so the confusion reads "0>0".
INSTANTIATE_TEST_SUITE_P(KanaRuns, KeyCountTest, ::testing::ValuesIn(kanaCountCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(KeyTallyTest, KeysAfterTheRunAreNotCounted) {
  FixedClock clock;
  TypingRun run(clock);
  run.addLine(u"か", u"か");
  run.beginTyping();
  KeyTally tally;
  // The run ends with "ka", so neither x adds a key or a miss.
  for (char16_t key : std::u16string(u"kaxx")) typeCountedKey(run, tally, key, 0);
  EXPECT_EQ(letterSummary(tally.stats(run)), "a:1/0 k:1/0");
}

// A line corrected while it is typed: the keys before keep their letters and their miss, but
// not the kana of the old reading's places (k and x were typed for け, not for う).
TEST(KeyTallyTest, KeysBeforeACorrectionKeepTheirLettersButNoKana) {
  FixedClock clock;
  TypingRun run(clock);
  run.addLine(u"家", u"け");
  run.beginTyping();
  KeyTally tally;
  for (char16_t key : std::u16string(u"kx")) typeCountedKey(run, tally, key, 0);
  ASSERT_TRUE(correctLineReading(run, 0, u"うち"));
  // The tally is told of the new reading before the next key is typed. k and the missed x, typed
  // for "ke", remain as k:1/0 and e:1/1, while the kana counts hold only u for う and t, i for ち.
  tally.lineReadAgain(0);
  for (char16_t key : std::u16string(u"uti")) typeCountedKey(run, tally, key, 0);
  ASSERT_TRUE(run.finished);
  EXPECT_EQ(letterSummary(tally.stats(run)), "e:1/1 i:1/0 k:1/0 t:1/0 u:1/0");
  EXPECT_EQ(kanaSummary(tally.stats(run)), "う:1/0 ち:2/0");
  EXPECT_EQ(confusionSummary(tally.stats(run)), "e>x:1");
}

// Times: an accepted key is timed from the previous key, missed or not; the first key of a run
// has nothing before it.
TEST(KeyTallyTest, TimesAcceptedKeysFromThePreviousKey) {
  FixedClock clock;
  TypingRun run(clock);
  run.addLine(u"かか", u"かか");
  run.beginTyping();
  KeyTally tally;
  tally.reset();
  const struct {
    char16_t key;
    uint32_t tick;
  } keys[] = {{u'k', 1000}, {u'a', 1150}, {u'x', 1400}, {u'k', 1500}, {u'a', 1630}};
  // The first k has no time. The two a's take 1150 - 1000 = 150 and 1630 - 1500 = 130 ms. The x at
  // 1400 is a miss for k and is not timed itself, but the k at 1500 is measured from it: 100 ms.
  // So k has three keys and only one time.
  for (const auto& k : keys) typeCountedKey(run, tally, k.key, k.tick);
  const KeyStats stats = tally.stats(run);
  const LetterStats& a = stats.letters[static_cast<size_t>(*letterIndex(u'a'))];
  const LetterStats& k = stats.letters[static_cast<size_t>(*letterIndex(u'k'))];
  EXPECT_EQ(a.timed, 2u);
  EXPECT_EQ(a.timeSumMs, 150u + 130u);
  EXPECT_EQ(a.times[static_cast<size_t>(timeBucketOf(150))], 1u);
  EXPECT_EQ(a.times[static_cast<size_t>(timeBucketOf(130))], 1u);
  EXPECT_EQ(k.keys, 3u);
  EXPECT_EQ(k.misses, 1u);
  EXPECT_EQ(k.timed, 1u);
  EXPECT_EQ(k.timeSumMs, 100u);
  EXPECT_DOUBLE_EQ(*meanTimeMs(a), 140.0);

  tally.reset();
  EXPECT_EQ(tally.keysNoted(), 0u);
}

// Buckets 0 to 29 cover the times below 600 ms, 30 to 47 those up to 1499, 48 those up to 1999,
// and 49 all from 2000 on.
TEST(KeyTallyTest, TimeBucketsCoverEveryTimeInOrder) {
  EXPECT_EQ(timeBucketOf(0), 0);
  EXPECT_EQ(timeBucketOf(599), 29);
  EXPECT_EQ(timeBucketOf(600), 30);
  EXPECT_EQ(timeBucketOf(1499), 47);
  EXPECT_EQ(timeBucketOf(1500), 48);
  EXPECT_EQ(timeBucketOf(1999), 48);
  EXPECT_EQ(timeBucketOf(2000), 49);
  EXPECT_EQ(timeBucketOf(UINT32_MAX), 49);
  for (uint32_t ms = 0; ms < 2100; ++ms) {
    const TimeBucket b = timeBucket(timeBucketOf(ms));
    ASSERT_GE(ms, b.lowMs) << ms;
    // A width of zero marks the last bucket, which has no upper end to check.
    if (b.widthMs) {
      ASSERT_LT(ms, b.lowMs + b.widthMs) << ms;
    }
  }
}

// The exact times are gone once they are in buckets, so the median is a position within one: 110
// is the middle of 100–120 ms. The open last bucket gives its lower end, 2000, and no times at all
// give no value.
TEST(KeyTallyTest, MedianIsReadFromTheBuckets) {
  std::array<uint32_t, TimeBuckets> times{};
  EXPECT_FALSE(medianTimeMs(times));
  times[static_cast<size_t>(timeBucketOf(110))] = 3; // three keys in 100–120 ms
  EXPECT_DOUBLE_EQ(*medianTimeMs(times), 110.0);
  times = {};
  for (uint32_t ms : {50u, 150u, 3000u}) ++times[static_cast<size_t>(timeBucketOf(ms))];
  EXPECT_DOUBLE_EQ(*medianTimeMs(times), 150.0);
  times = {};
  times[TimeBuckets - 1] = 5;
  EXPECT_DOUBLE_EQ(*medianTimeMs(times), 2000.0);
}

TEST(KeyTallyTest, MergingTwoRunsAddsTheirCounts) {
  FixedClock clock;
  KeyStats totals{};
  uint32_t tick = 0;
  // The first run misses once, with x where a was due, and gives a:3/1; the second gives a:2/0,
  // together 5/1. Each run has its own tally, so the first k has no earlier key to be timed from,
  // though tick runs on; the four accepted a's are all timed.
  for (const char16_t* keys : {u"kxaa", u"kaa"}) {
    TypingRun run(clock);
    run.addLine(u"かあ", u"かあ");
    run.beginTyping();
    KeyTally tally;
    for (const char16_t* k = keys; *k; ++k) typeCountedKey(run, tally, *k, tick += 100);
    mergeKeyStats(totals, tally.stats(run));
  }
  EXPECT_EQ(letterSummary(totals), "a:5/1 k:2/0");
  EXPECT_EQ(kanaSummary(totals), "あ:2/0 か:5/1");
  EXPECT_EQ(confusionSummary(totals), "a>x:1");
  EXPECT_EQ(countedKeys(totals), 7u);
  EXPECT_EQ(totals.letters[static_cast<size_t>(*letterIndex(u'a'))].timed, 4u);
}

TEST(KeyTallyTest, MergedCountsStopAtTheirMaximum) {
  KeyStats totals{};
  KeyStats run{};
  // Plain addition would wrap around: UINT32_MAX - 1 + 5 gives 3. The merged count must stay at
  // the maximum instead, and the 64-bit time sum likewise.
  totals.letters[0].keys = UINT32_MAX - 1;
  run.letters[0].keys = 5;
  totals.letters[0].timeSumMs = UINT64_MAX - 1;
  run.letters[0].timeSumMs = 5;
  mergeKeyStats(totals, run);
  EXPECT_EQ(totals.letters[0].keys, UINT32_MAX);
  EXPECT_EQ(totals.letters[0].timeSumMs, UINT64_MAX);
}

TEST(KeyTallyTest, KanaSlotsRoundTrip) {
  // Each character must come back exactly, so full-width １ may not return as "1". A kanji has no
  // slot.
  for (char16_t c : std::u16string(u" a~、あんー・１ｚ￥’”"))
    EXPECT_EQ(kanaOfSlot(*kanaSlotOf(c)), c);
  EXPECT_FALSE(kanaSlotOf(u'漢'));
}

} // namespace
} // namespace mirabo
