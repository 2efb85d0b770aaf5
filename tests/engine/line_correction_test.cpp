/*
 * Corrects the reading of a line inside a two-line run and checks what the line and the run hold
 * afterwards; the last test covers a pause instead. The fixture adds the lines without beginning
 * to type, so a test can correct before the start, halfway through the line, ahead of it or once
 * it is finished. Time moves only when a test sets clock.tick, which makes the elapsed times
 * exact.
 */
#include "engine/line_correction.h"

#include <gtest/gtest.h>

#include <string>

namespace mirabo {
namespace {

class LineCorrectionTest : public ::testing::Test {
protected:
  void SetUp() override {
    run.addLine(u"家", u"け"); // read wrongly: the guide says "ke"
    run.addLine(u"家の木", u"けのき");
  }
  void type(std::u16string_view keys) {
    for (char16_t key : keys) run.typeKey(key);
  }

  FixedClock clock;
  TypingRun run{clock};
};

TEST_F(LineCorrectionTest, TheLineBeingTypedStartsAgainAndKeepsWhatWasTyped) {
  clock.tick = 1000;
  run.beginTyping();
  type(u"kx"); // one letter accepted, one miss
  ASSERT_EQ(run.acceptedKeys, 1);
  clock.tick = 3000;
  ASSERT_TRUE(correctLineReading(run, 0, u"うち"));
  const TypingLine& line = *run.lineAt(0);
  EXPECT_EQ(line.reading(), u"うち");
  EXPECT_EQ(line.guideDisplay(), u"uti");
  EXPECT_EQ(line.position, 0);
  EXPECT_EQ(line.startTick, 1000u) << "the line's time runs on from its first start";
  EXPECT_EQ(run.currentGuideLength, 3);
  // The new guide "uti" has 3 letters and the untouched "kenoki" 6, so the total moves from 8 to
  // 9.
  EXPECT_EQ(run.guideTotal, 3 + 6);
  EXPECT_EQ(run.acceptedKeys, 0) << "the progress box counts this line's letters again";
  clock.tick = 5000;
  type(u"uti");
  EXPECT_TRUE(run.lineCompleted);
  EXPECT_EQ(line.keystrokes, 4) << "k before the correction, uti after";
  EXPECT_EQ(line.misses, 1);
  // 5000 - 1000: the correction at tick 3000 does not restart the line's time.
  EXPECT_EQ(line.elapsedMs, 4000u);
  EXPECT_EQ(run.current, 1);
}

TEST_F(LineCorrectionTest, ALaterLineReadsAnewAndTheTotalFollows) {
  run.beginTyping();
  ASSERT_TRUE(correctLineReading(run, 1, u"うちのき"));
  EXPECT_EQ(run.lineAt(1)->guideDisplay(), u"utinoki");
  EXPECT_FALSE(run.lineAt(1)->started);
  EXPECT_EQ(run.guideTotal, 2 + 7);
  type(u"ke");
  EXPECT_EQ(run.current, 1);
  type(u"utinoki");
  EXPECT_TRUE(run.finished);
  EXPECT_EQ(run.totals.keystrokes, 9);
}

TEST_F(LineCorrectionTest, BeforeTypingBeginsTheGuideIsSimplyNew) {
  ASSERT_TRUE(correctLineReading(run, 0, u"いえ"));
  EXPECT_EQ(run.guideTotal, 2 + 6);
  run.beginTyping();
  EXPECT_EQ(run.currentGuideLength, 2);
  type(u"ie");
  EXPECT_EQ(run.lineAt(0)->keystrokes, 2);
}

TEST_F(LineCorrectionTest, RefusesWhatItCannotCorrect) {
  const struct {
    const char* what;
    int32_t index;
    std::u16string reading;
  } cases[] = {
      {"a finished line", 0, u"いえ"},
      {"no such line", 2, u"いえ"},
      {"a line before the first", -1, u"いえ"},
      {"a reading with nothing to type", 1, u"家"},
  };
  run.beginTyping();
  type(u"ke");
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    const std::u16string before(run.lineAt(1)->guideDisplay());
    EXPECT_FALSE(correctLineReading(run, c.index, c.reading));
    EXPECT_EQ(run.lineAt(1)->guideDisplay(), before);
    EXPECT_EQ(run.guideTotal, 8);
  }
}

TEST_F(LineCorrectionTest, APauseIsNotTheLinesTime) {
  clock.tick = 100;
  run.beginTyping();
  pauseCurrentLine(run, 5000);
  clock.tick = 6100;
  type(u"ke");
  // From 100 to 6100 is 6000 ms, less the 5000 ms of the pause.
  EXPECT_EQ(run.lineAt(0)->elapsedMs, 1000u);
}

} // namespace
} // namespace mirabo
