#include "docs/document_records_dialog.h"

#include <commctrl.h>

#include <array>
#include <cstddef>
#include <cstring>
#include <string>
#include <string_view>
#include <vector>

#include "shell/client_context.h"
#include "shell/paths.h"
#include "docs/document.h"
#include "docs/document_records_dialog_ids.h"
#include "records/history_format.h"
#include "resource.h"

namespace mirabo {
namespace {

constexpr wchar_t SummaryProperty[] = L"DocRecord_Prop";

struct DocumentSummary {
  wchar_t fileName[MAX_PATH];
  char16_t title[DocumentTitleUnits];
  DocumentBest best[DocumentBestSlots];
};

// A head read for a row the list shows or the user chose.
struct CachedHead {
  std::wstring fileName; // empty: a free slot
  bool document = false;
  DocumentSummary summary{};
};
constexpr size_t CachedHeads = 32; // more rows than the drop-down shows at once

// The rows of the list: every file of Docs at once, each head read only when its row is shown or
// chosen, so that thousands of documents are listed at once. The rows before `checked` are known
// to be documents; a pass on a timer checks the others and drops those that are not (no magic,
// too short, held open by another program), so the list soon holds the documents alone, in the
// order the file system gives them.
struct RecordsList {
  std::vector<std::wstring> fileNames; // one per entry of the drop-down list, in its order
  size_t checked = 0;
  std::vector<char16_t> initials; // of the checked rows: the first unit of each row's text
  std::array<CachedHead, CachedHeads> heads;
  size_t nextHead = 0; // the slot the next head read replaces
};

struct RowFields {
  int time, speed, accuracy, misses, date;
};
constexpr RowFields Rows[DocumentBestSlots] = {
    {IDC_DOCREC_TIME_1, IDC_DOCREC_SPEED_1, IDC_DOCREC_ACCURACY_1, IDC_DOCREC_MISSES_1,
     IDC_DOCREC_DATE_1},
    {IDC_DOCREC_TIME_2, IDC_DOCREC_SPEED_2, IDC_DOCREC_ACCURACY_2, IDC_DOCREC_MISSES_2,
     IDC_DOCREC_DATE_2},
    {IDC_DOCREC_TIME_3, IDC_DOCREC_SPEED_3, IDC_DOCREC_ACCURACY_3, IDC_DOCREC_MISSES_3,
     IDC_DOCREC_DATE_3},
};

const wchar_t* wide(const char16_t* text) {
  return reinterpret_cast<const wchar_t*>(text);
}
std::u16string_view u16(const std::wstring& text) {
  return {reinterpret_cast<const char16_t*>(text.c_str()), text.size()};
}

void setField(HWND dialog, int id, const std::u16string& text) {
  SetDlgItemTextW(dialog, id, wide(text.c_str()));
}

void showEmptyRow(HWND dialog, const RowFields& row) {
  SetDlgItemTextW(dialog, row.date, wide(EmptyDateText));
  SetDlgItemTextW(dialog, row.accuracy, wide(EmptyAccuracyText));
  SetDlgItemTextW(dialog, row.time, wide(EmptyElapsedText));
  SetDlgItemTextW(dialog, row.misses, wide(EmptyMissesText));
  SetDlgItemTextW(dialog, row.speed, wide(EmptySpeedText));
}

void showRow(HWND dialog, const RowFields& row, const DocumentBest& best) {
  if (best.timestamp.wYear == 0) {
    showEmptyRow(dialog, row);
    return;
  }
  setField(dialog, row.date, formatRecordDate(best.timestamp));
  setField(dialog, row.accuracy, formatAccuracy(best.accuracy));
  setField(dialog, row.time, formatDuration(best.elapsedMs, true));
  setField(dialog, row.misses, formatCount(best.misses));
  setField(dialog, row.speed, formatSpeed(best.speed));
}

// The summary of one document, or false for a file that is not one: too short for a head or
// without the magic.
bool summarize(const unsigned char* bytes, size_t size, const wchar_t* fileName,
               DocumentSummary& summary) {
  DocumentHeader head;
  if (size < sizeof head) return false;
  std::memcpy(&head, bytes, sizeof head);
  if (std::memcmp(head.magic, DocumentMagic, sizeof head.magic) != 0) return false;
  summary = DocumentSummary{};
  wcsncpy(summary.fileName, fileName, MAX_PATH - 1);
  std::memcpy(summary.title, head.title, sizeof summary.title);
  summary.title[DocumentTitleUnits - 1] = u'\0';
  std::memcpy(summary.best, head.best, sizeof summary.best);
  return true;
}

// Reads the head of Docs\<fileName>; false when the file cannot be opened or is no document.
bool readSummary(const wchar_t* fileName, DocumentSummary& summary) {
  HANDLE file = CreateFileW(documentPath(fileName).c_str(), GENERIC_READ, 0, nullptr, OPEN_EXISTING,
                            FILE_ATTRIBUTE_NORMAL, nullptr);
  if (file == INVALID_HANDLE_VALUE) return false;
  unsigned char head[sizeof(DocumentHeader)] = {};
  DWORD read = 0;
  if (!ReadFile(file, head, sizeof head, &read, nullptr)) read = 0;
  CloseHandle(file);
  return summarize(head, read, fileName, summary);
}

// The names of the .bin files of Docs, in the order the file system gives them.
std::vector<std::wstring> binFileNames() {
  std::vector<std::wstring> names;
  WIN32_FIND_DATAW found{};
  HANDLE search = FindFirstFileW(documentPath(L"*.bin").c_str(), &found);
  if (search == INVALID_HANDLE_VALUE) return names;
  do {
    names.emplace_back(found.cFileName);
  } while (FindNextFileW(search, &found));
  FindClose(search);
  return names;
}

RecordsList* listOf(HWND dialog) {
  return static_cast<RecordsList*>(GetPropW(dialog, SummaryProperty));
}

// The head of the row's file, from the few read last or read now.
const CachedHead& headOf(RecordsList& list, size_t row) {
  const std::wstring& name = list.fileNames[row];
  for (const CachedHead& head : list.heads)
    if (head.fileName == name) return head;
  CachedHead& slot = list.heads[list.nextHead];
  list.nextHead = (list.nextHead + 1) % CachedHeads;
  slot.fileName = name;
  slot.document = readSummary(name.c_str(), slot.summary);
  return slot;
}

// "title (file)"; a file that is not (or no longer) a document shows its name alone until the
// check drops it.
std::u16string rowText(RecordsList& list, size_t row) {
  const CachedHead& head = headOf(list, row);
  return documentListText(head.document ? head.summary.title : u"", u16(list.fileNames[row]));
}

char16_t initialOf(const char16_t* title) {
  return title[0] ? title[0] : u' '; // an empty title's text begins " ("
}

// The first unit of the row's text, known for the checked rows without reading their heads again.
char16_t rowInitial(RecordsList& list, size_t row) {
  if (row < list.initials.size()) return list.initials[row];
  const CachedHead& head = headOf(list, row);
  return head.document ? initialOf(head.summary.title) : u' ';
}

// --- The drop-down list ------------------------------------------------------------------

// The entries hold no text of their own; the list asks for a row's text as it draws it, and so
// does whoever reads an entry's text (CB_GETLBTEXT, also from another program) or the chosen
// entry's (WM_GETTEXT).
bool rowTextOf(RecordsList& list, WPARAM row, std::u16string& text) {
  if (row >= list.fileNames.size()) return false;
  text = rowText(list, row);
  return true;
}

WPARAM chosenRow(HWND combo) {
  return static_cast<WPARAM>(SendMessageW(combo, CB_GETCURSEL, 0, 0));
}

LRESULT copyText(const std::u16string& text, wchar_t* buffer, size_t capacity) {
  if (!buffer || capacity == 0) return 0;
  const size_t length = text.size() < capacity ? text.size() : capacity - 1;
  std::memcpy(buffer, text.data(), length * sizeof(wchar_t));
  buffer[length] = L'\0';
  return static_cast<LRESULT>(length);
}

bool sameLetter(char16_t a, char16_t b) {
  const wchar_t left = static_cast<wchar_t>(a), right = static_cast<wchar_t>(b);
  return CompareStringW(LOCALE_USER_DEFAULT, NORM_IGNORECASE, &left, 1, &right, 1) == CSTR_EQUAL;
}

// A typed character chooses the next entry (after the chosen one, from the top again) whose text
// begins with it, in either case, as a combo box does with texts of its own.
void typeAhead(HWND combo, RecordsList& list, wchar_t typed) {
  const size_t count = list.fileNames.size();
  const LRESULT chosen = SendMessageW(combo, CB_GETCURSEL, 0, 0);
  const size_t start = chosen < 0 ? 0 : static_cast<size_t>(chosen) + 1;
  for (size_t step = 0; step < count; ++step) {
    const size_t row = (start + step) % count;
    if (!sameLetter(rowInitial(list, row), static_cast<char16_t>(typed))) continue;
    SendMessageW(combo, CB_SETCURSEL, row, 0);
    SendMessageW(GetParent(combo), WM_COMMAND, MAKEWPARAM(GetDlgCtrlID(combo), CBN_SELCHANGE),
                 reinterpret_cast<LPARAM>(combo));
    return;
  }
}

LRESULT CALLBACK listProc(HWND combo, UINT message, WPARAM wParam, LPARAM lParam, UINT_PTR,
                          DWORD_PTR rows) {
  RecordsList& list = *reinterpret_cast<RecordsList*>(rows);
  std::u16string text;
  switch (message) {
  case CB_GETLBTEXTLEN:
    if (rowTextOf(list, wParam, text)) return static_cast<LRESULT>(text.size());
    break;
  case CB_GETLBTEXT: // the buffer holds CB_GETLBTEXTLEN + 1 units, as for any combo box
    if (rowTextOf(list, wParam, text))
      return copyText(text, reinterpret_cast<wchar_t*>(lParam), text.size() + 1);
    break;
  case WM_GETTEXTLENGTH:
    rowTextOf(list, chosenRow(combo), text);
    return static_cast<LRESULT>(text.size());
  case WM_GETTEXT:
    rowTextOf(list, chosenRow(combo), text);
    return copyText(text, reinterpret_cast<wchar_t*>(lParam), wParam);
  case WM_CHAR:
    if (wParam < L' ') break; // Tab, Enter, Esc and the like
    typeAhead(combo, list, static_cast<wchar_t>(wParam));
    return 0;
  case WM_NCDESTROY:
    RemoveWindowSubclass(combo, listProc, 0);
    break;
  default:
    break;
  }
  return DefSubclassProc(combo, message, wParam, lParam);
}

// Drawn as the combo box draws its own texts: one line from the left, the chosen one highlighted.
void drawEntry(HWND dialog, const DRAWITEMSTRUCT& item) {
  RecordsList* list = listOf(dialog);
  std::u16string text;
  if (list && item.itemID < list->fileNames.size()) text = rowText(*list, item.itemID);
  const bool chosen = item.itemState & ODS_SELECTED;
  SetBkColor(item.hDC, GetSysColor(chosen ? COLOR_HIGHLIGHT : COLOR_WINDOW));
  SetTextColor(item.hDC, GetSysColor(item.itemState & ODS_DISABLED ? COLOR_GRAYTEXT
                                     : chosen                      ? COLOR_HIGHLIGHTTEXT
                                                                   : COLOR_WINDOWTEXT));
  HGDIOBJ font = SelectObject(
      item.hDC, reinterpret_cast<HFONT>(SendMessageW(item.hwndItem, WM_GETFONT, 0, 0)));
  const int top = item.rcItem.top + ((item.itemState & ODS_COMBOBOXEDIT) ? 1 : 0);
  ExtTextOutW(item.hDC, item.rcItem.left + 1, top, ETO_OPAQUE | ETO_CLIPPED, &item.rcItem,
              wide(text.c_str()), static_cast<UINT>(text.size()), nullptr);
  SelectObject(item.hDC, font);
  if (item.itemState & ODS_FOCUS) DrawFocusRect(item.hDC, &item.rcItem);
}

// As high as the combo box makes its own entries in the dialog's font: the font's height in the
// list, four pixels more in the field (whose measure the combo box adds six to).
void measureEntry(HWND dialog, MEASUREITEMSTRUCT& item) {
  HDC dc = GetDC(dialog);
  HGDIOBJ font = SelectObject(dc, reinterpret_cast<HFONT>(SendMessageW(dialog, WM_GETFONT, 0, 0)));
  TEXTMETRICW metrics{};
  GetTextMetricsW(dc, &metrics);
  SelectObject(dc, font);
  ReleaseDC(dialog, dc);
  const int height = static_cast<int>(metrics.tmHeight);
  item.itemHeight = static_cast<UINT>(item.itemID == static_cast<UINT>(-1) ? height - 2 : height);
}

void onSelectionChange(HWND dialog) {
  RecordsList* list = listOf(dialog);
  LRESULT selected = SendDlgItemMessageW(dialog, IDC_DOCREC_LIST, CB_GETCURSEL, 0, 0);
  if (!list || selected < 0 || static_cast<size_t>(selected) >= list->fileNames.size()) return;
  const CachedHead& head = headOf(*list, static_cast<size_t>(selected));
  for (int row = 0; row < DocumentBestSlots; ++row) {
    if (head.document)
      showRow(dialog, Rows[row], head.summary.best[row]);
    else
      showEmptyRow(dialog, Rows[row]);
  }
}

// --- Checking the rows -------------------------------------------------------------------

constexpr UINT_PTR CheckTimer = 1900;
constexpr DWORD BatchMs = 25; // each pass checks for about as long, then lets the dialog answer

// A chosen entry that is dropped gives the choice to the one now in its place (or the last).
void dropRow(HWND dialog, RecordsList& list, size_t row) {
  const LRESULT chosen = SendDlgItemMessageW(dialog, IDC_DOCREC_LIST, CB_GETCURSEL, 0, 0);
  list.fileNames.erase(list.fileNames.begin() + static_cast<std::ptrdiff_t>(row));
  SendDlgItemMessageW(dialog, IDC_DOCREC_LIST, CB_DELETESTRING, row, 0);
  if (chosen != static_cast<LRESULT>(row) || list.fileNames.empty()) return;
  const size_t next = row < list.fileNames.size() ? row : list.fileNames.size() - 1;
  SendDlgItemMessageW(dialog, IDC_DOCREC_LIST, CB_SETCURSEL, next, 0);
  onSelectionChange(dialog);
}

// A file that cannot be opened (another program holds it) is dropped as well, so it hides none
// of the documents after it.
void checkRows(HWND dialog, RecordsList& list) {
  const DWORD start = GetTickCount();
  while (list.checked < list.fileNames.size() && GetTickCount() - start <= BatchMs) {
    DocumentSummary summary;
    if (readSummary(list.fileNames[list.checked].c_str(), summary)) {
      list.initials.push_back(initialOf(summary.title));
      ++list.checked;
    } else
      dropRow(dialog, list, list.checked);
  }
}

void checkMore(HWND dialog) {
  RecordsList* list = listOf(dialog);
  if (list) checkRows(dialog, *list);
  if (!list || list->checked >= list->fileNames.size()) KillTimer(dialog, CheckTimer);
}

// The list is filled without redrawing (which would update its scroll bar at every entry) and
// before it is subclassed: every message to a subclassed window costs a property look-up, which
// under Wine is a round trip to its server.
void fillList(HWND dialog, RecordsList& list) {
  HWND combo = GetDlgItem(dialog, IDC_DOCREC_LIST);
  SendMessageW(combo, WM_SETREDRAW, FALSE, 0);
  SendMessageW(combo, CB_INITSTORAGE, list.fileNames.size(), 0);
  for (size_t row = 0; row < list.fileNames.size(); ++row)
    SendMessageW(combo, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(L""));
  SendMessageW(combo, WM_SETREDRAW, TRUE, 0);
  SetWindowSubclass(combo, listProc, 0, reinterpret_cast<DWORD_PTR>(&list));
}

// The first document is shown at once; the rows not checked in the first pass are checked on a
// timer, whose messages come only after the dialog's painting and input.
INT_PTR onInitDialog(HWND dialog) {
  auto* list = new RecordsList;
  SetPropW(dialog, SummaryProperty, list);
  for (const RowFields& row : Rows) showEmptyRow(dialog, row);
  list->fileNames = binFileNames();
  fillList(dialog, *list);
  checkRows(dialog, *list);
  if (!list->fileNames.empty()) {
    SendDlgItemMessageW(dialog, IDC_DOCREC_LIST, CB_SETCURSEL, 0, 0);
    onSelectionChange(dialog);
  }
  if (list->checked < list->fileNames.size())
    SetTimer(dialog, CheckTimer, USER_TIMER_MINIMUM, nullptr);
  return TRUE;
}

void closeDialog(HWND dialog) {
  KillTimer(dialog, CheckTimer);
  EndDialog(dialog, 0);
}

// Freed once the window has gone: the list reads the rows until it goes itself.
void releaseList(HWND dialog) {
  delete listOf(dialog);
  RemovePropW(dialog, SummaryProperty);
}

INT_PTR onCommand(HWND dialog, WPARAM wParam) {
  int id = LOWORD(wParam);
  int code = HIWORD(wParam);
  if (id == IDC_DOCREC_LIST && code == CBN_SELCHANGE) onSelectionChange(dialog);
  // Esc's cancel command closes the dialog as 閉じる does.
  if ((id == IDC_DOCREC_CLOSE || id == IDCANCEL) && code == BN_CLICKED) closeDialog(dialog);
  return TRUE;
}

INT_PTR CALLBACK documentRecordsDialogProc(HWND dialog, UINT message, WPARAM wParam,
                                           LPARAM lParam) {
  switch (message) {
  case WM_INITDIALOG:
    return onInitDialog(dialog);
  case WM_COMMAND:
    return onCommand(dialog, wParam);
  case WM_CLOSE:
    closeDialog(dialog);
    return TRUE;
  case WM_TIMER:
    if (wParam == CheckTimer) checkMore(dialog);
    return TRUE;
  case WM_MEASUREITEM:
    if (wParam != IDC_DOCREC_LIST) return FALSE;
    measureEntry(dialog, *reinterpret_cast<MEASUREITEMSTRUCT*>(lParam));
    return TRUE;
  case WM_DRAWITEM:
    if (wParam != IDC_DOCREC_LIST) return FALSE;
    drawEntry(dialog, *reinterpret_cast<const DRAWITEMSTRUCT*>(lParam));
    return TRUE;
  case WM_NCDESTROY:
    releaseList(dialog);
    return FALSE;
  default:
    return FALSE;
  }
}

} // namespace

void runDocumentRecordsDialog(HWND mainWindow) {
  DialogBoxParamW(GetModuleHandleW(nullptr), MAKEINTRESOURCEW(IDD_DOCUMENT_RECORDS), mainWindow,
                  documentRecordsDialogProc, 0);
}

} // namespace mirabo
