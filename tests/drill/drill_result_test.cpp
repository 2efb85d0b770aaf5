/*
 * Checks the one-line summary of a focus kana, which sets its miss rate and typing time in all
 * earlier totals beside those of the run just finished.
 */
#include "drill/drill_result.h"

#include <gtest/gtest.h>

#include "tests/drill/drill_test_support.h"

namespace mirabo {
namespace {

using drill_test::setKana;
using drill_test::setLetters;

TEST(DrillResultTest, TheFocusBeforeAndInThisRun) {
  // Percentages are cut, not rounded: 2 misses in 3 keys give 66%, and 1 in 300 gives 0%. For
  // "better", n at 300 ms counts as 310, and with 110 for u makes 0.42 s; at 220 ms it counts as
  // 230 and makes 0.34 s.
  struct Case {
    const char* name;
    uint32_t beforeKeys, beforeMisses, beforeNMs;
    uint32_t runKeys, runMisses, runNMs;
    std::u16string_view text;
  } cases[] = {
      // "nu": the medians of n and u summed, each the middle of its 20 ms bucket (u: 110 ms).
      {"better", 100, 12, 300, 50, 2, 220, u"ぬ：ミス 12% → 4%、0.42秒 → 0.34秒"},
      {"truncated", 300, 1, 300, 3, 2, 300, u"ぬ：ミス 0% → 66%、0.42秒 → 0.42秒"},
      {"not typed in this run", 100, 12, 300, 0, 0, 0, u"ぬ：ミス 12% → -、0.42秒 → -"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    auto before = std::make_unique<KeyStats>();
    auto run = std::make_unique<KeyStats>();
    setKana(*before, u'ぬ', c.beforeKeys, c.beforeMisses);
    setLetters(*before, u"n", c.beforeNMs, 10);
    setLetters(*before, u"u", 110, 10);
    setKana(*run, u'ぬ', c.runKeys, c.runMisses);
    if (c.runKeys > 0) {
      setLetters(*run, u"n", c.runNMs, 10);
      setLetters(*run, u"u", 110, 10);
    }
    EXPECT_EQ(drillResultText(u'ぬ', *before, *run, programRomajiTable()), c.text);
  }
}

} // namespace
} // namespace mirabo
