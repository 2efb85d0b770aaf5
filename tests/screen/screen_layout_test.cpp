/*
 * Checks the figures and texts behind the screens without drawing anything: durations, font sizes,
 * guide rows, the progress bar, the estimate and the histogram. Most tests run a table through one
 * function, with a trace naming the failing row. The tables lean on borders and bad input, since
 * the painting uses these results as positions and sizes. The estimate tests share a helper that
 * fills a record store.
 */
#include "screen/screen_layout.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace mirabo {
namespace {

// Minutes do not roll over into hours: 3723004 ms is 62 minutes, 3 seconds and 4 ms. Without
// milliseconds the rest is dropped, not rounded, so 59999 gives 00:59.
TEST(screen_layout, FormatDurationMinutesSecondsAndMilliseconds) {
  struct Case {
    uint32_t ms;
    bool withMs;
    const char16_t* text;
  } cases[] = {
      {0, false, u"00:00"},
      {0, true, u"00:00.000"},
      {75000, false, u"01:15"},
      {257045, true, u"04:17.045"},
      {3723004, true, u"62:03.004"},
      {59999, false, u"00:59"},
      {4294967295u, true, u"71582:47.295"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.ms);
    EXPECT_EQ(formatDuration(c.ms, c.withMs), c.text);
  }
}

// The size counts the terminator: four units hold "62:" and the zero, and the answer is false
// because text was lost. Six are just enough for "01:15".
TEST(screen_layout, FormatDurationSmallBufferIsCutAndTerminated) {
  char16_t buffer[4] = {u'x', u'x', u'x', u'x'};
  EXPECT_FALSE(formatDuration(3723004, buffer, 4, true));
  EXPECT_EQ(std::u16string(buffer), u"62:");
  char16_t exact[6];
  EXPECT_TRUE(formatDuration(75000, exact, 6, false));
  EXPECT_EQ(std::u16string(exact), u"01:15");
}

// The height is twice the width, and each listed width keeps the line within 74 * 8 = 592 pixels:
// 85 letters at 7 would take 595, so they get 6.
TEST(screen_layout, SentenceFontSizeShrinksLongLines) {
  struct Case {
    size_t length;
    int32_t height, width;
  } cases[] = {{0, 16, 8}, {74, 16, 8}, {75, 14, 7}, {85, 12, 6}, {100, 10, 5}, {150, 6, 3}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.length);
    FontSize f = sentenceFontSize(c.length);
    EXPECT_EQ(f.height, c.height);
    EXPECT_EQ(f.width, c.width);
  }
}

// Rows hold 74 letters and the first one shown has the cursor. With 150 of 300 typed, two full
// rows are gone: the first starts at 148 with 2 grey letters, the second at 222, with 74 of the
// remaining 78.
TEST(screen_layout, GuideRowsCursorRowAndTheRowAfter) {
  struct Case {
    size_t n, typed;
    GuideRows rows;
  } cases[] = {
      {100, 10, {0, 74, 10, true, 74, 26}},    {100, 80, {74, 26, 6, false, 0, 0}},
      {74, 0, {0, 74, 0, true, 74, 0}}, // the second row starts at the end: nothing shown
      {74, 74, {74, 0, 0, false, 0, 0}},       {200, 150, {148, 52, 2, false, 0, 0}},
      {300, 150, {148, 74, 2, true, 222, 74}}, {0, 0, {0, 0, 0, false, 0, 0}},
      {10, 99, {0, 10, 10, false, 0, 0}}, // more typed than there is: clamped
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.n << "/" << c.typed);
    GuideRows r = guideRows(c.n, c.typed);
    EXPECT_EQ(r.firstStart, c.rows.firstStart);
    EXPECT_EQ(r.firstCount, c.rows.firstCount);
    EXPECT_EQ(r.greyCount, c.rows.greyCount);
    EXPECT_EQ(r.hasSecond, c.rows.hasSecond);
    EXPECT_EQ(r.secondStart, c.rows.secondStart);
    EXPECT_EQ(r.secondCount, c.rows.secondCount);
  }
}

// The width is accepted * 300 / total, rounded down, so 1 of 480 is 0.625 and gives 0. A total of
// 0 gives 0, not a division, and the largest values need more than 32 bits for the product.
TEST(screen_layout, ProgressWidthProportionalAndBounded) {
  struct Case {
    int32_t accepted, total, width;
  } cases[] = {{0, 480, 0},
               {240, 480, 150},
               {480, 480, 300},
               {1, 480, 0},
               {5, 0, 0},
               {900, 480, 300},
               {-3, 480, 0},
               {std::numeric_limits<int32_t>::max(), std::numeric_limits<int32_t>::max(), 300}};
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.accepted << "/" << c.total);
    EXPECT_EQ(progressWidth(c.accepted, c.total), c.width);
  }
}

// Fills the first n slots; the others keep year 0, which marks them empty. n must not exceed the
// number of slots.
RecordStore storeWithSpeeds(int n, double speed) {
  RecordStore store{};
  for (int i = 0; i < n; ++i) {
    store.slots[i].timestamp.wYear = 2024;
    store.slots[i].speed = speed;
  }
  return store;
}

TEST(screen_layout, EstimatedTimeNeedsTwentyResults) {
  uint32_t ms = 7;
  EXPECT_FALSE(estimatedTimeMs(storeWithSpeeds(19, 200.0), 500, &ms));
  ASSERT_TRUE(estimatedTimeMs(storeWithSpeeds(20, 200.0), 500, &ms));
  // 500 keys at 200 a minute take 2.5 minutes.
  EXPECT_EQ(ms, 150000u);
  EXPECT_EQ(estimateText(ms), u"推定所要時間: 02:30");
}

