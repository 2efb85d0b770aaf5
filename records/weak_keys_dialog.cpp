/*
 * Builds a modal dialog that colours a keyboard by miss rate beside lists of the weakest kana and
 * the frequent confusions. WM_INITDIALOG computes a WeakKeysView from the owner's totals and
 * attaches it to the window as a property; painting and mouse handling fetch it through viewOf,
 * and WM_DESTROY frees it. Mouse moves change just the hovered index, which rewrites the text line
 * and invalidates the sheet. The main window's start hot key is released on opening, and
 * closeDialog, which both ways of closing go through, registers it again before ending the dialog.
 */
#include "records/weak_keys_dialog.h"

#include <commctrl.h>

#include <memory>
#include <string>
#include <vector>

#include "records/key_stats_file_win.h"
#include "records/weak_keys.h"
#include "records/weak_keys_dialog_ids.h"
#include "resource.h"
#include "shell/client_context.h"
#include "shell/gdi_handles.h"
#include "shell/window_dpi.h"

namespace mirabo {
namespace {

constexpr wchar_t ViewProperty[] = L"WeakKeys_Prop";
constexpr COLORREF PanelColour = RGB(250, 250, 250);
constexpr COLORREF KeyEdgeColour = RGB(110, 110, 110);
constexpr COLORREF HoverEdgeColour = RGB(0, 0, 0);
// Windows finds a hot key by window and id together, so onInitDialog and closeDialog must use the
// same id on the same parent window.
constexpr int StartKeyHotKeyId = 0;

// What the dialog shows, computed once when it opens; the totals cannot change while it is open.
struct WeakKeysView {
  // In the dialog's client coordinates, like the key boxes laid out from it and the mouse
  // positions tested against them.
  GraphRect area{};
  std::vector<KeyCap> keys;
  std::vector<KeyFigures> figures; // one per key
  uint64_t counted = 0;
  bool enoughKeys = false;
  // Index into both keys and figures; -1 while the mouse is over no key.
  int hovered = -1;
  // True while a WM_MOUSELEAVE request is pending, so that a new one is made just once per visit
  // of the mouse.
  bool trackingLeave = false;
};

// Gives null until onInitDialog has set the property, and again after onDestroy; a dialog
// procedure can receive messages before WM_INITDIALOG, so the callers test the result.
WeakKeysView* viewOf(HWND dialog) {
  return static_cast<WeakKeysView*>(GetPropW(dialog, ViewProperty));
}

// On Windows wchar_t is a 16-bit UTF-16 unit like char16_t, so no conversion is needed. The
// pointer lives only as long as the string: a temporary argument serves within the one call
// expression.
const wchar_t* wide(const std::u16string& text) {
  return reinterpret_cast<const wchar_t*>(text.c_str());
}

COLORREF colourRef(const Rgb& c) {
  return RGB(c.r, c.g, c.b);
}

RECT toRect(const GraphRect& r) {
  return RECT{r.left, r.top, r.right, r.bottom};
}

GraphRect clientRectOf(HWND dialog, int id) {
  RECT rect{};
  GetWindowRect(GetDlgItem(dialog, id), &rect);
  // GetWindowRect answers in screen coordinates. A null source window means the screen, and the
  // count of 2 converts both corners of the rectangle.
  MapWindowPoints(nullptr, dialog, reinterpret_cast<POINT*>(&rect), 2);
  return {rect.left, rect.top, rect.right, rect.bottom};
}

HFONT dialogFont(HWND dialog) {
  return reinterpret_cast<HFONT>(SendMessageW(dialog, WM_GETFONT, 0, 0));
}

// --- Lists -------------------------------------------------------------------------------

void insertColumn(HWND list, int index, const wchar_t* header, int width) {
  LVCOLUMNW column{};
  column.mask = LVCF_FMT | LVCF_TEXT | LVCF_WIDTH | LVCF_SUBITEM;
  column.fmt = LVCFMT_LEFT;
  column.cx = width;
  column.pszText = const_cast<wchar_t*>(header);
  column.iSubItem = index;
  ListView_InsertColumn(list, index, &column);
}

// The first cell creates the item and the others become its subitems, so cells must hold at least
// one string.
void appendRow(HWND list, const std::vector<std::u16string>& cells) {
  LVITEMW item{};
  item.mask = LVIF_TEXT;
  // Inserting at the present count puts the row last and keeps the order in which the caller ranks
  // the entries.
  item.iItem = ListView_GetItemCount(list);
  item.pszText = const_cast<wchar_t*>(wide(cells[0]));
  const int row = ListView_InsertItem(list, &item);
  // A failed insertion returns -1; there is then no row to hang the other cells on.
  if (row < 0) return;
  for (size_t column = 1; column < cells.size(); ++column)
    ListView_SetItemText(list, row, static_cast<int>(column),
                         const_cast<wchar_t*>(wide(cells[column])));
}

int listWidth(HWND list) {
  RECT rect{};
  GetClientRect(list, &rect);
  return rect.right - rect.left;
}

void fillKanaList(HWND dialog, const KeyStats& totals) {
  HWND list = GetDlgItem(dialog, IDC_WEAK_KANA_LIST);
  const int third = listWidth(list) / 3;
  insertColumn(list, 0, L"かな", third);
  insertColumn(list, 1, L"ミス率", third);
  // The last column takes what the division leaves over: a list 200 wide gets 66, 66 and 68.
  insertColumn(list, 2, L"打鍵数", listWidth(list) - 2 * third);
  for (const WeakKana& kana : weakestKana(totals)) {
    const std::string keys = std::to_string(kana.keys);
    // Decimal digits are ASCII, so copying each char into a char16_t is a complete conversion.
    appendRow(list, {kanaText(kana.kana), rateText(kana.misses, kana.keys),
                     std::u16string(keys.begin(), keys.end())});
  }
  // For the last column this setting fills the remaining width. It comes after the rows because a
  // vertical scroll bar that they bring up narrows the client area.
  ListView_SetColumnWidth(list, 2, LVSCW_AUTOSIZE_USEHEADER);
}

void fillConfusionList(HWND dialog, const KeyStats& totals) {
  HWND list = GetDlgItem(dialog, IDC_WEAK_CONFUSION_LIST);
  insertColumn(list, 0, L"期待したキー → 打ったキー 回数", listWidth(list));
  for (const FrequentConfusion& confusion : frequentConfusions(totals))
    appendRow(list, {confusionText(confusion)});
  ListView_SetColumnWidth(list, 0, LVSCW_AUTOSIZE_USEHEADER);
}

// --- Keyboard ------------------------------------------------------------------------------

void fillBox(HDC dc, const GraphRect& box, COLORREF colour) {
  RECT rect = toRect(box);
  CBrush brush(CreateSolidBrush(colour));
  FillRect(dc, &rect, brush.get());
}

void frameBox(HDC dc, const GraphRect& box, COLORREF colour, int width) {
  CBrush brush(CreateSolidBrush(colour));
  RECT rect = toRect(box);
  // FrameRect draws a border one unit thick. Each pass shrinks the rectangle by one on every side,
  // so a thicker frame grows inwards and does not spill onto neighbouring keys.
  for (int i = 0; i < width; ++i) {
    FrameRect(dc, &rect, brush.get());
    InflateRect(&rect, -1, -1);
  }
}

void drawText(HDC dc, const std::u16string& text, const GraphRect& box, UINT format) {
  RECT rect = toRect(box);
  // The -1 makes DrawTextW stop at the terminating null. Without DT_NOPREFIX an ampersand in a
  // label would vanish and underline the character after it.
  DrawTextW(dc, wide(text), -1, &rect, format | DT_NOPREFIX);
}

void drawKeys(HDC dc, const WeakKeysView& view) {
  for (size_t i = 0; i < view.keys.size(); ++i) {
    const KeyCap& key = view.keys[i];
    fillBox(dc, key.box, colourRef(missRateColour(view.figures[i].missRate)));
    // The cast allows comparison with hovered, whose -1 matches no index.
    const bool hovered = static_cast<int>(i) == view.hovered;
    frameBox(dc, key.box, hovered ? HoverEdgeColour : KeyEdgeColour,
             dpiScaled(WindowFromDC(dc), hovered ? 2 : 1));
    drawText(dc, key.label, key.box, DT_CENTER | DT_VCENTER | DT_SINGLELINE);
  }
}

void drawLegend(HDC dc, const GraphRect& area) {
  const std::vector<LegendSwatch> swatches = legendSwatches(area);
  for (const LegendSwatch& s : swatches) {
    fillBox(dc, s.box, colourRef(s.colour));
    frameBox(dc, s.box, KeyEdgeColour, dpiScaled(WindowFromDC(dc), 1));
  }
  // The captions rely on the order of the swatches: the lowest rate first, the highest last but
  // one, and grey for keys without a record at the end. Taking size() - 2 needs at least two of
  // them.
  const GraphRect& first = swatches.front().box;
  const GraphRect& top = swatches[swatches.size() - 2].box;
  const GraphRect& grey = swatches.back().box;
  const int gap = 4;
  drawText(dc, u"ミス率 0%", {area.left, first.top, first.left - gap, first.bottom},
           DT_RIGHT | DT_VCENTER | DT_SINGLELINE);
  // This caption has just the space between the highest swatch and the grey one, so the layout of
  // the swatches limits its length.
  drawText(dc, u"15%以上", {top.right + gap, top.top, grey.left - gap, top.bottom},
           DT_LEFT | DT_VCENTER | DT_SINGLELINE);
  drawText(dc, u"記録なし", {grey.right + gap, grey.top, area.right, grey.bottom},
           DT_LEFT | DT_VCENTER | DT_SINGLELINE);
}

void drawNotice(HDC dc, const GraphRect& area, uint64_t counted) {
  // The text box is 20 high around the middle: an area from 100 to 300 gives 190 to 210. DT_NOCLIP
  // lets wrapped lines run on below it.
  const int middle = (area.top + area.bottom) / 2;
  drawText(dc, weakKeysNoticeText(counted),
           {area.left + 20, middle - 10, area.right - 20, middle + 10},
           DT_CENTER | DT_WORDBREAK | DT_NOCLIP);
}

void drawSheet(HDC dc, const WeakKeysView& view) {
  fillBox(dc, view.area, PanelColour);
  if (view.enoughKeys) {
    drawKeys(dc, view);
    drawLegend(dc, view.area);
  } else {
    drawNotice(dc, view.area, view.counted);
  }
  // The edge is drawn last so that neither the panel colour nor the keys cover it.
  RECT edge = toRect(view.area);
  DrawEdge(dc, &edge, EDGE_SUNKEN, BF_RECT);
}

// The sheet is drawn into a bitmap of the area's size and copied in one go, so hovering from key
// to key never flickers. The bitmap's origin is moved to the area's corner, so the layout's
// client coordinates serve for drawing as they do for the mouse.
void paintSheet(HWND dialog, HDC target, const WeakKeysView& view) {
  const GraphRect& a = view.area;
  const int width = a.right - a.left;
  const int height = a.bottom - a.top;
  // An empty area has nothing to show, and no bitmap of that size would be of use.
  if (width <= 0 || height <= 0) return;
  HDC back = CreateCompatibleDC(target);
  if (!back) return;
  {
    // Objects in this block are destroyed in reverse order, so the selections end before the
    // bitmap does, and all three are gone before DeleteDC.
    CGdiObject<HBITMAP> bitmap(CreateCompatibleBitmap(target, width, height));
    CSelection bitmapSelection(back, bitmap.get());
    CSelection fontSelection(back, dialogFont(dialog));
    // With the area's corner at (20, 30), client point (20, 30) now falls on bitmap pixel (0, 0).
    SetViewportOrgEx(back, -a.left, -a.top, nullptr);
    SetBkMode(back, TRANSPARENT);
    SetTextColor(back, RGB(0, 0, 0));
    drawSheet(back, view);
    // BitBlt reads its source position through the origin too; without the reset, 0, 0 would no
    // longer mean the bitmap's corner.
    SetViewportOrgEx(back, 0, 0, nullptr);
    BitBlt(target, a.left, a.top, width, height, back, 0, 0, SRCCOPY);
  }
  DeleteDC(back);
}

// --- Messages ------------------------------------------------------------------------------

std::unique_ptr<WeakKeysView> makeView(HWND dialog, const KeyStats& totals) {
  auto view = std::make_unique<WeakKeysView>();
  view->area = clientRectOf(dialog, IDC_WEAK_KEYBOARD);
  view->keys = keyboardLayout(view->area);
  // Figures are appended in key order, which is what lets one index serve both vectors.
  for (const KeyCap& key : view->keys) view->figures.push_back(keyFigures(totals, key));
  view->counted = countedKeys(totals);
  view->enoughKeys = view->counted >= MinWeakKeyCount;
  return view;
}

// A hovered key shows its figures. With none hovered the line shows the prompt, or stays blank
// when too few keys are counted, since hovering then has no effect.
void showKeyLine(HWND dialog, const WeakKeysView& view) {
  const std::u16string line = view.hovered < 0
                                  ? (view.enoughKeys ? keyLinePrompt() : std::u16string())
                                  : keyLineText(view.keys[static_cast<size_t>(view.hovered)],
                                                view.figures[static_cast<size_t>(view.hovered)]);
  SetDlgItemTextW(dialog, IDC_WEAK_KEY_LINE, wide(line));
}

INT_PTR onInitDialog(HWND dialog) {
  ClientContext* context = contextOfOwner(dialog);
  // Stands in for the totals when the owner has no context, so the dialog opens with empty
  // statistics instead of needing a separate path.
  static const KeyStats none{};
  const KeyStats& totals = context ? context->keys->totals : none;
  std::unique_ptr<WeakKeysView> view = makeView(dialog, totals);
  showKeyLine(dialog, *view);
  // From here the window owns the view, and onDestroy deletes it.
  SetPropW(dialog, ViewProperty, view.release());
  fillKanaList(dialog, totals);
  fillConfusionList(dialog, totals);
  // As in the history dialog: no capture can start a run while the dialog is open.
  UnregisterHotKey(GetParent(dialog), StartKeyHotKeyId);
  // TRUE lets the dialog manager set the initial focus itself.
  return TRUE;
}

void closeDialog(HWND dialog) {
  if (ClientContext* context = contextOfOwner(dialog))
    RegisterHotKey(GetParent(dialog), StartKeyHotKeyId, context->records.startKeyModifiers,
                   context->records.startKeyCode);
  // EndDialog just marks the dialog as finished; it is destroyed after the procedure returns, so
  // the view stays valid until WM_DESTROY.
  EndDialog(dialog, 0);
}

INT_PTR onCommand(HWND dialog, WPARAM wParam) {
  // Only the close button closes the dialog; the cancel command of Esc is ignored, as in every
  // dialog of the program.
  if (LOWORD(wParam) == IDC_WEAK_CLOSE) closeDialog(dialog);
  return TRUE;
}

INT_PTR onPaint(HWND dialog) {
  PAINTSTRUCT paint;
  // BeginPaint and EndPaint run even without a view, because they validate the update region;
  // otherwise WM_PAINT would keep coming.
  HDC dc = BeginPaint(dialog, &paint);
  if (const WeakKeysView* view = viewOf(dialog)) paintSheet(dialog, dc, *view);
  EndPaint(dialog, &paint);
  return TRUE;
}

void setHovered(HWND dialog, WeakKeysView& view, int hovered) {
  // Movement within one key stops here, without rewriting the line or repainting.
  if (hovered == view.hovered) return;
  view.hovered = hovered;
  showKeyLine(dialog, view);
  RECT area = toRect(view.area);
  // FALSE skips erasing the background: paintSheet covers the whole area anyway, and an erase
  // would show as flicker.
  InvalidateRect(dialog, &area, FALSE);
}

INT_PTR onMouseMove(HWND dialog, LPARAM lParam) {
  WeakKeysView* view = viewOf(dialog);
  if (!view) return TRUE;
  if (!view->trackingLeave) {
    TRACKMOUSEEVENT track{sizeof(track), TME_LEAVE, dialog, 0};
    // If the request fails the flag stays false, and the next mouse move tries again.
    view->trackingLeave = TrackMouseEvent(&track) != 0;
  }
  // The halves of lParam are signed: 0xFFFB means -5, which would read as 65531 without the cast.
  const int x = static_cast<short>(LOWORD(lParam));
  const int y = static_cast<short>(HIWORD(lParam));
  const KeyCap* key = view->enoughKeys ? keyAt(view->keys, x, y) : nullptr;
  // The subtraction turns the pointer into an index, so keyAt has to return an element of
  // view->keys itself, not of a copy.
  setHovered(dialog, *view, key ? static_cast<int>(key - view->keys.data()) : -1);
  return TRUE;
}

INT_PTR onMouseLeave(HWND dialog) {
  if (WeakKeysView* view = viewOf(dialog)) {
    // A leave request is used up once its message arrives, so the next move must ask anew.
    view->trackingLeave = false;
    setHovered(dialog, *view, -1);
  }
  return TRUE;
}

INT_PTR onDestroy(HWND dialog) {
  // Deleting null is harmless if no view was attached. The property goes in the same handler, so
  // no later message can find the freed pointer.
  delete viewOf(dialog);
  RemovePropW(dialog, ViewProperty);
  return TRUE;
}

// TRUE tells the dialog manager that a message was handled; FALSE leaves it to the default
// handling.
INT_PTR CALLBACK weakKeysDialogProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
  case WM_INITDIALOG:
    return onInitDialog(dialog);
  case WM_COMMAND:
    return onCommand(dialog, wParam);
  case WM_PAINT:
    return onPaint(dialog);
  case WM_MOUSEMOVE:
    return onMouseMove(dialog, lParam);
  case WM_MOUSELEAVE:
    return onMouseLeave(dialog);
  case WM_CLOSE:
    closeDialog(dialog);
    return TRUE;
  case WM_DESTROY:
    return onDestroy(dialog);
  default:
    return FALSE;
  }
}

} // namespace

void runWeakKeysDialog(HWND mainWindow) {
  // Returns only after EndDialog, with the main window disabled meanwhile. That window becomes the
  // parent whose context and hot key the handlers use.
  DialogBoxParamW(GetModuleHandleW(nullptr), MAKEINTRESOURCEW(IDD_WEAK_KEYS), mainWindow,
                  weakKeysDialogProc, 0);
}

} // namespace mirabo
