#include "screen/canvas.h"

#include "screen/screen_layout.h"

namespace mirabo {
namespace {

struct Gradient {
  int width;
  int height;  // bitmap height
  int rows;    // painted rows
  double span; // t = y / rows × span
  int start[3];
  int end[3];
};

// Each channel is ⌊(1 − t) × start + t × end⌋ in doubles, of which only the low 8 bits count;
// a channel going from 255 to 255 therefore dips to 254 on a few rows, as intended.
int channel(double t, int start, int end) {
  return static_cast<int>((1.0 - t) * start + t * end) & 0xFF;
}

COLORREF rowColour(const Gradient& g, int y) {
  const double t = y / static_cast<double>(g.rows) * g.span;
  return RGB(channel(t, g.start[0], g.end[0]), channel(t, g.start[1], g.end[1]),
             channel(t, g.start[2], g.end[2]));
}

constexpr Gradient TitleGradient{600, 108, 108, 1.0, {127, 127, 127}, {255, 255, 255}};
constexpr Gradient ResultGradient{600, 108, 108, 1.0, {51, 255, 51}, {255, 255, 255}};
constexpr Gradient BandGradient{600, 54, 36, 1.0, {2, 232, 238}, {255, 255, 255}};
constexpr Gradient BarGradient{30, 54, 54, 0.6, {0, 0, 255}, {255, 255, 255}};
constexpr Gradient MarkedBarGradient{30, 54, 54, 0.6, {255, 0, 0}, {255, 255, 255}};

// The same gradient over the scaled size: t runs over all the painted rows as before, so the
// image passes through the same colours, only over more (or fewer) rows.
Gradient scaledGradient(const Gradient& g, DisplayScale s) {
  Gradient out = g;
  out.width = scaledPixels(s, g.width);
  out.height = scaledPixels(s, g.height);
  out.rows = scaledPixels(s, g.rows);
  return out;
}

void createImage(HDC screen, int width, int height, HDC* dc, HBITMAP* bitmap) {
  *dc = CreateCompatibleDC(screen);
  *bitmap = CreateCompatibleBitmap(screen, width, height);
  HGDIOBJ previous = SelectObject(*dc, *bitmap);
  if (previous) DeleteObject(previous);
}

// One column of row colours, stretched over the width: 360 pixel writes in all (at 96 DPI)
// instead of a gradient per paint.
void createGradient(HDC screen, const Gradient& unscaled, DisplayScale s, HDC* dc,
                    HBITMAP* bitmap) {
  const Gradient g = scaledGradient(unscaled, s);
  createImage(screen, g.width, g.height, dc, bitmap);
  for (int y = 0; y < g.rows; ++y) SetPixelV(*dc, 0, y, rowColour(g, y));
  StretchBlt(*dc, 0, 0, g.width, g.rows, *dc, 0, 0, 1, g.rows, SRCCOPY);
}

void deleteImage(HDC* dc, HBITMAP* bitmap) {
  if (*dc) DeleteDC(*dc);
  if (*bitmap) DeleteObject(*bitmap);
  *dc = nullptr;
  *bitmap = nullptr;
}

} // namespace

HFONT createScreenFont(int height, int width) {
  return CreateFontW(height, width, 0, 0, FW_NORMAL, FALSE, FALSE, FALSE, SHIFTJIS_CHARSET,
                     OUT_DEFAULT_PRECIS, CLIP_DEFAULT_PRECIS, PROOF_QUALITY, FIXED_PITCH, nullptr);
}

DisplayScale canvasScale(const ClientContext& context) {
  return makeDisplayScale(context.dpi, context.zoomPercent);
}

int edgeThickness(const ClientContext& context) {
  const int thickness = scaledPixels(canvasScale(context), 1);
  return thickness < 1 ? 1 : thickness;
}

RECT drawScaledEdge(HDC dc, RECT area, UINT edge, int thickness) {
  if (thickness <= 1) {
    DrawEdge(dc, &area, edge, BF_RECT | BF_ADJUST);
    return area;
  }
  // A line at a time, outer lines first; a rectangle used up (a bar one pixel high) takes no
  // more lines, which DrawEdge would draw outside it.
  for (int i = 0; i < 2 * thickness; ++i) {
    if (area.right <= area.left || area.bottom <= area.top) break;
    DrawEdge(dc, &area, edge & (i < thickness ? BDR_OUTER : BDR_INNER), BF_RECT | BF_ADJUST);
  }
  return area;
}

bool createCanvas(ClientContext* context) {
  if (!context) return false;
  ClientContext& c = *context;
  const DisplayScale s = canvasScale(c);
  const int width = scaledPixels(s, ScreenWidth);
  const int height = scaledPixels(s, ScreenHeight);
  HWND desktop = GetDesktopWindow();
  HDC screen = GetDC(desktop);
  createImage(screen, width, height, &c.backDc, &c.backBitmap);
  PatBlt(c.backDc, 0, 0, width, height, WHITENESS);
  createGradient(screen, TitleGradient, s, &c.titleDc, &c.titleBitmap);
  createGradient(screen, ResultGradient, s, &c.resultDc, &c.resultBitmap);
  createGradient(screen, BandGradient, s, &c.bandDc, &c.bandBitmap);
  createGradient(screen, BarGradient, s, &c.barDc, &c.barBitmap);
  createGradient(screen, MarkedBarGradient, s, &c.markedBarDc, &c.markedBarBitmap);
  const FontSize font = scaledFontSize(s, {16, 8});
  c.font = createScreenFont(font.height, font.width);
  ReleaseDC(desktop, screen);
  return true;
}

bool destroyCanvas(ClientContext* context) {
  if (!context) return false;
  ClientContext& c = *context;
  // Each context goes before its bitmap, so no bitmap is still selected when it is deleted.
  deleteImage(&c.backDc, &c.backBitmap);
  if (c.font) DeleteObject(c.font);
  c.font = nullptr;
  deleteImage(&c.titleDc, &c.titleBitmap);
  deleteImage(&c.resultDc, &c.resultBitmap);
  deleteImage(&c.bandDc, &c.bandBitmap);
  deleteImage(&c.barDc, &c.barBitmap);
  deleteImage(&c.markedBarDc, &c.markedBarBitmap);
  return true;
}

} // namespace mirabo
