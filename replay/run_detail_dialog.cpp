/*
 * Measures one run and shows the results as texts and a bar chart in a modal dialog. The measures
 * live in runRunDetailDialog's stack frame; the dialog receives a pointer to them at
 * WM_INITDIALOG, keeps it in its user slot and reads it again for each paint.
 */
#include "replay/run_detail_dialog.h"

#include <algorithm>
#include <string>

#include "replay/run_detail_dialog_ids.h"
#include "replay/run_measures.h"
#include "resource.h"
#include "shell/gdi_handles.h"

namespace mirabo {
namespace {

constexpr COLORREF ChartBackground = RGB(255, 255, 255);
constexpr COLORREF ChartBar = RGB(30, 144, 255);

const wchar_t* wide(const std::u16string& text) {
  return reinterpret_cast<const wchar_t*>(text.c_str());
}

// The slot is zero until onInitDialog fills it, so an earlier message gets null.
const RunMeasures* measuresOf(HWND dialog) {
  return reinterpret_cast<const RunMeasures*>(GetWindowLongPtrW(dialog, DWLP_USER));
}

void fillTexts(HWND dialog, const RunMeasures& m) {
  const MeasureTexts t = measureTexts(m);
  SetDlgItemTextW(dialog, IDC_DETAIL_KEYS_PER_SECOND, wide(t.keysPerSecond));
  SetDlgItemTextW(dialog, IDC_DETAIL_FIRST_KEY, wide(t.firstKey));
  SetDlgItemTextW(dialog, IDC_DETAIL_WITHOUT_DELAYS, wide(t.withoutDelays));
  SetDlgItemTextW(dialog, IDC_DETAIL_EFFICIENCY, wide(t.efficiency));
  SetDlgItemTextW(dialog, IDC_DETAIL_ACCURACY, wide(t.accuracy));
  SetDlgItemTextW(dialog, IDC_DETAIL_CHART_LABEL, wide(t.chart));
}

RECT chartArea(HWND dialog) {
  RECT rect{};
  GetWindowRect(GetDlgItem(dialog, IDC_DETAIL_CHART), &rect);
  // Converts both corners from screen to client coordinates, which the paint DC uses.
  MapWindowPoints(nullptr, dialog, reinterpret_cast<POINT*>(&rect), 2);
  return rect;
}

void paintChart(HDC dc, RECT area, const RunMeasures& m) {
  CBrush white(CreateSolidBrush(ChartBackground));
  FillRect(dc, &area, white.get());
  // BF_ADJUST shrinks area to the inside of the edge, so the bars measured from it below do not
  // overdraw the border.
  DrawEdge(dc, &area, EDGE_SUNKEN, BF_RECT | BF_ADJUST);
  if (m.chart.empty()) return;
  const double peak = *std::max_element(m.chart.begin(), m.chart.end());
  // Without a positive peak there is nothing to scale by, and the division below would be by zero.
  if (peak <= 0) return;
  CBrush blue(CreateSolidBrush(ChartBar));
  const int width = area.right - area.left;
  const int height = area.bottom - area.top;
  const int parts = static_cast<int>(m.chart.size());
  for (int i = 0; i < parts; ++i) {
    // Each bound is computed from the full width, so rounding does not add up: 100 pixels in 3
    // parts split at 0, 33, 66 and 100.
    const int left = area.left + width * i / parts;
    const int right = area.left + width * (i + 1) / parts;
    // The highest bar takes the full height less 2 pixels; one of half the peak takes half of
    // that.
    const int bar = static_cast<int>(m.chart[static_cast<size_t>(i)] / peak * (height - 2));
    // Bars keep a pixel free on both sides, but the max leaves them at least one pixel wide when
    // the parts are narrow.
    RECT r{left + 1, area.bottom - bar, std::max(left + 2, right - 1), area.bottom};
    FillRect(dc, &r, blue.get());
  }
}

INT_PTR onInitDialog(HWND dialog, LPARAM param) {
  // Must come first, since measuresOf reads this slot on the next line.
  SetWindowLongPtrW(dialog, DWLP_USER, param);
  if (const RunMeasures* m = measuresOf(dialog)) fillTexts(dialog, *m);
  return TRUE;
}

INT_PTR onPaint(HWND dialog) {
  PAINTSTRUCT paint;
  HDC dc = BeginPaint(dialog, &paint);
  if (const RunMeasures* m = measuresOf(dialog)) paintChart(dc, chartArea(dialog), *m);
  EndPaint(dialog, &paint);
  return TRUE;
}

INT_PTR CALLBACK runDetailDialogProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
  case WM_INITDIALOG:
    return onInitDialog(dialog, lParam);
  case WM_COMMAND:
    // The close button and Esc's cancel command close the view, as in every dialog.
    if (LOWORD(wParam) == IDC_DETAIL_CLOSE || LOWORD(wParam) == IDCANCEL) EndDialog(dialog, 0);
    return TRUE;
  case WM_PAINT:
    return onPaint(dialog);
  case WM_CLOSE:
    EndDialog(dialog, 0);
    return TRUE;
  default:
    return FALSE;
  }
}

} // namespace

void runRunDetailDialog(HWND owner, const RunLog& log) {
  const RunMeasures measures = measureRun(log);
  // The call returns only when the dialog has ended, which keeps the pointer to the local measures
  // valid throughout.
  DialogBoxParamW(GetModuleHandleW(nullptr), MAKEINTRESOURCEW(IDD_RUN_DETAIL), owner,
                  runDetailDialogProc, reinterpret_cast<LPARAM>(&measures));
}

} // namespace mirabo
