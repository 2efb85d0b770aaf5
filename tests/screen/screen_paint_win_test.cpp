#include "screen/screen_paint.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "screen/canvas.h"
#include "screen/screen_layout.h"

namespace mirabo {
namespace {

constexpr COLORREF Black = RGB(0, 0, 0);
constexpr COLORREF Grey = RGB(127, 127, 127);
constexpr COLORREF Green = RGB(153, 255, 153);
constexpr COLORREF Pink = RGB(255, 192, 203);

struct Ink {
  int black = 0;
  int grey = 0;
  int left = -1; // leftmost black or grey column
  int right = -1;
};

// What text covers a rectangle of the back buffer: text is drawn without smoothing, so every
// letter pixel is exactly its colour.
Ink inkIn(HDC dc, RECT r) {
  Ink ink;
  for (int y = r.top; y < r.bottom; ++y)
    for (int x = r.left; x < r.right; ++x) {
      const COLORREF c = GetPixel(dc, x, y);
      if (c != Black && c != Grey) continue;
      ++(c == Black ? ink.black : ink.grey);
      if (ink.left < 0 || x < ink.left) ink.left = x;
      if (x > ink.right) ink.right = x;
    }
  return ink;
}

class ScreenPaintTest : public testing::Test {
protected:
  void SetUp() override {
    ASSERT_TRUE(createCanvas(&context));
    applyDefaultStartKey(context.records);
  }
  void TearDown() override { destroyCanvas(&context); }

  TypingRun& newRun() {
    context.run = std::make_unique<TypingRun>(clock);
    return *context.run;
  }
  // The keys of the guide, which the line always accepts.
  void typeGuide(size_t letters) {
    TypingLineView view;
    for (size_t i = 0; i < letters; ++i) {
      context.run->lineAt(context.run->current)->view(&view);
      context.run->typeKey(view.guideDisplay[view.typedLength]);
    }
  }
  void storeResults(int n, double speed) {
    for (int i = 0; i < n; ++i) {
      context.records.slots[i].timestamp.wYear = 2024;
      context.records.slots[i].speed = speed;
      context.records.slots[i].keystrokes = 500;
    }
    computeStats(context.records, context.stats);
  }
  COLORREF at(int x, int y) const { return GetPixel(context.backDc, x, y); }

