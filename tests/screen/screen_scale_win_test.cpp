// The canvas and the screens at other display scales: every area, image and font grows by the
// window's DPI times the zoom, and the pictures keep their colours and layout.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "screen/canvas.h"
#include "screen/display_scale.h"
#include "screen/screen_layout.h"
#include "screen/screen_paint.h"

namespace mirabo {
namespace {

constexpr COLORREF Black = RGB(0, 0, 0);
constexpr COLORREF Grey = RGB(127, 127, 127);
constexpr COLORREF Green = RGB(153, 255, 153);
constexpr COLORREF Pink = RGB(255, 192, 203);

struct Scale {
  int dpi;
  int zoom;
};

std::ostream& operator<<(std::ostream& out, const Scale& s) {
  return out << s.dpi << " dpi, " << s.zoom << " %";
}

SIZE bitmapSize(HDC dc) {
  BITMAP info{};
  GetObjectW(GetCurrentObject(dc, OBJ_BITMAP), sizeof(info), &info);
  return {info.bmWidth, info.bmHeight};
}

struct Ink {
  int pixels = 0;
  int left = -1;
  int right = -1; // exclusive
  int top = -1;
  int bottom = -1; // exclusive
};

Ink inkIn(HDC dc, RECT r, COLORREF colour) {
  Ink ink;
  for (int y = r.top; y < r.bottom; ++y)
    for (int x = r.left; x < r.right; ++x) {
      if (GetPixel(dc, x, y) != colour) continue;
      ++ink.pixels;
      if (ink.left < 0 || x < ink.left) ink.left = x;
      if (x + 1 > ink.right) ink.right = x + 1;
      if (ink.top < 0) ink.top = y;
      ink.bottom = y + 1;
    }
  return ink;
}

class ScaledScreenTest : public testing::TestWithParam<Scale> {
protected:
  void SetUp() override {
    context.dpi = GetParam().dpi;
    context.zoomPercent = GetParam().zoom;
    scale = makeDisplayScale(context.dpi, context.zoomPercent);
    ASSERT_TRUE(createCanvas(&context));
    applyDefaultStartKey(context.records);
  }
  void TearDown() override { destroyCanvas(&context); }

  int px(int pixels) const { return scaledPixels(scale, pixels); }
  RECT px(RECT r) const { return {px(r.left), px(r.top), px(r.right), px(r.bottom)}; }
  COLORREF at(int x, int y) const { return GetPixel(context.backDc, x, y); }
  int edge() const { return px(1) < 1 ? 1 : px(1); }
  int cell() const { return scaledFontSize(scale, {16, 8}).width; }

  TypingRun& newRun() {
    context.run = std::make_unique<TypingRun>(clock);
    return *context.run;
  }
  void typeGuide(size_t letters) {
    TypingLineView view;
    for (size_t i = 0; i < letters; ++i) {
      context.run->lineAt(context.run->current)->view(&view);
      context.run->typeKey(view.guideDisplay[view.typedLength]);
    }
  }

