/*
 * Reads single pixels back from the images that createCanvas draws and compares them with exact
 * colours. The fixture makes a canvas before a test and destroys it afterwards, so tests share no
 * drawing. A failed creation skips the test body, though TearDown still runs. The font is checked
 * by the metrics GDI reports once it is selected.
 */
#include "screen/canvas.h"

#include <gtest/gtest.h>

namespace mirabo {
namespace {

struct Rgb {
  int r, g, b;
  bool operator==(const Rgb&) const = default;
};

std::ostream& operator<<(std::ostream& out, const Rgb& c) {
  return out << "(" << c.r << ", " << c.g << ", " << c.b << ")";
}

// GetPixel answers CLR_INVALID outside the bitmap, which splits into 255, 255, 255 and looks
// white, so coordinates must lie inside the image.
Rgb pixel(HDC dc, int x, int y) {
  COLORREF c = GetPixel(dc, x, y);
  return {GetRValue(c), GetGValue(c), GetBValue(c)};
}

class CanvasTest : public testing::Test {
protected:
  void SetUp() override { ASSERT_TRUE(createCanvas(&context)); }
  void TearDown() override { EXPECT_TRUE(destroyCanvas(&context)); }
  ClientContext context;
};

TEST(Canvas, NeedsAContext) {
  EXPECT_FALSE(createCanvas(nullptr));
  EXPECT_FALSE(destroyCanvas(nullptr));
}

TEST_F(CanvasTest, BackBufferStartsWhite) {
  for (POINT p : {POINT{0, 0}, POINT{599, 107}, POINT{300, 54}})
    EXPECT_EQ(pixel(context.backDc, p.x, p.y), (Rgb{255, 255, 255}));
}

// Values are exact, so a change in the gradient's rounding shows: result row 6 has green 254
// although rows 0 and 107 have 255.
TEST_F(CanvasTest, GradientRows) {
  struct Case {
    const char* image;
    // A pointer to member lets one table name different images; it is applied to the fixture's
    // context in the loop.
    HDC ClientContext::*dc;
    int width, y;
    Rgb colour;
  } cases[] = {
      {"title", &ClientContext::titleDc, 600, 0, {127, 127, 127}},
      {"title", &ClientContext::titleDc, 600, 107, {253, 253, 253}},
      {"result", &ClientContext::resultDc, 600, 0, {51, 255, 51}},
      {"result", &ClientContext::resultDc, 600, 6, {62, 254, 62}},
      {"result", &ClientContext::resultDc, 600, 107, {253, 255, 253}},
      {"band", &ClientContext::bandDc, 600, 0, {2, 232, 238}},
      {"band", &ClientContext::bandDc, 600, 35, {247, 254, 254}},
      {"bar", &ClientContext::barDc, 30, 0, {0, 0, 255}},
      {"bar", &ClientContext::barDc, 30, 2, {5, 5, 254}},
      {"bar", &ClientContext::barDc, 30, 53, {150, 150, 255}},
      {"marked bar", &ClientContext::markedBarDc, 30, 0, {255, 0, 0}},
      {"marked bar", &ClientContext::markedBarDc, 30, 37, {254, 104, 104}},
      {"marked bar", &ClientContext::markedBarDc, 30, 53, {255, 150, 150}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.image << " row " << c.y);
    HDC dc = context.*c.dc;
    EXPECT_EQ(pixel(dc, 0, c.y), c.colour);
    EXPECT_EQ(pixel(dc, c.width / 2, c.y), c.colour);
    EXPECT_EQ(pixel(dc, c.width - 1, c.y), c.colour);
  }
}

TEST_F(CanvasTest, EveryTitleRowIsOneColour) {
  for (int y = 0; y < 108; ++y) {
    SCOPED_TRACE(y);
    const Rgb left = pixel(context.titleDc, 0, y);
    for (int x : {1, 150, 333, 599}) EXPECT_EQ(pixel(context.titleDc, x, y), left);
  }
}

TEST_F(CanvasTest, ScreenFontIsSixteenByEight) {
  HGDIOBJ previous = SelectObject(context.backDc, context.font);
  TEXTMETRICW metrics{};
  GetTextMetricsW(context.backDc, &metrics);
  // GDI does not delete a font that is still selected into a DC, so the old one goes back before
  // TearDown.
  SelectObject(context.backDc, previous);
  EXPECT_EQ(metrics.tmHeight, 16);
  EXPECT_EQ(metrics.tmAveCharWidth, 8);
  EXPECT_EQ(metrics.tmCharSet, SHIFTJIS_CHARSET);
}

} // namespace
} // namespace mirabo
