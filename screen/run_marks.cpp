#include "screen/run_marks.h"

#include <algorithm>

#include "replay/ghost_track.h"
#include "screen/screen_layout.h"
#include "settings/ghost_setting.h"
#include "shell/gdi_handles.h"

namespace mirabo {
namespace {

constexpr COLORREF GhostColour = RGB(255, 96, 0);
constexpr COLORREF MissColour = RGB(255, 0, 0);
// The guide band's inside (its rows of text start at its top, 18 pixels apart) and its letters.
constexpr int GuideLeft = 2;
constexpr int GuideTop = 56;
constexpr int GuideRight = 598;
constexpr int GuideBottom = 88;
constexpr int LetterWidth = 8;
constexpr int RowHeight = 18;
constexpr int LetterHeight = 16;

void fillPolygon(HDC dc, const POINT* points, int count, COLORREF colour) {
  CBrush brush(CreateSolidBrush(colour));
  CGdiObject<HPEN> pen(CreatePen(PS_SOLID, 1, colour));
  CSelection selectedBrush(dc, brush.get());
  CSelection selectedPen(dc, pen.get());
  Polygon(dc, points, count);
}

// A small triangle pointing up at the letter's foot, or at an end of the band pointing the way
// the ghost is.
void paintGhostMarker(HDC dc, const GhostMarker& m) {
  const int middle = (GuideTop + GuideBottom) / 2;
  if (m.kind == GhostMarker::Ahead) {
    const POINT p[] = {
        {GuideRight - 7, middle - 4}, {GuideRight - 2, middle}, {GuideRight - 7, middle + 4}};
    fillPolygon(dc, p, 3, GhostColour);
  } else if (m.kind == GhostMarker::Behind) {
    const POINT p[] = {
        {GuideLeft + 6, middle - 4}, {GuideLeft + 1, middle}, {GuideLeft + 6, middle + 4}};
    fillPolygon(dc, p, 3, GhostColour);
  } else if (m.kind == GhostMarker::Under) {
    const int x = GuideLeft + m.column * LetterWidth + LetterWidth / 2;
    const int foot = std::min(GuideTop + m.row * RowHeight + LetterHeight + 1, GuideBottom - 1);
    const POINT p[] = {{x, foot - 4}, {x - 3, foot}, {x + 3, foot}};
    fillPolygon(dc, p, 3, GhostColour);
  }
}

void paintGhost(const ClientContext& c, const TypingLineView& view) {
  if (c.state != Typing || !c.ghost || !c.run || !racesTheBest(c.settings)) return;
  const GhostPosition ghost = c.ghost->positionAt(GetTickCount() - c.typingStartTick);
  paintGhostMarker(c.backDc, ghostMarker(ghost, c.run->current, view.guideDisplayLength,
                                         view.typedLength, GuideRowLetters));
}

// The letter the miss was typed against, framed in red, for a moment.
void paintReplayMiss(const ClientContext& c, const TypingLineView& view) {
  if (c.state != Replay || !c.playback) return;
  const RunReplay& replay = c.playback->replay();
  if (!replay.showsMiss() || replay.missLine() != replay.run().current) return;
  // On the cursor's row only; a miss on a row scrolled out since is not shown.
  if (replay.missLetter() / GuideRowLetters != std::max(view.typedLength, 0) / GuideRowLetters)
    return;
  const int column = replay.missLetter() % GuideRowLetters;
  const int left = GuideLeft + column * LetterWidth;
  RECT frame{left, GuideTop, left + LetterWidth, GuideTop + LetterHeight};
  CBrush red(CreateSolidBrush(MissColour));
  FrameRect(c.backDc, &frame, red.get());
  InflateRect(&frame, 1, 1);
  FrameRect(c.backDc, &frame, red.get());
}

void drawText(HDC dc, const char16_t* text, RECT rect) {
  DrawTextW(dc, reinterpret_cast<const wchar_t*>(text), -1, &rect, DT_CENTER | DT_SINGLELINE);
}

} // namespace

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
  if (!c.run || !c.run->finished) return;
  drawText(c.backDc, u"R:再生", {0, 9, 76, 27});
  drawText(c.backDc, u"D:詳細", {524, 9, ScreenWidth, 27});
}

} // namespace mirabo