  FixedClock clock;
  ClientContext context;
  DisplayScale scale;
};

TEST_P(ScaledScreenTest, ImagesAndFontHaveTheScaledSizes) {
  struct Case {
    const char* image;
    HDC ClientContext::*dc;
    int width, height;
  } cases[] = {
      {"back buffer", &ClientContext::backDc, 600, 108},
      {"title", &ClientContext::titleDc, 600, 108},
      {"result", &ClientContext::resultDc, 600, 108},
      {"band", &ClientContext::bandDc, 600, 54},
      {"bar", &ClientContext::barDc, 30, 54},
      {"marked", &ClientContext::markedBarDc, 30, 54},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.image);
    const SIZE size = bitmapSize(context.*c.dc);
    EXPECT_EQ(size.cx, px(c.width));
    EXPECT_EQ(size.cy, px(c.height));
  }
  HDC dc = context.backDc;
  SelectObject(dc, context.font);
  TEXTMETRICW metrics{};
  GetTextMetricsW(dc, &metrics);
  // The font mapper may round the cell's height by a pixel.
  EXPECT_NEAR(metrics.tmHeight, 2 * cell(), 1);
  EXPECT_EQ(metrics.tmAveCharWidth, cell());
}

TEST_P(ScaledScreenTest, GradientsRunThroughTheSameColours) {
  struct Case {
    const char* image;
    HDC ClientContext::*dc;
    int rows;
    COLORREF top, bottomAtLeast;
  } cases[] = {
      {"title", &ClientContext::titleDc, 108, RGB(127, 127, 127), RGB(252, 252, 252)},
      {"result", &ClientContext::resultDc, 108, RGB(51, 255, 51), RGB(252, 254, 252)},
      {"band", &ClientContext::bandDc, 36, RGB(2, 232, 238), RGB(246, 253, 253)},
      {"bar", &ClientContext::barDc, 54, RGB(0, 0, 255), RGB(149, 149, 254)},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.image);
    HDC dc = context.*c.dc;
    const int last = px(c.rows) - 1;
    const int right = bitmapSize(dc).cx - 1;
    EXPECT_EQ(GetPixel(dc, 0, 0), c.top);
    const COLORREF bottom = GetPixel(dc, right, last);
    EXPECT_GE(GetRValue(bottom), GetRValue(c.bottomAtLeast));
    EXPECT_GE(GetGValue(bottom), GetGValue(c.bottomAtLeast));
    EXPECT_GE(GetBValue(bottom), GetBValue(c.bottomAtLeast));
    EXPECT_EQ(GetPixel(dc, right, last / 2), GetPixel(dc, 0, last / 2)) << "a row is one colour";
  }
}

TEST_P(ScaledScreenTest, TitleTextStaysInsideTheScaledPicture) {
  context.state = Title;
  ASSERT_TRUE(paintScreen(&context));
  EXPECT_EQ(at(0, 0), RGB(127, 127, 127));
  EXPECT_EQ(at(px(600) - 1, 0), RGB(127, 127, 127));
  const Ink text = inkIn(context.backDc, {0, 0, px(600), px(108)}, Black);
  ASSERT_GT(text.pixels, 0);
  EXPECT_GE(text.top, px(10));
  EXPECT_LE(text.bottom, px(97));
  // Centred: as far from the left edge as from the right, but for the blank side bearings of
  // the glyphs (9 pixels at 96 DPI).
  EXPECT_LE(std::abs(text.left - (px(600) - text.right)), px(10));
  // Five text lines of the scaled font: the last one starts 4 lines below the first.
  EXPECT_GE(text.bottom - text.top, 4 * 2 * cell());
}

TEST_P(ScaledScreenTest, TypingScreenBandsAndBoxes) {
  TypingRun& run = newRun();
  // The guide "ka" × 50 fills a row and a half; the sentence is the first 20 of its kana.
  run.addLine(std::u16string(20, u'か'), std::u16string(50, u'か'));
  run.addLine(u"つぎ", u"つぎ");
  context.state = Typing;
  run.beginTyping();
  typeGuide(10);
  ASSERT_TRUE(paintScreen(&context));
  const int t = edge() * 2; // both lines of a sunken edge
  // Boxes: green status box, pink progress bar, green next line box.
  const int bar = progressWidth(run.acceptedKeys, run.guideTotal);
  ASSERT_GT(bar, 10);
  EXPECT_EQ(at(px(150), px(0) + t), Green);
  EXPECT_EQ(at(px(300) + t, px(0) + t), Pink);
  EXPECT_EQ(at(px(300 + bar) - 1, px(0) + t), Pink);
  EXPECT_EQ(at(px(300 + bar) + 1, px(0) + t), Green);
  EXPECT_EQ(at(px(599) - t, px(100)), Green);
  // Bands: the band image's rows, under the sentence and the guide.
  EXPECT_EQ(at(px(597) - t, px(18) + t), GetPixel(context.bandDc, 0, t));
  EXPECT_EQ(at(px(597) - t, px(54) + t), GetPixel(context.bandDc, 0, t));
  // The edges are as thick as the scale: the band's colour starts only inside them.
  EXPECT_NE(at(px(300), px(18) + t - 1), GetPixel(context.bandDc, 0, t - 1));
  // The guide: 10 grey letters of the scaled cell, then black; a second row one scaled
  // 18-pixel step lower.
  const RECT firstRow{px(0) + t, px(54) + t, px(600) - t, px(54) + t + 2 * cell()};
  const Ink grey = inkIn(context.backDc, firstRow, Grey);
  ASSERT_GT(grey.pixels, 0);
  EXPECT_LE(grey.right, firstRow.left + 10 * cell());
  const Ink black = inkIn(context.backDc, firstRow, Black);
  EXPECT_GE(black.left, firstRow.left + 10 * cell() - cell() / 2);
  EXPECT_GT(black.right, firstRow.left + 70 * cell());
  EXPECT_LE(black.right, px(600) - t);
  const RECT secondRow{firstRow.left, firstRow.top + px(18), firstRow.right, px(90) - t};
  EXPECT_GT(inkIn(context.backDc, secondRow, Black).pixels, 0);
  // The sentence of 20 kana in the scaled 16-pixel cell: 20 × 2 cells wide (the glyphs of a
  // full-width cell leave a pixel or two blank), on one line.
  const Ink sentence = inkIn(context.backDc, {0, px(18), px(600), px(54)}, Black);
  EXPECT_GT(sentence.right, t + 18 * 2 * cell());
  EXPECT_LE(sentence.right, t + 20 * 2 * cell());
  EXPECT_LE(sentence.bottom - sentence.top, 2 * cell());
}

