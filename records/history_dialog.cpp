/*
 * Runs the modal history dialog: a list of results, the fields of the selected one, a speed graph
 * and the buttons. The list runs newest first while the slots run oldest first, so handlers
 * convert between them with the list's count. The data belongs to the ClientContext found through
 * the dialog's owner, which can be absent. Opening the dialog switches off the main window's start
 * key and closeDialog switches it on again, so every way out must pass through closeDialog. A
 * replay is handed to the main window by a posted message, and historySlot leads back to the same
 * result afterwards.
 */
#include "records/history_dialog.h"

#include <algorithm>
#include <cstring>
#include <string>

#include "shell/client_context.h"
#include "records/csv_export.h"
#include "records/history_dialog_ids.h"
#include "records/history_format.h"
#include "records/key_stats_file_win.h"
#include "records/record_store_win.h"
#include "records/speed_graph.h"
#include "replay/measures_csv_export.h"
#include "replay/run_detail_dialog.h"
#include "replay/run_log_store_win.h"
#include "resource.h"
#include "shell/gdi_handles.h"
#include "shell/messages.h"
#include "shell/window_dpi.h"

namespace mirabo {
namespace {

constexpr COLORREF GraphBackground = RGB(255, 255, 255);
constexpr COLORREF GridColour = RGB(127, 127, 127);
constexpr COLORREF SpeedLineColour = RGB(30, 144, 255);

// Every field that showRecord fills must be listed here, or its old text would stay after the
// history is cleared.
constexpr int ValueFields[] = {IDC_HISTORY_ACCURACY,   IDC_HISTORY_DATE,   IDC_HISTORY_SPEED,
                               IDC_HISTORY_KEYSTROKES, IDC_HISTORY_MISSES, IDC_HISTORY_ELAPSED};

// Both character types are 16 bits wide on Windows. The pointer leads into text, so it is good
// only while that string lives.
const wchar_t* wide(const std::u16string& text) {
  return reinterpret_cast<const wchar_t*>(text.c_str());
}

// Bounds the count to the slot array, since callers use it to index the slots.
int storedCount(const ClientContext& context) {
  return std::clamp(context.stats.recordCount, 0, RecordSlots);
}

void setField(HWND dialog, int id, const std::u16string& text) {
  SetDlgItemTextW(dialog, id, wide(text));
}

// 再生 and 詳細 need the selected result's keystroke log.
void enableLogButtons(HWND dialog, bool enabled) {
  EnableWindow(GetDlgItem(dialog, IDC_HISTORY_REPLAY), enabled);
  EnableWindow(GetDlgItem(dialog, IDC_HISTORY_DETAIL), enabled);
}

// Emptying the list also drops its selection, so the replay and detail buttons are switched off
// with it.
void clearRecordFields(HWND dialog) {
  for (int id : ValueFields) SetDlgItemTextW(dialog, id, L"");
  enableLogButtons(dialog, false);
  SendDlgItemMessageW(dialog, IDC_HISTORY_RECORD_LIST, CB_RESETCONTENT, 0, 0);
}

void showRecord(HWND dialog, const ClientContext& context, int slot) {
  // Takes in the -1 that an empty list yields as its newest slot.
  if (slot < 0 || slot >= RecordSlots) return;
  const TypingRecord& record = context.records.slots[slot];
  setField(dialog, IDC_HISTORY_ACCURACY, formatAccuracy(record.accuracy));
  setField(dialog, IDC_HISTORY_DATE, formatRecordDate(record.timestamp));
  setField(dialog, IDC_HISTORY_SPEED, formatSpeed(record.speed));
  setField(dialog, IDC_HISTORY_KEYSTROKES, formatCount(record.keystrokes));
  setField(dialog, IDC_HISTORY_MISSES, formatCount(record.misses));
  setField(dialog, IDC_HISTORY_ELAPSED, formatDuration(record.elapsedMs, true));
  // A year of 0 marks an unused slot. The keystroke log is looked up by the result's timestamp.
  enableLogButtons(dialog, record.timestamp.wYear != 0 && hasRunLog(record.timestamp));
}

int listCount(HWND dialog) {
  return static_cast<int>(SendDlgItemMessageW(dialog, IDC_HISTORY_RECORD_LIST, CB_GETCOUNT, 0, 0));
}

// Newest first, each numbered by its slot; the numbers of all results shift when the full store
// drops its oldest.
void fillRecordList(HWND dialog, const ClientContext& context) {
  int count = storedCount(context);
  if (count == 0) return;
  // The conversion between list and slots holds while the dated results fill the slots from 0
  // without a gap: three results are listed as 3, 2, 1, and list index 0 is slot 2.
  for (int slot = count - 1; slot >= 0; --slot) {
    if (context.records.slots[slot].timestamp.wYear == 0) continue;
    std::u16string number = formatCount(slot + 1);
    SendDlgItemMessageW(dialog, IDC_HISTORY_RECORD_LIST, CB_ADDSTRING, 0,
                        reinterpret_cast<LPARAM>(wide(number)));
  }
  SendDlgItemMessageW(dialog, IDC_HISTORY_RECORD_LIST, CB_SETCURSEL, 0, 0);
  showRecord(dialog, context, listCount(dialog) - 1);
}

// The key belongs to the main window under id 0, the same pair that onInitDialog unregisters.
void enableStartKey(HWND dialog, const ClientContext& context) {
  RegisterHotKey(GetParent(dialog), 0, context.records.startKeyModifiers,
                 context.records.startKeyCode);
}

void closeDialog(HWND dialog) {
  if (ClientContext* context = contextOfOwner(dialog)) enableStartKey(dialog, *context);
  EndDialog(dialog, 0);
}

constexpr wchar_t ClearNotSavedText[] =
    L"Record.bin を開けないため、ファイルの記録はまだ消去されていません。\r\n"
    L"ほかのプログラムが使用していないか確認してください。"
    L"ファイルを開けるようになると、次の保存で消去されます。";

void clearHistory(HWND dialog, ClientContext& context) {
  // No is the default button, so pressing Enter alone erases nothing.
  int answer = MessageBoxW(dialog, L"タイピングの記録を消去します。\r\nよろしいですか。", L"確認",
                           MB_YESNO | MB_ICONQUESTION | MB_DEFBUTTON2);
  if (answer != IDYES) return;
  // Only the slots are zeroed, because the same record also holds the start key's settings, which
  // must survive. The zero years mark the slots as unused.
  std::memset(context.records.slots, 0, sizeof context.records.slots);
  std::memset(&context.stats, 0, sizeof context.stats);
  clearKeyStats(*context.keys);
  // A file that could not be read at start-up is cleared too, not merged into: its old results
  // would otherwise come back at the next start.
  if (!context.recordFile.contentsKnown) context.recordFile.clearedUnread = true;
  // Memory is already cleared here, so a failed save only adds the warning; the dialog is emptied
  // either way.
  if (!saveRecords(context.records, context.recordFile, L"Record.bin"))
    MessageBoxW(dialog, ClearNotSavedText, L"エラー", MB_OK | MB_ICONWARNING);
  clearRecordFields(dialog);
  InvalidateRect(dialog, nullptr, TRUE);
}

void onRecordSelected(HWND dialog, const ClientContext& context) {
  int selected =
      static_cast<int>(SendDlgItemMessageW(dialog, IDC_HISTORY_RECORD_LIST, CB_GETCURSEL, 0, 0));
  // CB_GETCURSEL gives a negative value when nothing is selected.
  if (selected < 0) return;
  showRecord(dialog, context, listCount(dialog) - selected - 1);
  InvalidateRect(dialog, nullptr, TRUE);
}

// The slot of the result the list shows, or -1.
int selectedSlot(HWND dialog) {
  const int selected =
      static_cast<int>(SendDlgItemMessageW(dialog, IDC_HISTORY_RECORD_LIST, CB_GETCURSEL, 0, 0));
  // With five results listed, list index 1 is slot 5 - 1 - 1 = 3.
  return selected < 0 ? -1 : listCount(dialog) - selected - 1;
}

// The main window plays the result back once the dialog is closed; Esc there opens it again.
void replaySelected(HWND dialog, const ClientContext& context) {
  const int slot = selectedSlot(dialog);
  if (slot < 0 || slot >= RecordSlots) return;
  // Loaded only to learn whether the log can be played before the dialog goes away; the main
  // window is given just the slot.
  if (!loadRunLog(context.records.slots[slot].timestamp)) {
    MessageBoxW(dialog, L"この記録の打鍵の記録がないか、壊れているため再生できません。", L"エラー",
                MB_ICONWARNING);
    return;
  }
  // Posted, not sent, so that this handler gets to close the dialog before the main window acts on
  // the request.
  PostMessageW(GetParent(dialog), WM_APP_REPLAY, static_cast<WPARAM>(slot), 0);
  closeDialog(dialog);
}

void showSelectedDetail(HWND dialog, const ClientContext& context) {
  const int slot = selectedSlot(dialog);
  if (slot < 0 || slot >= RecordSlots) return;
  // An enabled button does not guarantee a usable log, so a failed load is reported here.
  if (std::optional<RunLog> log = loadRunLog(context.records.slots[slot].timestamp)) {
    runRunDetailDialog(dialog, *log);
    return;
  }
  MessageBoxW(dialog, L"この記録の打鍵の記録がないか、壊れているため詳細を表示できません。",
              L"エラー", MB_ICONWARNING);
}

// Back from a replay it asked for, the dialog shows that result again.
void selectReplayedResult(HWND dialog, ClientContext& context) {
  const int slot = context.historySlot;
  // Used once: without this reset, a later ordinary opening would jump to the old replay's result
  // instead of the newest.
  context.historySlot = -1;
  if (slot < 0 || slot >= listCount(dialog)) return;
  // CB_SETCURSEL sends no CBN_SELCHANGE, so the fields have to be filled by the call that follows.
  SendDlgItemMessageW(dialog, IDC_HISTORY_RECORD_LIST, CB_SETCURSEL, listCount(dialog) - slot - 1,
                      0);
  showRecord(dialog, context, slot);
}

GraphRect clientRectOf(HWND dialog, int id) {
  RECT rect{};
  GetWindowRect(GetDlgItem(dialog, id), &rect);
  // Treats the rectangle as its two corner points and moves both from screen to client
  // coordinates.
  MapWindowPoints(nullptr, dialog, reinterpret_cast<POINT*>(&rect), 2);
  return {rect.left, rect.top, rect.right, rect.bottom};
}

RECT toRect(const GraphRect& r) {
  return RECT{r.left, r.top, r.right, r.bottom};
}

void drawText(HDC dc, const std::u16string& text, const GraphRect& box, UINT format) {
  RECT rect = toRect(box);
  DrawTextW(dc, wide(text), -1, &rect, format);
}

void drawNotice(HDC dc, const GraphRect& area) {
  drawText(dc, graphNoticeText(), noticeBand(area), DT_CENTER | DT_WORDBREAK | DT_NOCLIP);
}

void drawGrid(HDC dc, const GraphRect& area) {
  // Declared before the selection and therefore destroyed after it: a pen must not be deleted
  // while a device context still has it selected.
  CGdiObject<HPEN> pen(CreatePen(PS_SOLID, dpiScaled(WindowFromDC(dc), 1), GridColour));
  CSelection selection(dc, pen.get());
  for (int row = 0; row < 6; ++row) {
    int y = gridLineY(area, row);
    MoveToEx(dc, area.left, y, nullptr);
    LineTo(dc, area.right, y);
  }
}

void drawSpeedLine(HDC dc, const GraphRect& area, const ClientContext& context) {
  CGdiObject<HPEN> pen(CreatePen(PS_SOLID, dpiScaled(WindowFromDC(dc), 2), SpeedLineColour));
  CSelection selection(dc, pen.get());
  std::vector<GraphPoint> points = speedPoints(area, context.records, context.stats);
  for (size_t i = 0; i < points.size(); ++i) {
    // The first point only sets the starting position, so a single point draws no line.
    if (i == 0)
      MoveToEx(dc, points[i].x, points[i].y, nullptr);
    else
      LineTo(dc, points[i].x, points[i].y);
  }
}

void drawScaleLabels(HDC dc, const GraphRect& area, const SkillStats& stats) {
  for (const ScaleLabel& label : scaleLabels(area, stats)) {
    std::string digits = std::to_string(label.value);
    // The number is plain ASCII, so each char can be widened to a UTF-16 unit as it is.
    drawText(dc, std::u16string(digits.begin(), digits.end()), label.box,
             DT_LEFT | DT_SINGLELINE | DT_BOTTOM);
  }
}

// The grid goes first, so that the texts, the speed line and the labels lie on top of it.
void drawGraph(HDC dc, const GraphRect& area, const ClientContext& context) {
  drawGrid(dc, area);
  constexpr UINT centred = DT_CENTER | DT_VCENTER | DT_SINGLELINE;
  drawText(dc, levelText(context.stats), levelBand(area), centred);
  drawText(dc, indexText(context.stats), indexBand(area), centred);
  drawSpeedLine(dc, area, context);
  drawScaleLabels(dc, area, context.stats);
}

void paintSpeedGraph(HWND dialog, const ClientContext& context) {
  // The graph has no control of its own: its area is derived from where the speed and keystroke
  // fields stand, and so follows the dialog's layout.
  GraphRect area = graphArea(clientRectOf(dialog, IDC_HISTORY_SPEED),
                             clientRectOf(dialog, IDC_HISTORY_KEYSTROKES));
  PAINTSTRUCT paint;
  HDC dc = BeginPaint(dialog, &paint);
  RECT rect = toRect(area);
  {
    CBrush white(CreateSolidBrush(GraphBackground));
    FillRect(dc, &rect, white.get());
  }
  {
    // The font belongs to the speed field, so it is borrowed and never deleted here. The block
    // ends the selection before EndPaint gives the device context back.
    auto font =
        reinterpret_cast<HFONT>(SendDlgItemMessageW(dialog, IDC_HISTORY_SPEED, WM_GETFONT, 0, 0));
    CSelection selection(dc, font);
    SetBkMode(dc, TRANSPARENT);
    if (storedCount(context) < MinStatsRecords)
      drawNotice(dc, area);
    else
      drawGraph(dc, area, context);
  }
  // Drawn last, so the graph cannot cover the frame.
  DrawEdge(dc, &rect, EDGE_SUNKEN, BF_RECT | BF_ADJUST);
  EndPaint(dialog, &paint);
}

INT_PTR onInitDialog(HWND dialog) {
  // The order matters: clearing leaves a blank dialog when there is no context, filling selects
  // the newest result, and a finished replay then overrides that selection.
  clearRecordFields(dialog);
  if (ClientContext* context = contextOfOwner(dialog)) {
    fillRecordList(dialog, *context);
    selectReplayedResult(dialog, *context);
  }
  // While registered, the key would go to the main window even with this dialog in front.
  UnregisterHotKey(GetParent(dialog), 0);
  return TRUE;
}

INT_PTR onCommand(HWND dialog, WPARAM wParam) {
  ClientContext* context = contextOfOwner(dialog);
  int id = LOWORD(wParam);
  int code = HIWORD(wParam);
  // Tested before the context, so the dialog can be closed even without one.
  if (id == IDOK) {
    closeDialog(dialog);
  } else if (!context) {
    // Without the application record there is nothing to show or change.
  } else if (id == IDC_HISTORY_RECORD_LIST && code == CBN_SELCHANGE) {
    onRecordSelected(dialog, *context);
  } else if (id == IDC_HISTORY_CLEAR && code == BN_CLICKED) {
    clearHistory(dialog, *context);
  } else if (id == IDC_HISTORY_CSV && code == BN_CLICKED) {
    runCsvExport(dialog, context->records, context->stats);
  } else if (id == IDC_HISTORY_REPLAY && code == BN_CLICKED) {
    replaySelected(dialog, *context);
  } else if (id == IDC_HISTORY_DETAIL && code == BN_CLICKED) {
    showSelectedDetail(dialog, *context);
  } else if (id == IDC_HISTORY_MEASURES_CSV && code == BN_CLICKED) {
    runMeasuresCsvExport(dialog, context->records, storedCount(*context));
  }
  // Everything else, the cancel command of Esc included, is ignored: the dialog closes only
  // through its close button or the close box, which both switch the start key on again.
  return TRUE;
}

INT_PTR onPaint(HWND dialog) {
  if (ClientContext* context = contextOfOwner(dialog)) {
    paintSpeedGraph(dialog, *context);
  } else {
    PAINTSTRUCT paint;
    // The empty pair still marks the window as painted; without it Windows would keep sending
    // WM_PAINT.
    BeginPaint(dialog, &paint);
    EndPaint(dialog, &paint);
  }
  return TRUE;
}

INT_PTR CALLBACK historyDialogProc(HWND dialog, UINT message, WPARAM wParam, LPARAM) {
  switch (message) {
  case WM_INITDIALOG:
    return onInitDialog(dialog);
  case WM_COMMAND:
    return onCommand(dialog, wParam);
  case WM_PAINT:
    return onPaint(dialog);
  // Handled here because the default processing would only turn it into the cancel command, which
  // onCommand ignores.
  case WM_CLOSE:
    closeDialog(dialog);
    return TRUE;
  default:
    return FALSE;
  }
}

} // namespace

// Returns once the dialog has closed. The main window must be the owner, since the context, the
// start key and the replay message are all reached through it.
void runHistoryDialog(HWND mainWindow) {
  DialogBoxParamW(GetModuleHandleW(nullptr), MAKEINTRESOURCEW(IDD_HISTORY), mainWindow,
                  historyDialogProc, 0);
}

} // namespace mirabo
