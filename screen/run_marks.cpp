/*
 * Lays marks over a guide band and a Result picture that are already painted, so the callers must
 * paint those first. The band's geometry is worked out from the context at each call and nothing
 * is kept between frames. The ghost needs the Typing state and the miss the Replay state, so one
 * frame shows at most one of them.
 */
#include "screen/run_marks.h"

#include <algorithm>

#include "replay/ghost_track.h"
#include "screen/canvas.h"
#include "screen/display_scale.h"
#include "screen/screen_layout.h"
#include "settings/ghost_setting.h"
#include "shell/gdi_handles.h"

namespace mirabo {
namespace {

constexpr COLORREF GhostColour = RGB(255, 96, 0);
constexpr COLORREF MissColour = RGB(255, 0, 0);

// The guide band as the screen draws it at the canvas's scale: inside its sunken edge, rows of
// the screen font's cells, 18 pixels apart at 100 %.
struct GuideGeometry {
  RECT inside;
  int cellWidth;
  int cellHeight;
  int rowStep;
  int px(int pixels) const { return scaledPixels(scale, pixels); }
  DisplayScale scale;
};

GuideGeometry guideGeometry(const ClientContext& c) {
  const DisplayScale s = canvasScale(c);
  const int inset = 2 * edgeThickness(c);
  // These corners must stay the ones paintGuide scales for its band, or the marks drift off the
  // letters.
  RECT inside{scaledPixels(s, 0), scaledPixels(s, 54), scaledPixels(s, ScreenWidth),
              scaledPixels(s, 90)};
  InflateRect(&inside, -inset, -inset);
  // At 120 DPI and 100 % this gives cells of 10 × 20 with rows 23 pixels apart.
  const FontSize cell = scaledFontSize(s, {16, 8});
  return {inside, cell.width, cell.height, scaledPixels(s, 18), s};
}

void fillPolygon(HDC dc, const POINT* points, int count, COLORREF colour) {
  // Pen and brush share the colour, so the outline does not stand out. The selections are declared
  // after the handles and therefore end first: GDI objects should not be deleted while a DC still
  // holds them.
  CBrush brush(CreateSolidBrush(colour));
  CGdiObject<HPEN> pen(CreatePen(PS_SOLID, 1, colour));
  CSelection selectedBrush(dc, brush.get());
  CSelection selectedPen(dc, pen.get());
  Polygon(dc, points, count);
}

// A small triangle pointing up at the letter's foot, or at an end of the band pointing the way
// the ghost is.
void paintGhostMarker(HDC dc, const GuideGeometry& g, const GhostMarker& m) {
  const RECT& r = g.inside;
  const int middle = (r.top + r.bottom) / 2;
  const int half = g.px(4);
  if (m.kind == GhostMarker::Ahead) {
    const POINT p[] = {
        {r.right - g.px(5), middle - half}, {r.right, middle}, {r.right - g.px(5), middle + half}};
    fillPolygon(dc, p, 3, GhostColour);
  } else if (m.kind == GhostMarker::Behind) {
    const POINT p[] = {
        {r.left + g.px(5), middle - half}, {r.left, middle}, {r.left + g.px(5), middle + half}};
    fillPolygon(dc, p, 3, GhostColour);
  } else if (m.kind == GhostMarker::Under) {
    const int x = r.left + m.column * g.cellWidth + g.cellWidth / 2;
    // Held above the band's lower edge, because the second row has no room beneath it. At 100 %
    // with an inset of 2, row 0 has its foot at 56 + 16 + 1 = 73, while row 1 would reach 91 and
    // is held at 87.
    const int foot =
        std::min<int>(r.top + m.row * g.rowStep + g.cellHeight + g.px(1), r.bottom - 1);
    const POINT p[] = {{x, foot - g.px(4)}, {x - g.px(3), foot}, {x + g.px(3), foot}};
    fillPolygon(dc, p, 3, GhostColour);
  }
}

void paintGhost(const ClientContext& c, const TypingLineView& view) {
  if (c.state != Typing || !c.ghost || !c.run || !racesTheBest(c.settings)) return;
  const GhostPosition ghost = c.ghost->positionAt(GetTickCount() - c.typingStartTick);
  paintGhostMarker(c.backDc, guideGeometry(c),
                   ghostMarker(ghost, c.run->current, view.guideDisplayLength, view.typedLength,
                               GuideRowLetters));
}

// The letter the miss was typed against, framed in red, for a moment.
void paintReplayMiss(const ClientContext& c, const TypingLineView& view) {
  if (c.state != Replay || !c.playback) return;
  const RunReplay& replay = c.playback->replay();
  // The mark goes with its line: once the replay has moved on to another line, nothing is framed.
  if (!replay.showsMiss() || replay.missLine() != replay.run().current) return;
  // On the cursor's row only; a miss on a row scrolled out since is not shown.
  if (replay.missLetter() / GuideRowLetters != std::max(view.typedLength, 0) / GuideRowLetters)
    return;
  const GuideGeometry g = guideGeometry(c);
  // The row with the cursor is painted at the top, so only the column matters: letter 80 is column
  // 80 % 74 = 6, which starts 48 pixels in at 100 %.
  const int left = g.inside.left + replay.missLetter() % GuideRowLetters * g.cellWidth;
  RECT frame{left, g.inside.top, left + g.cellWidth, g.inside.top + g.cellHeight};
  CBrush red(CreateSolidBrush(MissColour));
  // Each round draws a border one pixel wide and then grows the rectangle, so the frame thickens
  // outward from the cell: two rounds at 100 %, three at 150 %, and no fewer than two at smaller
  // scales.
  for (int i = 0; i < std::max(2, g.px(2)); ++i) {
    FrameRect(c.backDc, &frame, red.get());
    InflateRect(&frame, 1, 1);
  }
}

void drawText(HDC dc, const char16_t* text, RECT rect) {
  DrawTextW(dc, reinterpret_cast<const wchar_t*>(text), -1, &rect, DT_CENTER | DT_SINGLELINE);
}

} // namespace

// The pointer is borrowed from the context and may be null. On the Replay screen a missing
// playback gives null rather than falling back to the typed run.
const TypingRun* shownRun(const ClientContext& c) {
  if (c.state == Replay) return c.playback ? &c.playback->replay().run() : nullptr;
  return c.run.get();
}

std::u16string replayStatusText(const ClientContext& c) {
  return c.playback ? c.playback->statusText() : std::u16string{};
}

void paintGuideMarks(const ClientContext& c, const TypingLineView& view) {
  paintGhost(c, view);
  paintReplayMiss(c, view);
}

void paintResultKeys(const ClientContext& c) {
  // Without a finished run neither key is offered.
  if (!c.run || !c.run->finished) return;
  const DisplayScale s = canvasScale(c);
  auto px = [&](RECT r) {
    return RECT{scaledPixels(s, r.left), scaledPixels(s, r.top), scaledPixels(s, r.right),
                scaledPixels(s, r.bottom)};
  };
  drawText(c.backDc, u"R:再生", px({0, 9, 76, 27}));
  drawText(c.backDc, u"D:詳細", px({524, 9, ScreenWidth, 27}));
}

} // namespace mirabo
