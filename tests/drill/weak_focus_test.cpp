/*
 * Checks how the weakest kana are picked from the key statistics. A confidence compares each kana
 * with the user's own average, drillFocus orders the kana by it, and kanaFigures gives the plain
 * miss rate and median time. The statistics start from an even pace for every letter, so each test
 * changes only what it is about.
 */
#include "drill/weak_focus.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "tests/drill/drill_test_support.h"

namespace mirabo {
namespace {

using drill_test::setKana;
using drill_test::setLetters;
using drill_test::totalsOf;

const KanaRomajiTable& table() {
  return programRomajiTable();
}

// The confidence on its own: 1 at the user's own pace and miss rate. Every letter is timed
// 100 times at 200 ms but "n", so the user's mean per letter is (25 * 200 + n) / 26.
TEST(WeakFocusTest, Confidence) {
  // Confidence is the kana's hit rate over the overall one, times the mean time for its letters
  // over their actual time. With n at 600 ms the mean is 5600 / 26, about 215; two letters give
  // 431 against 800 ms, about 0.54. With 50 of 100 missed, the overall rate is 50 in 1100 keys,
  // and 0.5 / 0.955 gives about 0.52.
  struct Case {
    const char* name;
    uint32_t keys, misses; // of the kana ぬ ("nu"); か has 1000 keys without a miss
    uint32_t nMs;
    double confidence;
  } cases[] = {
      {"the user's own pace, no misses anywhere", 100, 0, 200, 1.0},
      {"half missed", 100, 50, 200, 0.5 / (1.0 - 50.0 / 1100.0)},
      {"slow letters", 100, 0, 600, (5600.0 / 26 * 2) / 800.0},
      {"fast letters", 100, 0, 100, (5100.0 / 26 * 2) / 300.0},
      {"slow and missed", 100, 10, 600, 0.9 / (1.0 - 10.0 / 1100.0) * (5600.0 / 26 * 2) / 800.0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    auto stats = totalsOf({{u'か', 1000, 0}, {u'ぬ', c.keys, c.misses}});
    // Must follow totalsOf, which sets every letter to 200 ms.
    setLetters(*stats, u"n", c.nMs, 100);
    const auto rows = kanaConfidences(*stats, table());
    const auto nu = std::find_if(rows.begin(), rows.end(),
                                 [](const KanaConfidence& r) { return r.kana == u'ぬ'; });
    ASSERT_NE(nu, rows.end());
    EXPECT_NEAR(nu->confidence, c.confidence, 1e-9);
  }
}

TEST(WeakFocusTest, TheWeakestComeFirst) {
  // All letters keep the same pace, so misses alone decide. The first case has four kana and
  // yields three, leaving out the best. ぬ and ヌ have 10 keys each and only together reach the
  // twenty needed.
  struct Case {
    const char* name;
    std::vector<drill_test::KanaRow> rows;
    std::u16string focus;
  } cases[] = {
      {"by miss rate",
       {{u'あ', 100, 1}, {u'ぬ', 100, 20}, {u'ふ', 100, 10}, {u'ろ', 100, 5}},
       u"ぬふろ"},
      {"fewer than twenty keys never count",
       {{u'あ', 100, 1}, {u'ぬ', 19, 19}, {u'ふ', 20, 2}},
       u"ふあ"},
      {"katakana counts with its hiragana",
       {{u'あ', 100, 1}, {u'ぬ', 10, 5}, {u'ヌ', 10, 5}},
       u"ぬあ"},
      {"more keys first on a tie", {{u'あ', 100, 10}, {u'い', 200, 20}}, u"いあ"},
      {"nothing typed", {}, u""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    auto stats = totalsOf({});
    for (const auto& r : c.rows) setKana(*stats, r.kana, r.keys, r.misses);
    const std::vector<char16_t> focus = drillFocus(*stats, table());
    EXPECT_EQ(std::u16string(focus.begin(), focus.end()), c.focus);
  }
}

TEST(WeakFocusTest, SlowKanaAreWeakerThanFastOnes) {
  auto stats = totalsOf({{u'ぬ', 100, 2}, {u'か', 100, 2}});
  setLetters(*stats, u"n", 500, 100);
  EXPECT_EQ(drillFocus(*stats, table()).front(), u'ぬ');
  // Puts n back to the common pace before k is slowed; otherwise both kana would be slow. Keys and
  // misses are equal throughout, so only time can change the order.
  setLetters(*stats, u"n", 200, 100);
  setLetters(*stats, u"k", 500, 100);
  EXPECT_EQ(drillFocus(*stats, table()).front(), u'か');
}

TEST(WeakFocusTest, KanaFigures) {
  auto stats = totalsOf({{u'ぬ', 50, 5}});
  setLetters(*stats, u"n", 210, 10);
  setLetters(*stats, u"u", 110, 10);
  const KanaFigures f = kanaFigures(*stats, u'ぬ', table());
  EXPECT_EQ(f.keys, 50u);
  EXPECT_DOUBLE_EQ(*f.missRate, 0.1);
  // Each letter's median is the middle of its bucket: 210 ms in 200-220, 110 ms in 100-120.
  EXPECT_DOUBLE_EQ(*f.medianMs, 210.0 + 110.0);
  // With nothing typed there is no rate or median to give, so both are absent rather than 0.
  const KanaFigures none = kanaFigures(KeyStats{}, u'ぬ', table());
  EXPECT_FALSE(none.missRate);
  EXPECT_FALSE(none.medianMs);
}

} // namespace
} // namespace mirabo
