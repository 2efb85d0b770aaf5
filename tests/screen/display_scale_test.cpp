/*
 * Pins down how a DPI and a zoom become one scale, and how pixels and font cells follow it.
 * makeDisplayScale replaces unusable values, then scaledPixels and scaledFontSize apply the result
 * with different rounding. The last test joins both and checks that rows of letters still fit
 * between the band's edges.
 */
#include "screen/display_scale.h"

#include <gtest/gtest.h>

namespace mirabo {
namespace {

TEST(display_scale, UnscaledAt96DpiAnd100PercentLeavesEveryPixel) {
  const DisplayScale s = makeDisplayScale(96, 100);
  EXPECT_TRUE(isUnscaled(s));
  for (int32_t px : {-30, -1, 0, 1, 2, 9, 18, 27, 36, 54, 81, 97, 99, 108, 300, 570, 600})
    EXPECT_EQ(scaledPixels(s, px), px) << px;
  for (size_t length : {0u, 74u, 75u, 85u, 100u, 2000u}) {
    SCOPED_TRACE(length);
    const FontSize base = sentenceFontSize(length);
    const FontSize scaled = scaledFontSize(s, base);
    EXPECT_EQ(scaled.height, base.height);
    EXPECT_EQ(scaled.width, base.width);
  }
}

TEST(display_scale, PixelsScaleByDpiTimesZoom) {
  struct Case {
    int32_t dpi, zoom, pixels, expected;
  } cases[] = {
      {192, 100, 600, 1200}, {192, 100, 108, 216}, {144, 100, 600, 900}, {144, 100, 108, 162},
      {144, 100, 27, 41},    {144, 100, 81, 122},  {120, 100, 18, 23},   {120, 100, 54, 68},
      {96, 125, 600, 750},   {96, 200, 108, 216},  {96, 150, 9, 14},     {144, 200, 600, 1800},
      {192, 200, 108, 432},  {144, 100, -30, -45}, {120, 100, -18, -23}, {168, 100, 600, 1050},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.dpi << " dpi, " << c.zoom << " %, " << c.pixels);
    EXPECT_EQ(scaledPixels(makeDisplayScale(c.dpi, c.zoom), c.pixels), c.expected);
  }
}

// DPI is taken from 48 to 960, and 47 or 961 becomes 96. Each value falls back by itself: -192
// with 125 % keeps the 125.
TEST(display_scale, UnknownDpiAndZoomFallBack) {
  struct Case {
    int32_t dpi, zoom, expectedDpi, expectedZoom;
  } cases[] = {
      {0, 100, 96, 100},     {-192, 125, 96, 125}, {47, 100, 96, 100}, {48, 100, 48, 100},
      {960, 200, 960, 200},  {961, 100, 96, 100},  {192, 0, 192, 100}, {192, 175, 192, 100},
      {192, -100, 192, 100}, {144, 150, 144, 150},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.dpi << " dpi, " << c.zoom << " %");
    const DisplayScale s = makeDisplayScale(c.dpi, c.zoom);
    EXPECT_EQ(s.dpi, c.expectedDpi);
    EXPECT_EQ(s.zoomPercent, c.expectedZoom);
  }
}

// The whole text must be a number that is one of the choices. Leading zeros pass, but a space, a
// percent sign or a number too large for 32 bits gives 100.
TEST(display_scale, ZoomSettingValues) {
  struct Case {
    const char* text;
    int32_t zoom;
  } cases[] = {
      {"100", 100},  {"125", 125},  {"150", 150},         {"200", 200},
      {"", 100},     {"175", 100},  {"125%", 100},        {" 150", 100},
      {"0200", 200}, {"-125", 100}, {"99999999999", 100}, {"abc", 100},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    EXPECT_EQ(parseZoomPercent(c.text), c.zoom);
  }
}

// The expected width rounds down and the height is twice that: 7 at 144 DPI is 10.5, so the cell
// is 20 by 10, not 21 high. A width of 1 stays 1 at 48 DPI instead of vanishing.
TEST(display_scale, FontCellsKeepTheirProportions) {
  struct Case {
    int32_t dpi, zoom;
    FontSize base, expected;
  } cases[] = {
      {192, 100, {16, 8}, {32, 16}}, {144, 100, {16, 8}, {24, 12}}, {120, 100, {16, 8}, {20, 10}},
      {144, 100, {14, 7}, {20, 10}}, {192, 100, {10, 5}, {20, 10}}, {96, 125, {14, 7}, {16, 8}},
      {48, 100, {2, 1}, {2, 1}},     {192, 100, {0, 0}, {0, 0}},    {144, 150, {16, 8}, {36, 18}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.dpi << " dpi, " << c.zoom << " %, " << c.base.height);
    const FontSize f = scaledFontSize(makeDisplayScale(c.dpi, c.zoom), c.base);
    EXPECT_EQ(f.height, c.expected.height);
    EXPECT_EQ(f.width, c.expected.width);
  }
}

// The guide's 74 letters a row and a sentence of up to 74 letters must fit inside the band's
// edges at every scale the system or the user can choose, as they do at 96 DPI.
TEST(display_scale, RowsOfLettersFitTheirBandAtEveryScale) {
  for (int32_t dpi = 48; dpi <= 480; ++dpi)
    for (int32_t zoom : ZoomChoices) {
      const DisplayScale s = makeDisplayScale(dpi, zoom);
      // The edges are scaled apart from the width because each rounds by itself. For a width of
      // 600 at 120 DPI this is 750 - 2 * 3 = 744, and 74 letters of 10 pixels take 740.
      const int32_t inside = scaledPixels(s, ScreenWidth) - 2 * scaledPixels(s, 2);
      for (size_t length : {1u, 74u, 75u, 100u, 149u}) {
        const FontSize f = scaledFontSize(s, sentenceFontSize(length));
        const int32_t letters = length < 74 ? 74 : static_cast<int32_t>(length);
        // ASSERT ends the test at the first misfit, where EXPECT could report thousands of
        // combinations.
        ASSERT_LE(letters * f.width, inside) << dpi << " dpi, " << zoom << " %, " << length;
      }
    }
}

} // namespace
} // namespace mirabo
