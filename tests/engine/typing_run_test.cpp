/*
 * Types runs of several lines and checks which line is current, when each starts and what the run
 * adds up. Lines are added first and beginTyping starts the first one; each key then goes to the
 * current line, and the key that finishes it starts the next at the same tick. When the last line
 * is done, the totals are summed from the lines. The count of accepted keys and the guide total
 * are kept along the way, and the latter follows the spellings actually typed.
 */
#include "engine/typing_run.h"

#include <gtest/gtest.h>

#include <string>
#include <string_view>

namespace mirabo {
namespace {

using namespace std::literals;

class TypingRunTest : public ::testing::Test {
protected:
  void type(std::u16string_view keys) {
    for (char16_t key : keys) run.typeKey(key);
  }

  FixedClock clock;
  TypingRun run{clock};
};

TEST_F(TypingRunTest, StartsEmpty) {
  EXPECT_EQ(run.lineCount(), 0);
  EXPECT_EQ(run.current, 0);
  EXPECT_FALSE(run.finished);
  EXPECT_FALSE(run.lineCompleted);
  EXPECT_EQ(run.guideTotal, 0);
  EXPECT_EQ(run.acceptedKeys, 0);
  EXPECT_EQ(run.lineAt(0), nullptr);
}

// A run of a million lines must not hold a million tables.
TEST_F(TypingRunTest, LinesShareOneTable) {
  run.addLine(u"家", u"いえ");
  run.addLine(u"木", u"き");
  ASSERT_EQ(run.lineAt(0)->romajiTable.entryCount(), 304);
  // Equal addresses, not merely equal contents, show that both lines read the same table.
  EXPECT_EQ(run.lineAt(0)->romajiTable.entries().data(),
            run.lineAt(1)->romajiTable.entries().data());
}

TEST_F(TypingRunTest, TheKeyThatFinishesALineStartsTheNext) {
  run.addLine(u"家", u"いえ");
  run.addLine(u"木", u"き");
  EXPECT_EQ(run.guideTotal, 4);
  clock.tick = 100;
  run.beginTyping();
  EXPECT_TRUE(run.lineAt(0)->started);
  EXPECT_FALSE(run.lineAt(1)->started);
  type(u"i");
  clock.tick = 700;
  EXPECT_TRUE(run.typeKey(u'e'));
  EXPECT_TRUE(run.lineCompleted);
  EXPECT_EQ(run.current, 1);
  EXPECT_EQ(run.lineAt(0)->elapsedMs, 600u);
  EXPECT_TRUE(run.lineAt(1)->started);
  EXPECT_EQ(run.lineAt(1)->startTick, 700u);
  EXPECT_EQ(run.currentGuideLength, 2);
  type(u"k");
  // The flag speaks of the latest key only: e finished a line, k did not.
  EXPECT_FALSE(run.lineCompleted);
  EXPECT_FALSE(run.finished);
  clock.tick = 1000;
  type(u"i");
  EXPECT_TRUE(run.finished);
  EXPECT_TRUE(run.lineCompleted);
  // Typing the last line to its end leaves current on that line instead of moving past it.
  EXPECT_EQ(run.current, 1);
  EXPECT_EQ(run.totals.keystrokes, 4);
  // 600 ms for the first line and 1000 - 700 = 300 for the second.
  EXPECT_EQ(run.totals.elapsedMs, 900u);
  EXPECT_EQ(run.acceptedKeys, 4);
}

TEST_F(TypingRunTest, LinesWithNothingToTypeArePassedOver) {
  run.addLine(u"漢", u"漢");
  run.addLine(u"a", u"a");
  run.addLine(u"", u"");
  run.addLine(u"カ", u"カ");
  run.addLine(u"b", u"b");
  run.beginTyping();
  EXPECT_TRUE(run.lineAt(0)->started);
  // The first key is consumed by the empty first line and starts the next one.
  clock.tick = 50;
  EXPECT_TRUE(run.typeKey(u'a'));
  EXPECT_EQ(run.current, 1);
  EXPECT_EQ(run.lineAt(1)->startTick, 50u);
  // The key used up by the empty line counts as accepted although it typed no letter.
  EXPECT_EQ(run.acceptedKeys, 1);
  type(u"a");
  EXPECT_EQ(run.current, 4);
  EXPECT_TRUE(run.lineAt(2)->started);
  EXPECT_TRUE(run.lineAt(3)->started);
  type(u"b");
  EXPECT_TRUE(run.finished);
  EXPECT_EQ(run.totals.keystrokes, 2);
}

TEST_F(TypingRunTest, RunsWithNothingToTypeFinishAtZero) {
  struct Case {
    const char* name;
    int lines;
  } cases[] = {{"no line", 0}, {"only empty lines", 2}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TypingRun r(clock);
    for (int i = 0; i < c.lines; ++i) r.addLine(u"漢字", u"漢字");
    EXPECT_TRUE(r.beginTyping());
    EXPECT_TRUE(r.typeKey(u'a'));
    EXPECT_TRUE(r.finished);
    // Passing over empty lines does move current beyond the last one, so no line is found there.
    EXPECT_EQ(r.current, c.lines);
    EXPECT_EQ(r.lineAt(r.current), nullptr);
    EXPECT_EQ(r.totals.keystrokes, 0);
    EXPECT_EQ(r.totals.misses, 0);
    EXPECT_EQ(r.totals.elapsedMs, 0u);
    // With no time and no keys there is nothing to divide by, and both ratios are given as 0.
    EXPECT_EQ(r.totals.speed, 0.0);
    EXPECT_EQ(r.totals.accuracy, 0.0);
    EXPECT_TRUE(r.typeKey(u'b'));
    // Still 1: the first key was counted, the one after the finish was not.
    EXPECT_EQ(r.acceptedKeys, 1);
  }
}

TEST_F(TypingRunTest, TotalsSumTheLines) {
  run.addLine(u"一", std::u16string(60, u'a'));
  run.addLine(u"二", std::u16string(40, u'b'));
  clock.tick = 1000;
  run.beginTyping();
  type(u"xxxxx");
  type(std::u16string(59, u'a'));
  // The first line runs from 1000 to 31000 and the second from there to 61000, 30 seconds each.
  // 100 keystrokes in that one minute make a speed of 100, and the 5 misses an accuracy of 100 /
  // 105.
  clock.tick = 31000;
  type(u"a");
  type(std::u16string(39, u'b'));
  clock.tick = 61000;
  type(u"b");
  ASSERT_TRUE(run.finished);
  EXPECT_EQ(run.totals.keystrokes, 100);
  EXPECT_EQ(run.totals.misses, 5);
  EXPECT_EQ(run.totals.elapsedMs, 60000u);
  EXPECT_DOUBLE_EQ(run.totals.speed, 100.0);
  EXPECT_DOUBLE_EQ(run.totals.accuracy, 100.0 / 105.0);
  EXPECT_EQ(run.acceptedKeys, 100);
}

TEST_F(TypingRunTest, KeysAfterTheEndChangeNothing) {
  run.addLine(u"あ", u"あ");
  run.beginTyping();
  type(u"a");
  ASSERT_TRUE(run.finished);
  const RunTotals before = run.totals;
  // During typing q would be a miss here; after the finish it is answered with true and recorded
  // nowhere.
  EXPECT_TRUE(run.typeKey(u'q'));
  EXPECT_EQ(run.acceptedKeys, 1);
  EXPECT_EQ(run.totals.keystrokes, before.keystrokes);
  EXPECT_EQ(run.lineAt(0)->misses, 0);
}

TEST_F(TypingRunTest, GuideTotalFollowsTheSpellingsTyped) {
  run.addLine(u"鹿", u"しか");
  run.addLine(u"木", u"き");
  EXPECT_EQ(run.guideTotal, 6);
  run.beginTyping();
  EXPECT_FALSE(run.typeKey(u'q'));
  EXPECT_EQ(run.acceptedKeys, 0);
  EXPECT_EQ(run.guideTotal, 6);
  EXPECT_EQ(run.lineAt(0)->misses, 1);
  type(u"sh");
  // "sh" turns "sika" into "shika", one letter more, so the total goes from 4 + 2 to 5 + 2. It
  // stays 7 once the line is finished, because the line keeps the spelling typed.
  EXPECT_EQ(run.guideTotal, 7);
  EXPECT_EQ(run.currentGuideLength, 5);
  EXPECT_EQ(run.lineAt(0)->guideDisplay(), u"shika");
  type(u"ika");
  EXPECT_EQ(run.current, 1);
  EXPECT_EQ(run.guideTotal, 7);
  EXPECT_EQ(run.currentGuideLength, 2);
  EXPECT_EQ(run.acceptedKeys, 5);
  type(u"ki");
  EXPECT_EQ(run.totals.misses, 1);
  // "shika" and "ki" are 5 + 2 letters; the missed q is counted among the misses only.
  EXPECT_EQ(run.totals.keystrokes, 7);
}

TEST_F(TypingRunTest, LineAtAnswersNoneOutsideTheList) {
  run.addLine(u"あ", u"あ");
  EXPECT_NE(run.lineAt(0), nullptr);
  EXPECT_EQ(run.lineAt(-1), nullptr);
  EXPECT_EQ(run.lineAt(1), nullptr);
  // Disposing of the run empties its list, so even index 0 finds nothing.
  run.dispose();
  EXPECT_EQ(run.lineAt(0), nullptr);
}

TEST_F(TypingRunTest, AThousandLinesAreTypedToTheEnd) {
  // Every tenth line, beginning with the first, is empty, which leaves 900 lines of 6 letters.
  for (int i = 0; i < 1000; ++i) run.addLine(u"学校", i % 10 ? u"がっこう" : u"");
  run.beginTyping();
  run.typeKey(u' '); // taken by the empty first line
  // One "gakkou" types one line, and its last key also passes over an empty line that follows.
  for (int i = 0; i < 900 && !run.finished; ++i) type(u"gakkou");
  EXPECT_TRUE(run.finished);
  EXPECT_EQ(run.totals.keystrokes, 900 * 6);
  // The extra one is the space that the empty first line took.
  EXPECT_EQ(run.acceptedKeys, 900 * 6 + 1);
  EXPECT_EQ(run.guideTotal, 900 * 6);
}

} // namespace
} // namespace mirabo