  FixedClock clock;
  ClientContext context;
};

TEST_F(ScreenPaintTest, NeedsAContext) {
  EXPECT_FALSE(paintScreen(nullptr));
}

TEST_F(ScreenPaintTest, OtherStatesPaintWhite) {
  context.state = 7;
  ASSERT_TRUE(paintScreen(&context));
  EXPECT_EQ(at(0, 0), RGB(255, 255, 255));
  EXPECT_EQ(at(599, 107), RGB(255, 255, 255));
}

TEST_F(ScreenPaintTest, TitleShowsTheStartKey) {
  context.state = Title;
  ASSERT_TRUE(paintScreen(&context));
  EXPECT_EQ(at(0, 0), RGB(127, 127, 127));
  const Ink line = inkIn(context.backDc, {0, 42, 600, 58});
  const std::u16string changed = u"Ctrl + Shift + F5";
  std::copy(changed.begin(), changed.end() + 1, context.records.startKeyText);
  ASSERT_TRUE(paintScreen(&context));
  const Ink longer = inkIn(context.backDc, {0, 42, 600, 58});
  // Eight more half-width letters, centred: 32 pixels further out on each side.
  EXPECT_EQ(line.left - longer.left, 32);
  EXPECT_EQ(longer.right - line.right, 32);
}

TEST_F(ScreenPaintTest, TypedPartOfTheGuideIsGrey) {
  // か × 50 gives the guide "ka" × 50: 100 letters over two rows of 74.
  struct Case {
    size_t typed;
    int greyEnd; // x where the grey letters end on the first visible row
    bool secondRow;
  } cases[] = {{0, 2, true}, {10, 2 + 80, true}, {80, 2 + 48, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.typed);
    TypingRun& run = newRun();
    run.addLine(std::u16string(50, u'か'), std::u16string(50, u'か'));
    context.state = Typing;
    run.beginTyping();
    typeGuide(c.typed);
    ASSERT_TRUE(paintScreen(&context));
    const Ink grey = inkIn(context.backDc, {2, 56, c.greyEnd, 72});
    EXPECT_EQ(grey.black, 0);
    EXPECT_EQ(grey.grey > 0, c.typed > 0);
    const Ink rest = inkIn(context.backDc, {c.greyEnd, 56, 598, 72});
    EXPECT_EQ(rest.grey, 0);
    EXPECT_GT(rest.black, 0);
    const Ink second = inkIn(context.backDc, {2, 74, 598, 88});
    EXPECT_EQ(second.black > 0, c.secondRow);
  }
}

TEST_F(ScreenPaintTest, ProgressBarWidth) {
  struct Case {
    int32_t accepted, total, width;
  } cases[] = {{0, 480, 0}, {96, 480, 60}, {240, 480, 150}, {480, 480, 300}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.accepted);
    TypingRun& run = newRun();
    run.addLine(u"あ", u"あ");
    run.acceptedKeys = c.accepted;
    run.guideTotal = c.total;
    context.state = Typing;
    ASSERT_TRUE(paintScreen(&context));
    // Row 2 lies inside the edge and above the text; the edge covers columns 300, 301, 598
    // and 599.
    if (c.width > 2) {
      EXPECT_EQ(at(std::min(300 + c.width - 1, 597), 2), Pink);
    }
    if (c.width < 298) {
      EXPECT_EQ(at(std::max(300 + c.width, 302), 2), Green);
    }
  }
}

TEST_F(ScreenPaintTest, NextLineBox) {
  TypingRun& run = newRun();
  run.addLine(u"いち", u"いち");
  run.addLine(u"にばんめのぶんしょう", u"にばんめのぶんしょう");
  context.state = Ready;
  ASSERT_TRUE(paintScreen(&context));
  const Ink withNext = inkIn(context.backDc, {2, 92, 598, 106});
  run.current = 1;
  ASSERT_TRUE(paintScreen(&context));
  const Ink last = inkIn(context.backDc, {2, 92, 598, 106});
  // "NEXT: " alone ends within its six cells; the next line's ten kana run on past it.
  EXPECT_LT(last.right, 2 + 6 * 8);
  EXPECT_GT(withNext.right, 2 + 6 * 8 + 9 * 16);
}

TEST_F(ScreenPaintTest, NextLineShowsAnAmpersand) {
  TypingRun& run = newRun();
  run.addLine(u"いち", u"いち");
  run.addLine(u"A&B", u"");
  context.state = Ready;
  ASSERT_TRUE(paintScreen(&context));
  // "NEXT: A&B" takes nine cells; read as a mnemonic prefix it would shrink to eight.
  EXPECT_GE(inkIn(context.backDc, {2, 92, 598, 106}).right, 2 + 8 * 8);
}

TEST_F(ScreenPaintTest, ReadyEstimateNeedsTwentyResults) {
  for (int stored : {19, 20}) {
    SCOPED_TRACE(stored);
    storeResults(stored, 200.0);
    TypingRun& run = newRun();
    run.addLine(u"あいう", u"あいう");
    context.state = Ready;
    ASSERT_TRUE(paintScreen(&context));
    EXPECT_EQ(inkIn(context.backDc, {2, 2, 298, 16}).black > 0, stored >= 20);
  }
}

TEST_F(ScreenPaintTest, RunWithoutLinesShowsEmptyBands) {
  newRun();
  for (int32_t state : {Ready, Typing}) {
    SCOPED_TRACE(state);
    context.state = state;
    ASSERT_TRUE(paintScreen(&context));
    EXPECT_EQ(inkIn(context.backDc, {2, 20, 598, 88}).black, 0);
    EXPECT_EQ(at(300, 21), GetPixel(context.bandDc, 300, 3));
  }
  context.run.reset();
  ASSERT_TRUE(paintScreen(&context));
}

class ResultScreenTest : public ScreenPaintTest {
protected:
  // 20 results between 160 and 215 around a mean near 187: bins of width 15 from 90.
  void SetUp() override {
    ScreenPaintTest::SetUp();
    TypingRun& run = newRun();
    run.addLine(u"あ", u"あ");
    run.finished = true;
    run.totals = RunTotals{1234, 12, 257045, 288.04, 0.99};
    context.state = Result;
  }
  void setHistogram(std::initializer_list<int32_t> bins, double speed) {
    context.stats.recordCount = 20;
    context.stats.meanSpeed = 187.3;
    context.stats.speedDeviation = 23.7;
    int i = 0;
    context.stats.histogramPeak = 0;
    for (int32_t count : bins) {
      context.stats.histogram[i++] = count;
      context.stats.histogramPeak = std::max(context.stats.histogramPeak, count);
    }
    context.run->totals.speed = speed;
  }
  // Pixels of the graph area in the bar gradients' colours (full blue or full red, the other
  // channels at most 150), which neither the background nor the text has.
  int barPixels() const {
    int n = 0;
    for (int y = 27; y < 81; ++y)
      for (int x = 210; x < 570; ++x) {
        const COLORREF c = at(x, y);
        const int r = GetRValue(c), g = GetGValue(c), b = GetBValue(c);
        if ((b >= 254 && r == g && g <= 150) || (r >= 254 && g == b && g <= 150)) ++n;
      }
    return n;
  }
};

TEST_F(ResultScreenTest, BarsHaveTheirHeightsAndTheRunsBinIsRed) {
  setHistogram({0, 1, 2, 3, 4, 5, 6, 4, 3, 2, 1, 0}, 150.0); // 150 lies in bin 4
  ASSERT_EQ(binOrigin(context.stats), 90);
  ASSERT_EQ(binWidth(context.stats), 15);
  ASSERT_TRUE(paintScreen(&context));
  for (int i = 0; i < 12; ++i) {
    SCOPED_TRACE(i);
    const int h = barHeight(context.stats.histogram[i], 6);
    const int x = 210 + 30 * i + 15;
    if (h > 4) {
      // Inside the raised edge, the bar's pixels come from the bottom of its image.
      HDC image = i == 4 ? context.markedBarDc : context.barDc;
      EXPECT_EQ(at(x, 81 - h + 2), GetPixel(image, 15, 54 - h + 2));
      EXPECT_EQ(at(x, 78), GetPixel(image, 15, 51));
    }
    // Just above the bar the result background shows (the edge of a 1-pixel bar takes rows 79
    // and 80).
    const int above = std::min(81 - h - 1, 78);
    EXPECT_EQ(at(x, above), GetPixel(context.resultDc, x, above));
  }
  EXPECT_EQ(GetRValue(at(210 + 30 * 4 + 15, 60)), 255); // red
  EXPECT_EQ(GetBValue(at(210 + 30 * 5 + 15, 60)), 255); // blue
  EXPECT_GT(barPixels(), 0);
}

TEST_F(ResultScreenTest, FullestBinReachesAboveTheGraph) {
  setHistogram({6, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0}, 1000.0); // no bin marked
  ASSERT_TRUE(paintScreen(&context));
  // 55 pixels: rows 26 to 80, the outer rows covered by the raised edge.
  EXPECT_NE(at(225, 26), GetPixel(context.resultDc, 225, 26));
  EXPECT_EQ(at(225, 25), GetPixel(context.resultDc, 225, 25));
  EXPECT_EQ(at(225, 78), GetPixel(context.barDc, 15, 51)); // blue: no bin is marked
}

TEST_F(ResultScreenTest, NoticeBelowTwentyResults) {
  setHistogram({0, 1, 2, 3, 4, 5, 6, 4, 3, 2, 1, 0}, 150.0);
  context.stats.recordCount = 19;
  ASSERT_TRUE(paintScreen(&context));
  EXPECT_EQ(barPixels(), 0);
  EXPECT_GT(inkIn(context.backDc, {210, 36, 570, 59}).black, 0);
}

TEST_F(ResultScreenTest, LabelsUnderTheOddBins) {
  setHistogram({0, 1, 2, 3, 4, 5, 6, 4, 3, 2, 1, 0}, 150.0);
  ASSERT_TRUE(paintScreen(&context));
  for (int i = 0; i < 12; ++i) {
    SCOPED_TRACE(i);
    const int x = 210 + 30 * i;
    const Ink label = inkIn(context.backDc, {x - 12, 81, x + 12, 99});
    EXPECT_EQ(label.black > 0, i % 2 == 1);
  }
}

// A drill's line stands on the bottom row, below the histogram's labels and the figures, and
// leaves everything else as a run that is no drill paints it; without a line that row is empty.
TEST_F(ResultScreenTest, DrillLineBelowEverythingElse) {
  for (int records : {20, 19}) {
    SCOPED_TRACE(records);
    setHistogram({0, 1, 2, 3, 4, 5, 6, 4, 3, 2, 1, 0}, 150.0);
    context.stats.recordCount = records;
    context.drillNote.clear();
    ASSERT_TRUE(paintScreen(&context));
    std::vector<COLORREF> plain;
    for (int y = 0; y < 95; ++y)
      for (int x = 0; x < 600; ++x) plain.push_back(at(x, y));
    EXPECT_EQ(inkIn(context.backDc, {0, 95, 600, 108}).black, 0);

    context.drillNote = u"ぬ：ミス 25% → 4%、0.62秒 → 0.41秒";
    ASSERT_TRUE(paintScreen(&context));
    const Ink line = inkIn(context.backDc, {0, 95, 600, 108});
    EXPECT_GT(line.black, 0);
    EXPECT_LT(line.left, 300); // centred
    EXPECT_GT(line.right, 300);
    size_t changed = 0;
    for (int y = 0, i = 0; y < 95; ++y)
      for (int x = 0; x < 600; ++x, ++i) changed += at(x, y) != plain[static_cast<size_t>(i)];
    EXPECT_EQ(changed, 0u);
  }
}

} // namespace
} // namespace mirabo
