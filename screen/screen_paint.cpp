/*
 * Redraws the complete picture on every call. paintScreen first puts the back buffer's DC into a
 * known state and whitens it, then picks a painter by the context's state. The painters work from
 * back to front: a background copied from one of the context's image DCs or a filled box, then the
 * edge, then the text. BitBlt does not stretch, so those images must already have the canvas's
 * scale. Layout numbers are written for 100 % and pass through px just before they are used.
 */
#include "screen/screen_paint.h"

#include <string_view>

#include "screen/canvas.h"
#include "screen/display_scale.h"
#include "screen/doubt_marks.h"
#include "screen/run_marks.h"
#include "shell/gdi_handles.h"
#include "screen/screen_layout.h"

namespace mirabo {
namespace {

constexpr COLORREF Black = RGB(0, 0, 0);
constexpr COLORREF Grey = RGB(127, 127, 127);
constexpr COLORREF BoxGreen = RGB(153, 255, 153);
constexpr COLORREF ProgressPink = RGB(255, 192, 203);
// The height of both the sentence band (18 to 54) and the guide band (54 to 90).
constexpr int BandRows = 36;
// Twelve bars of 30 pixels run from 210 to 570, and the 54 rows between top and bottom equal
// BarImageHeight.
constexpr int GraphLeft = 210;
constexpr int GraphTop = 27;
constexpr int GraphBottom = 81;
constexpr int BarWidth = 30;
constexpr RECT DrillNoteBox{0, 95, 600, 108};

void drawText(HDC dc, std::u16string_view text, RECT rect, UINT format) {
  // The length is passed because a string_view need not end in a zero. rect is a copy, as
  // DrawTextW takes a pointer it may write through.
  DrawTextW(dc, reinterpret_cast<const wchar_t*>(text.data()), static_cast<int>(text.size()), &rect,
            format);
}

// A sunken edge around the area; answers the rectangle left inside it for the text.
RECT sunken(HDC dc, RECT area, int thickness = 1) {
  return drawScaledEdge(dc, area, EDGE_SUNKEN, thickness);
}

// Every size below is given at 96 DPI and 100 %; these scale it to the canvas.
int px(const ClientContext& c, int pixels) {
  return scaledPixels(canvasScale(c), pixels);
}
RECT px(const ClientContext& c, RECT r) {
  // The four edges are scaled, not the size, so that boxes that touch at 100 % still touch. At 120
  // DPI the box from 90 to 108 becomes 113 to 135, which is 22 rows, although 18 scaled alone
  // gives 23.
  return {px(c, r.left), px(c, r.top), px(c, r.right), px(c, r.bottom)};
}
// The area's size, as the source of a copy from an image.
int widthOf(const RECT& r) {
  return r.right - r.left;
}
int heightOf(const RECT& r) {
  return r.bottom - r.top;
}

TypingLineView lineView(const TypingRun* run, int32_t index) {
  TypingLineView view;
  // Without a run or a line the view stays as constructed, so the callers need no check of their
  // own.
  const TypingLine* line = run ? run->lineAt(index) : nullptr;
  if (line) line->view(&view);
  return view;
}

void paintTitle(const ClientContext& c) {
  BitBlt(c.backDc, 0, 0, px(c, ScreenWidth), px(c, ScreenHeight), c.titleDc, 0, 0, SRCCOPY);
  // The key text is measured up to its terminating zero, which must therefore be there.
  const std::u16string_view key(c.records.startKeyText,
                                std::char_traits<char16_t>::length(c.records.startKeyText));
  drawText(c.backDc, titleText(key), px(c, {0, 10, ScreenWidth, 97}), DT_CENTER | DT_WORDBREAK);
}

void paintSentence(const ClientContext& c, std::u16string_view text) {
  // The size is chosen at 100 % and then scaled: 100 characters give 10 × 5, which at 150 %
  // becomes width 7 and height 14.
  const FontSize size = scaledFontSize(canvasScale(c), sentenceFontSize(text.size()));
  CFont font(createScreenFont(size.height, size.width));
  CSelection selected(c.backDc, font.get());
  const RECT band = px(c, {0, 18, ScreenWidth, 54});
  BitBlt(c.backDc, band.left, band.top, widthOf(band), px(c, BandRows), c.bandDc, 0, 0, SRCCOPY);
  const RECT inside = sunken(c.backDc, band, edgeThickness(c));
  drawText(c.backDc, text, inside, DT_WORDBREAK | DT_NOPREFIX);
  // Has to come while this font is still selected, because the marks are placed by measuring the
  // text with the DC's current font.
  markDoubtfulWords(c.backDc, c, text, inside);
}

void paintGuide(const ClientContext& c, const TypingLineView& view) {
  const RECT band = px(c, {0, 54, ScreenWidth, 90});
  BitBlt(c.backDc, band.left, band.top, widthOf(band), px(c, BandRows), c.bandDc, 0, 0, SRCCOPY);
  RECT inside = sunken(c.backDc, band, edgeThickness(c));
  const std::u16string_view guide = view.guideDisplay;
  // A negative length would turn into a huge size_t, so it counts as nothing typed.
  const size_t typed = view.typedLength < 0 ? 0 : static_cast<size_t>(view.typedLength);
  const bool kana = c.run && c.run->inputMethod == InputMethod::Kana;
  const GuideRows rows = kana ? guideRowsByWidth(guide, typed) : guideRows(guide.size(), typed);
  // The whole row is drawn in black and its typed beginning again in grey from the same origin, so
  // the grey letters cover the black ones. The colour must go back to black afterwards, as the
  // later texts do not set their own.
  drawText(c.backDc, guide.substr(rows.firstStart, rows.firstCount), inside, DT_NOPREFIX);
  SetTextColor(c.backDc, Grey);
  drawText(c.backDc, guide.substr(rows.firstStart, rows.greyCount), inside, DT_NOPREFIX);
  SetTextColor(c.backDc, Black);
  if (rows.hasSecond) {
    OffsetRect(&inside, 0, px(c, 18));
    drawText(c.backDc, guide.substr(rows.secondStart, rows.secondCount), inside, DT_NOPREFIX);
  }
}

void paintNextLine(const ClientContext& c, HBRUSH green) {
  const RECT box = px(c, {0, 90, ScreenWidth, ScreenHeight});
  FillRect(c.backDc, &box, green);
  const RECT inside = sunken(c.backDc, box, edgeThickness(c));
  const TypingRun* run = shownRun(c);
  std::u16string_view next;
  TypingLineView view;
  // On the last line there is no next one, and the box shows the bare "NEXT: ".
  if (run && run->current + 1 < run->lineCount()) {
    view = lineView(run, run->current + 1);
    next = view.displayText;
  }
  // The user's own text: an "&" in it is a letter like the others, as in the sentence band.
  drawText(c.backDc, nextLineText(next), inside, DT_SINGLELINE | DT_VCENTER | DT_NOPREFIX);
}

std::u16string statusText(const ClientContext& c) {
  // The difference is taken as an unsigned 32-bit number, so it stays right when the tick count
  // wraps to 0 during a run.
  if (c.state == Typing) return elapsedText(GetTickCount() - c.typingStartTick);
  if (c.state == Replay) return replayStatusText(c);
  uint32_t estimate = 0;
  const int32_t letters = c.run ? c.run->guideTotal : 0;
  // On the Ready screen the box stays empty until enough results are stored for a mean.
  if (estimatedTimeMs(c.records, letters, &estimate)) return estimateText(estimate);
  return {};
}

void paintStatus(const ClientContext& c, HBRUSH green) {
  const RECT box = px(c, {0, 0, 300, 18});
  FillRect(c.backDc, &box, green);
  const RECT inside = sunken(c.backDc, box, edgeThickness(c));
  drawText(c.backDc, statusText(c), inside, DT_CENTER | DT_VCENTER | DT_SINGLELINE);
}

void paintProgress(const ClientContext& c, HBRUSH green) {
  const TypingRun* run = shownRun(c);
  const int32_t accepted = run ? run->acceptedKeys : 0;
  const int32_t total = run ? run->guideTotal : 0;
  const RECT box = px(c, {300, 0, ScreenWidth, 18});
  FillRect(c.backDc, &box, green);
  // The width is added at 100 % before scaling, so a full bar of 300 ends at 600 and meets the
  // box's right edge exactly at any scale. The edge is drawn after the bar and lies on top of it.
  const RECT bar = px(c, {300, 0, 300 + progressWidth(accepted, total), 18});
  CBrush pink(CreateSolidBrush(ProgressPink));
  FillRect(c.backDc, &bar, pink.get());
  const RECT inside = sunken(c.backDc, box, edgeThickness(c));
  drawText(c.backDc, progressText(accepted, total), inside, DT_CENTER | DT_VCENTER | DT_SINGLELINE);
}

void paintTyping(const ClientContext& c) {
  const TypingRun* run = shownRun(c);
  // A run without lines still shows its bands, just empty.
  const TypingLineView view = lineView(run, run ? run->current : 0);
  paintSentence(c, view.displayText);
  paintGuide(c, view);
  // Must follow paintGuide, whose background copy would wipe the marks out.
  paintGuideMarks(c, view);
  CBrush green(CreateSolidBrush(BoxGreen));
  paintNextLine(c, green.get());
  paintStatus(c, green.get());
  paintProgress(c, green.get());
}

void paintBar(const ClientContext& c, int bin, int height, bool marked) {
  const int x = GraphLeft + BarWidth * bin;
  // Bars grow upward from GraphBottom: a height of 14 covers y 67 to 80 at 100 %.
  const RECT bar = px(c, {x, GraphBottom - height, x + BarWidth, GraphBottom});
  // The fullest bin is one pixel taller than the image; its top row lies under the edge, so
  // the copy keeps to the image and never reads outside it. A bar one pixel wider than the
  // image (rounding at some scales) has that column under the edge as well.
  const int imageHeight = px(c, BarImageHeight);
  const int copied = heightOf(bar) < imageHeight ? heightOf(bar) : imageHeight;
  const int imageWidth = px(c, BarWidth);
  // Takes the lowest rows of the image, so a short bar shows its foot: a height of 14 copies rows
  // 40 to 53 of 54.
  BitBlt(c.backDc, bar.left, bar.bottom - copied,
         widthOf(bar) < imageWidth ? widthOf(bar) : imageWidth, copied,
         marked ? c.markedBarDc : c.barDc, 0, imageHeight - copied, SRCCOPY);
  drawScaledEdge(c.backDc, bar, EDGE_RAISED, edgeThickness(c));
}

void paintHistogram(const ClientContext& c, const RunTotals& totals) {
  const int32_t width = binWidth(c.stats);
  const int32_t origin = binOrigin(c.stats);
  // -1 equals no bar's index, so a speed outside the graph marks none.
  const int32_t marked = markedBin(totals.speed, origin, width);
  for (int i = 0; i < HistogramBins; ++i)
    paintBar(c, i, barHeight(c.stats.histogram[i], c.stats.histogramPeak), i == marked);
  // Labels are centred on their bar's left edge in boxes 60 pixels wide. That is just the distance
  // between every second bar, so neighbouring boxes meet without overlapping.
  for (int i = 1; i < HistogramBins; i += 2) {
    if (!binLabelShown(origin, width, i)) continue;
    const int x = GraphLeft + BarWidth * i;
    drawText(c.backDc, decimalText(binLabel(origin, width, i)),
             px(c, {x - 30, GraphBottom, x + 30, 99}), DT_CENTER);
  }
}

void paintResult(const ClientContext& c) {
  BitBlt(c.backDc, 0, 0, px(c, ScreenWidth), px(c, ScreenHeight), c.resultDc, 0, 0, SRCCOPY);
  // Without a run the figures are those of an empty RunTotals.
  const RunTotals totals = c.run ? c.run->totals : RunTotals{};
  drawText(c.backDc, ResultHeading, px(c, {0, 9, ScreenWidth, 27}), DT_CENTER | DT_WORDBREAK);
  drawText(c.backDc, resultFiguresText(totals), px(c, {30, 27, 210, 108}),
           DT_CENTER | DT_WORDBREAK);
  paintResultKeys(c);
  // A drill's focus kana, before and in this run, on the bottom row that holds nothing else.
  if (!c.drillNote.empty())
    drawText(c.backDc, c.drillNote, px(c, DrillNoteBox), DT_CENTER | DT_NOCLIP);
  // With too few records the notice takes the graph's place and the bars are not drawn.
  if (c.stats.recordCount < MinStatsRecords) {
    const int middle = (GraphTop + GraphBottom) / 2;
    drawText(c.backDc, histogramNoticeText(), px(c, {GraphLeft, middle - 18, 570, middle + 5}),
             DT_CENTER | DT_WORDBREAK | DT_NOCLIP);
    return;
  }
  paintHistogram(c, totals);
}

} // namespace

bool paintScreen(ClientContext* context) {
  if (!context) return false;
  const ClientContext& c = *context;
  // The painters rely on this setup: with a transparent background the band and title pictures
  // show through between the letters, and the font and colour hold wherever a painter selects none
  // of its own.
  SetBkMode(c.backDc, TRANSPARENT);
  SelectObject(c.backDc, c.font);
  SetTextColor(c.backDc, Black);
  // Clears the previous frame, and is all that is drawn for a state the switch does not know.
  PatBlt(c.backDc, 0, 0, px(c, ScreenWidth), px(c, ScreenHeight), WHITENESS);
  switch (c.state) {
  case Title:
    paintTitle(c);
    break;
  case Ready:
  case Typing:
  case Replay:
    paintTyping(c);
    break;
  case Result:
    paintResult(c);
    break;
  default:
    break;
  }
  return true;
}

} // namespace mirabo