TEST_P(ScaledScreenTest, HistogramBarsAtTheScaledPlaces) {
  TypingRun& run = newRun();
  run.addLine(u"あ", u"あ");
  run.finished = true;
  run.totals = RunTotals{1234, 12, 257045, 150.0, 0.99};
  context.state = Result;
  context.stats.recordCount = 20;
  context.stats.meanSpeed = 187.3;
  context.stats.speedDeviation = 23.7;
  const int32_t bins[12] = {0, 1, 2, 3, 4, 5, 6, 4, 3, 2, 1, 0}; // 150 lies in bin 4
  context.stats.histogramPeak = 6;
  for (int i = 0; i < 12; ++i) context.stats.histogram[i] = bins[i];
  ASSERT_TRUE(paintScreen(&context));
  for (int i = 0; i < 12; ++i) {
    SCOPED_TRACE(i);
    const int h = barHeight(bins[i], 6);
    const int middle = px(210 + 30 * i + 15);
    HDC image = i == 4 ? context.markedBarDc : context.barDc;
    // Inside the raised edge the bar shows its image's bottom rows; above it, the background.
    const int top = px(81 - h);
    if (px(81) - top > 4 * edge()) {
      EXPECT_EQ(at(middle, px(81) - 2 * edge() - 1), GetPixel(image, 0, px(54) - 2 * edge() - 1));
      EXPECT_EQ(at(middle, top + 2 * edge()),
                GetPixel(image, 0, px(54) - (px(81) - top) + 2 * edge()));
    }
    // The edge of a bar lower than the edge's lines (an empty bin) reaches a row above it.
    const int above = std::min(top - 1, px(81) - 2 * edge() - 1);
    EXPECT_EQ(at(middle, above), GetPixel(context.resultDc, middle, above));
  }
  EXPECT_EQ(GetRValue(at(px(210 + 30 * 4 + 15), px(70))), 255); // the run's bin: red
  EXPECT_EQ(GetBValue(at(px(210 + 30 * 5 + 15), px(70))), 255); // the others: blue
  // The labels of the odd bins in the scaled row beneath.
  for (int i = 0; i < 12; ++i) {
    SCOPED_TRACE(i);
    const int x = 210 + 30 * i;
    const Ink label = inkIn(context.backDc, px({x - 12, 81, x + 12, 99}), Black);
    EXPECT_EQ(label.pixels > 0, i % 2 == 1);
  }
}

INSTANTIATE_TEST_SUITE_P(Scales, ScaledScreenTest,
                         testing::Values(Scale{120, 100}, Scale{144, 100}, Scale{192, 100},
                                         Scale{96, 125}, Scale{96, 200}, Scale{144, 150}),
                         [](const testing::TestParamInfo<Scale>& info) {
                           return std::to_string(info.param.dpi) + "dpi_" +
                                  std::to_string(info.param.zoom) + "percent";
                         });

} // namespace
} // namespace mirabo
