/*
 * Tests the data behind a weak-key display: the colour for a miss rate, the keyboard drawing with
 * its legend band and hit testing, the figures of one key, the ranked lists of kana and
 * confusions, and the texts made from them. The drawing tests lay the keyboard out in the same
 * constant rectangle and look keys up by the characters they carry. The statistics tests fill a
 * fresh KeyStats by hand through the index functions of the engine, then compare what the
 * summarising functions return. No test leaves state behind for another, so their order does not
 * matter.
 */
#include "records/weak_keys.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "engine/kana_layout.h"

#include <memory>
#include <set>

#include "engine/kana_romaji_table.h"

namespace mirabo {
namespace {

// Dereferences the index unchecked, so pass only characters that have one, such as the letters and
// the space used below.
size_t letterAt(char16_t c) {
  return static_cast<size_t>(*letterIndex(c));
}

struct ColourCase {
  std::optional<double> rate;
  Rgb colour;
};

// Between the fixed points each channel is interpolated by itself. At 0.02, 40 % of the way from 0
// to 0.05, red is 99 + 0.4 * 156 = 161.4, shown as 161, and blue is 123 - 0.4 * 33 = 109.8, shown
// as 110, so channels are rounded to the nearest. Rates outside 0 to 0.15 keep the colour of the
// nearer end.
TEST(WeakKeysTest, ColourScaleRunsFromGreenOverYellowToRed) {
  const ColourCase cases[] = {
      {std::nullopt, {225, 225, 225}}, // no keys counted
      {0.0, {99, 190, 123}},           {-0.5, {99, 190, 123}},
      {0.02, {161, 202, 110}},                                 // 40 % of the way to yellow
      {0.05, {255, 220, 90}},          {0.11, {240, 130, 72}}, // 60 % of the way to red
      {0.15, {230, 70, 60}},           {0.9, {230, 70, 60}},
  };
  for (const ColourCase& c : cases) {
    SCOPED_TRACE(c.rate ? *c.rate : -1);
    const Rgb got = missRateColour(c.rate);
    EXPECT_EQ(got.r, c.colour.r);
    EXPECT_EQ(got.g, c.colour.g);
    EXPECT_EQ(got.b, c.colour.b);
  }
}

// A higher rate is never shown greener: from the yellow on, green only falls.
TEST(WeakKeysTest, ColourScaleNeverTurnsBack) {
  // Above the green of 220 expected at 5 %, so the first comparison passes.
  int lastGreen = 256;
  // Counting in whole thousandths keeps rounding errors from adding up. The range runs on past 15
  // %, where the colour stays put, hence less or equal and not less.
  for (int permille = 50; permille <= 200; ++permille) {
    const Rgb c = missRateColour(permille / 1000.0);
    EXPECT_LE(c.g, lastGreen) << permille;
    lastGreen = c.g;
  }
}

const GraphRect Area{10, 20, 530, 260};

bool overlap(const GraphRect& a, const GraphRect& b) {
  // Strict comparisons: boxes that only share an edge, one ending at 30 and the next starting at
  // 30, do not overlap.
  return a.left < b.right && b.left < a.right && a.top < b.bottom && b.top < a.bottom;
}

TEST(WeakKeysTest, KeysStandInsideTheAreaApart) {
  const std::vector<KeyCap> keys = keyboardLayout(Area);
  // 49 keys. The geometry checks below would still pass if a key were dropped from the layout, so
  // the number is checked first.
  EXPECT_EQ(keys.size(), 13u + 12u + 12u + 11u + 1u);
  for (size_t i = 0; i < keys.size(); ++i) {
    const GraphRect& b = keys[i].box;
    EXPECT_GE(b.left, Area.left);
    EXPECT_LE(b.right, Area.right);
    EXPECT_GE(b.top, Area.top);
    // The limit is the top of the legend band and not the bottom of the area, or keys could cover
    // the legend.
    EXPECT_LE(b.bottom, legendBand(Area).top);
    EXPECT_GT(b.right - b.left, 20);
    // Starting after i compares each pair once and no key with itself.
    for (size_t j = i + 1; j < keys.size(); ++j)
      EXPECT_FALSE(overlap(b, keys[j].box)) << i << " " << j;
  }
  const GraphRect legend = legendBand(Area);
  EXPECT_LE(legend.bottom, Area.bottom);
  for (const LegendSwatch& s : legendSwatches(Area)) {
    EXPECT_GE(s.box.top, legend.top);
    EXPECT_LE(s.box.bottom, legend.bottom);
  }
}

// Every letter of every spelling in the table, and every typable ASCII character a reading can
// hold, has exactly one key.
TEST(WeakKeysTest, EveryLetterOfTheGuideHasOneKey) {
  const std::vector<KeyCap> keys = keyboardLayout(Area);
  // A multiset and not a set: a character placed on two keys counts 2 and fails, where a set would
  // hide it.
  std::multiset<char16_t> onKeys;
  for (const KeyCap& key : keys)
    for (char16_t c : key.chars)
      if (c) onKeys.insert(c);
  const KanaRomajiTable table = loadFromResource();
  // With an empty table the loop below would check nothing and pass.
  ASSERT_GT(table.entryCount(), 0);
  for (const KanaRomajiEntry& e : table.entries()) {
    for (char16_t c : e.romaji) {
      // Zeros were left out of onKeys, so looking one up would count 0 and fail the test.
      if (c == 0) continue;
      EXPECT_EQ(onKeys.count(c), 1u) << static_cast<int>(c);
    }
  }
  for (char16_t c = u' '; c <= u'~'; ++c) EXPECT_EQ(onKeys.count(c), 1u) << static_cast<int>(c);
}

TEST(WeakKeysTest, KeyUnderAPoint) {
  const std::vector<KeyCap> keys = keyboardLayout(Area);
  const KeyCap& f =
      *std::find_if(keys.begin(), keys.end(), [](const KeyCap& k) { return k.label == u"F"; });
  const int x = (f.box.left + f.box.right) / 2;
  const int y = (f.box.top + f.box.bottom) / 2;
  // Stops the test before the next line dereferences a null result.
  ASSERT_NE(keyAt(keys, x, y), nullptr);
  EXPECT_EQ(keyAt(keys, x, y)->label, u"F");
  EXPECT_EQ(keyAt(keys, f.box.left - 1, f.box.top - 1), nullptr); // the gap between keys
  // Left of the whole area but at the height of a row, so x alone decides.
  EXPECT_EQ(keyAt(keys, Area.left - 5, y), nullptr);
}

// A key adds up the characters it types: "a" and "A" on the A key.
TEST(WeakKeysTest, KeyFiguresJoinBothCharactersOfTheKey) {
  auto stats = std::make_unique<KeyStats>();
  stats->letters[letterAt(u'a')].keys = 90;
  stats->letters[letterAt(u'a')].misses = 3;
  // The 87 hits, 90 keys less 3 misses, share one bucket, so the median is the value that bucket
  // reports, and it must be exactly 150.
  stats->letters[letterAt(u'a')].times[static_cast<size_t>(timeBucketOf(150))] = 87;
  stats->letters[letterAt(u'A')].keys = 10;
  stats->letters[letterAt(u'A')].misses = 2;
  KeyCap a{u"A", {u'a', u'A'}, {}};
  const KeyFigures f = keyFigures(*stats, a);
  // The counts are added before the rate is taken: 5 of 100 is 5 %. A mean of the two rates, 3.3 %
  // and 20 %, would give 11.7 %.
  EXPECT_EQ(f.keys, 100u);
  EXPECT_EQ(f.misses, 5u);
  EXPECT_DOUBLE_EQ(*f.missRate, 0.05);
  EXPECT_DOUBLE_EQ(*f.medianMs, 150.0);
  EXPECT_EQ(keyLineText(a, f), u"A：ミス率 5.0%（100打鍵中5回）、所要時間の中央値 150ミリ秒");
  KeyCap q{u"Q", {u'q', u'Q'}, {}};
  // Nothing was counted for q or Q, so rate and median are absent and not zero. A zero rate would
  // read as a key without misses.
  const KeyFigures none = keyFigures(*stats, q);
  EXPECT_FALSE(none.missRate);
  EXPECT_FALSE(none.medianMs);
  EXPECT_EQ(keyLineText(q, none), u"Q：まだ打たれていません");
}

TEST(WeakKeysTest, WeakestKanaNeedTwentyKeysAndAMiss) {
  auto stats = std::make_unique<KeyStats>();
  auto set = [&](char16_t kana, uint32_t keys, uint32_t misses) {
    stats->kana[static_cast<size_t>(*kanaSlotOf(kana))] = {keys, misses};
  };
  set(u'あ', 19, 10); // too few keys
  set(u'か', 20, 2);  // 10 %
  set(u'き', 40, 4);  // 10 %, more keys: first of the two
  set(u'く', 30, 6);  // 20 %
  set(u'け', 50, 0);  // no miss
  // Twelve code units from さ to だ, each at 1 %. With か, き and く that makes 15 kana that qualify,
  // more than the ten rows returned.
  for (char16_t c = u'さ'; c < u'さ' + 12; ++c) set(c, 100, 1);
  const std::vector<WeakKana> rows = weakestKana(*stats);
  // At 10 misses in 19 keys あ would lead the list if the limit of twenty did not hold it back.
  ASSERT_EQ(rows.size(), 10u);
  EXPECT_EQ(rows[0].kana, u'く');
  EXPECT_EQ(rows[1].kana, u'き');
  EXPECT_EQ(rows[2].kana, u'か');
  EXPECT_EQ(rows[3].keys, 100u);
  EXPECT_EQ(rateText(rows[0].misses, rows[0].keys), u"20.0%");
  EXPECT_EQ(rateText(1, 3), u"33.3%");
  EXPECT_EQ(rateText(2, 3), u"66.6%"); // truncated, not rounded
}

TEST(WeakKeysTest, FrequentConfusionsMostFirst) {
  auto stats = std::make_unique<KeyStats>();
  auto set = [&](char16_t expected, char16_t typed, uint32_t n) {
    // The row is the expected character, the column the typed one. The column has its own index
    // function because it also takes OtherKey.
    stats->confusions[letterAt(expected)][static_cast<size_t>(typedIndex(typed))] = n;
  };
  set(u'k', u'l', 12);
  set(u'a', u's', 3);
  set(u' ', OtherKey, 30);
  // b to k, ten wrong keys for o and none of them o itself. With the three pairs above there are
  // 13, cut to ten rows.
  for (char16_t c = u'b'; c < u'b' + 10; ++c) set(u'o', c, 1);
  const std::vector<FrequentConfusion> rows = frequentConfusions(*stats);
  ASSERT_EQ(rows.size(), 10u);
  EXPECT_EQ(confusionText(rows[0]), u"スペース → その他 30回");
  EXPECT_EQ(confusionText(rows[1]), u"k → l 12回");
  EXPECT_EQ(confusionText(rows[2]), u"a → s 3回");
}

TEST(WeakKeysTest, NoticeNamesBothThresholds) {
  // 101 differs from both thresholds, so finding it shows that the current count is put into the
  // text.
  const std::u16string notice = weakKeysNoticeText(101);
  EXPECT_NE(notice.find(u"100以上"), std::u16string::npos);
  EXPECT_NE(notice.find(u"500打鍵"), std::u16string::npos);
  EXPECT_NE(notice.find(u"（現在101打鍵）"), std::u16string::npos);
}

// In kana input every key shows its kana, and every key of the kana layout has one on the
// drawing: the keys a kana run counts are all on it.
TEST(WeakKeysTest, KanaLegendsLabelEveryKeyOfTheLayout) {
  std::vector<KeyCap> keys = keyboardLayout(Area);
  // Changes the labels in place. The characters of a key stay, which is why the lookups below go
  // by chars and not by label.
  labelWithKana(keys);
  // A character stands on one key only, so the backslash finds the ー key and the ろ key has to be
  // looked up by its underscore.
  struct Case {
    char16_t plain;
    std::u16string_view label;
  } cases[] = {{'3', u"あぁ"}, {'t', u"か"},   {'0', u"わを"}, {'\\', u"ー"},     {'_', u"ろ"},
               {'@', u"゛"},   {'[', u"゜「"}, {',', u"ね、"}, {' ', u"スペース"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(1, static_cast<char>(c.plain)));
    const auto key = std::find_if(keys.begin(), keys.end(),
                                  [&](const KeyCap& k) { return k.chars[0] == c.plain; });
    ASSERT_NE(key, keys.end());
    EXPECT_EQ(key->label, c.label);
  }
  for (const JisKey& jis : jisKeys()) {
    SCOPED_TRACE(jis.position);
    // The counted character may be in either place of a key, so both are compared.
    const auto key = std::find_if(keys.begin(), keys.end(), [&](const KeyCap& k) {
      return k.chars[0] == jis.countedAscii || k.chars[1] == jis.countedAscii;
    });
    EXPECT_NE(key, keys.end());
  }
}

// The name follows the character and not the key: '#' and '3' share a key but give ぁ and あ, and
// '[' gives ゜ without the 「 that its key also shows. 'A' keeps its Latin letter while 'a' becomes
// ち.
TEST(WeakKeysTest, KanaConfusionsNameTheKeysByKana) {
  struct Case {
    FrequentConfusion confusion;
    std::u16string_view text;
  } cases[] = {
      {{'t', 'y', 12}, u"か → ん 12回"},
      {{'@', '[', 3}, u"゛ → ゜ 3回"},
      {{'#', '3', 1}, u"ぁ → あ 1回"},
      {{'A', 'a', 2}, u"A → ち 2回"},
      {{' ', OtherKey, 4}, u"スペース → その他 4回"},
  };
  for (const Case& c : cases) EXPECT_EQ(kanaConfusionText(c.confusion), c.text);
}

} // namespace
} // namespace mirabo