TEST(screen_layout, EstimatedTimeCountsOnlySlotsBeforeTheFirstGap) {
  RecordStore store = storeWithSpeeds(30, 100.0);
  // Slots 20 to 29 still hold results, but counting stops at the gap.
  store.slots[19].timestamp.wYear = 0; // 19 results, then a gap: too few
  uint32_t ms = 0;
  EXPECT_FALSE(estimatedTimeMs(store, 500, &ms));
  EXPECT_EQ(storedResultCount(store), 19);
}

// A speed of 0 would need endless time and gives the largest value, while no keys at no speed
// gives 0.
TEST(screen_layout, EstimatedTimeNonsenseSpeedsSaturate) {
  uint32_t ms = 1;
  ASSERT_TRUE(estimatedTimeMs(storeWithSpeeds(20, 0.0), 500, &ms));
  EXPECT_EQ(ms, std::numeric_limits<uint32_t>::max());
  ASSERT_TRUE(estimatedTimeMs(storeWithSpeeds(20, 0.0), 0, &ms)); // 0 / 0
  EXPECT_EQ(ms, 0u);
  // Not a number counts as a speed of 0.
  ASSERT_TRUE(estimatedTimeMs(storeWithSpeeds(20, std::nan("")), 500, &ms));
  EXPECT_EQ(ms, std::numeric_limits<uint32_t>::max());
}

// The bin is (speed - origin) / width cut toward zero, so 76 gives -14 / 15 and still lands in bin
// 0, while 75 gives exactly -1. 270 gives 12, one past the last bin, and -1 means that no bin is
// marked.
TEST(screen_layout, HistogramMarkedBinTruncatesTowardZero) {
  // Origin 90, width 15: bins 90-104, 105-119, ... 255-269.
  struct Case {
    double speed;
    int32_t bin;
  } cases[] = {{90.0, 0}, {104.9, 0}, {105.0, 1},   {269.99, 11},       {270.0, -1},
               {76.0, 0}, {75.0, -1}, {288.04, -1}, {std::nan(""), -1}, {1e300, -1}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.speed);
    EXPECT_EQ(markedBin(c.speed, 90, 15), c.bin);
  }
  // A width of 0 marks no bin either.
  EXPECT_EQ(markedBin(100.0, 90, 0), -1);
}

// The height is 1 + 54 * count / peak rounded down: 3 of 7 gives 1 + 23 = 24. An empty bin keeps 1
// pixel, a peak of 0 is allowed, and a count above the peak stops at 55.
TEST(screen_layout, HistogramBarHeights) {
  struct Case {
    int32_t count, peak, height;
  } cases[] = {{0, 7, 1}, {7, 7, 55}, {3, 7, 24}, {1, 2, 28}, {0, 0, 1}, {9, 7, 55}};
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.count << "/" << c.peak);
    EXPECT_EQ(barHeight(c.count, c.peak), c.height);
  }
}

TEST(screen_layout, HistogramLabelsAreLowerBounds) {
  EXPECT_EQ(binLabel(90, 15, 1), 105);
  EXPECT_EQ(binLabel(-30, 10, 1), -20);
  EXPECT_EQ(decimalText(binLabel(-30, 10, 1)), u"-20");
}

// Only odd bins carry a label, and only if it is not negative: -250 + 3 * 60 = -70 is hidden, -250
// + 5 * 60 = 50 is shown.
TEST(screen_layout, HistogramLabelsNeverBelowZero) {
  struct Case {
    int32_t origin, width, bin;
    bool shown;
  } cases[] = {
      {90, 15, 1, true},    {90, 15, 2, false},  {-250, 60, 1, false}, // "-190" under bin 1
      {-250, 60, 3, false}, {-250, 60, 5, true}, {-10, 10, 1, true},   // 0 is a speed
      {-30, 10, 1, false},  {-30, 10, 11, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.origin << " + " << c.bin << " x " << c.width);
    EXPECT_EQ(binLabelShown(c.origin, c.width, c.bin), c.shown);
  }
}

TEST(screen_layout, ScreenTextsAsShown) {
  EXPECT_EQ(titleText(u"Ctrl + Shift + F5"),
            u"ミラボClient Ver. 3.0\r\n\r\nタイピングする文章を選んで開始キー(Ctrl + Shift + "
            u"F5)を押す。\r\nまたは、文章をここへドロップする。\r\nEscキーで途中終了します。");
  EXPECT_EQ(progressText(240, 480), u"Progress: 240 / 480");
  EXPECT_EQ(elapsedText(75000), u"Time: 01:15");
  EXPECT_EQ(nextLineText(u""), u"NEXT: ");
  // The six characters of "NEXT: " are followed by at most 149 of the line.
  EXPECT_EQ(nextLineText(std::u16string(200, u'あ')).size(), 6u + 149u);
  // The speed is shown as a whole number, 288.04 as 288, and the last figure, 0.99, does not
  // appear in the text.
  RunTotals totals{1234, 12, 257045, 288.04, 0.99};
  EXPECT_EQ(resultFiguresText(totals),
            u"打鍵数: 1234\r\nTime: 04:17.045\r\n速度: 288\r\nミス数: 12");
  EXPECT_EQ(histogramNoticeText(),
            u"打鍵数が100以上のタイピング記録が20件以上存在すると、ここにタイ"
            u"ピング速度の分布グラフが表示されます。");
}

} // namespace
} // namespace mirabo
