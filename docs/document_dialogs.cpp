#include "docs/document_dialogs.h"

#include <commctrl.h>
#include <shlwapi.h>

#include <cwchar>
#include <string>
#include <vector>

#include "shell/client_context.h"
#include "shell/paths.h"
#include "shell/save_failure.h"
#include "docs/document_dialogs_ids.h"
#include "docs/document_listing.h"
#include "docs/document_name.h"
#include "docs/document_store_win.h"
#include "resource.h"

namespace mirabo {
namespace {

constexpr int NameLimit = 100;
constexpr wchar_t SaveFailedText[] =
    L"文書の保存に失敗しました。\r\nファイル名をもう一度ご確認ください。";
constexpr wchar_t WriteFailedText[] = L"文書の保存に失敗しました。";

// Errors that a typed name can cause; the others (a full disk, no permission) are not the name's.
bool nameMayBeAtFault(DWORD error) {
  switch (error) {
  case ERROR_INVALID_NAME:
  case ERROR_PATH_NOT_FOUND:
  case ERROR_BAD_PATHNAME:
  case ERROR_FILENAME_EXCED_RANGE:
  case ERROR_DIRECTORY:
    return true;
  default:
    return false;
  }
}

const char16_t* toU16(const wchar_t* text) {
  return reinterpret_cast<const char16_t*>(text);
}
const wchar_t* toWide(const char16_t* text) {
  return reinterpret_cast<const wchar_t*>(text);
}

bool isClick(WPARAM wParam) {
  return HIWORD(wParam) == BN_CLICKED;
}

// --- Save dialog -------------------------------------------------------------------------

// The first n for which Docs\Doc<n>.bin does not exist.
int firstFreeDocumentNumber() {
  for (int n = 1;; ++n) {
    wchar_t name[32];
    swprintf(name, 32, L"Doc%d.bin", n);
    if (!PathFileExistsW(documentPath(name).c_str())) return n;
  }
}

std::wstring controlText(HWND dialog, int id) {
  HWND control = GetDlgItem(dialog, id);
  std::wstring text(static_cast<size_t>(GetWindowTextLengthW(control)) + 1, L'\0');
  text.resize(
      static_cast<size_t>(GetWindowTextW(control, text.data(), static_cast<int>(text.size()))));
  return text;
}

void onSaveInit(HWND dialog) {
  int n = firstFreeDocumentNumber();
  wchar_t text[64];
  swprintf(text, 64, L"Doc%d", n);
  SetDlgItemTextW(dialog, IDC_SAVE_NAME, text);
  swprintf(text, 64, L"文書 #%d", n);
  SetDlgItemTextW(dialog, IDC_SAVE_TITLE, text);
  SendDlgItemMessageW(dialog, IDC_SAVE_NAME, EM_LIMITTEXT, NameLimit, 0);
  SendDlgItemMessageW(dialog, IDC_SAVE_TITLE, EM_LIMITTEXT, NameLimit, 0);
  SendDlgItemMessageW(dialog, IDC_SAVE_TITLE, EM_SETSEL, 0, -1);
}

// The typed name becomes a file name inside Docs only when it cannot reach another folder or
// a device; anything else gets the same warning as a name that cannot be created.
SaveResult saveFromDialog(HWND dialog, std::wstring& path) {
  ClientContext* context = contextOfOwner(dialog);
  if (!context) return {};
  // The title is read whole: the head cuts it to 99 units between characters, where a 100-unit
  // buffer would cut a surrogate pair in half.
  const std::wstring title = controlText(dialog, IDC_SAVE_TITLE);
  wchar_t typedName[MAX_PATH] = {};
  GetDlgItemTextW(dialog, IDC_SAVE_NAME, typedName, MAX_PATH);
  std::u16string fileName = documentFileNameFor(toU16(typedName));
  if (fileName.empty()) return {};
  path = documentPath(toWide(fileName.c_str()));
  return saveDocument(*context, title.c_str(), toWide(fileName.c_str()));
}

// A name that cannot be a file gets the hint about the name alone; a file that could not be
// written (a full disk, no permission) also says why, so that the user does not look for the
// fault in the name.
void onSaveOk(HWND dialog) {
  std::wstring path;
  const SaveResult saved = saveFromDialog(dialog, path);
  if (saved) {
    MessageBoxW(dialog, L"文書を保存しました。", L"文書の保存", MB_ICONINFORMATION);
    EndDialog(dialog, 0);
  } else if (saved.error == ERROR_SUCCESS) {
    MessageBoxW(dialog, SaveFailedText, L"エラー", MB_ICONWARNING);
  } else {
    const std::wstring text = saveFailureText(
        nameMayBeAtFault(saved.error) ? SaveFailedText : WriteFailedText, path, saved.error);
    MessageBoxW(dialog, text.c_str(), L"エラー", MB_ICONWARNING);
  }
}

void onSaveCommand(HWND dialog, WPARAM wParam) {
  if (!isClick(wParam)) return;
  if (LOWORD(wParam) == IDC_SAVE_OK)
    onSaveOk(dialog);
  else if (LOWORD(wParam) == IDC_SAVE_CANCEL)
    EndDialog(dialog, 0);
}

INT_PTR CALLBACK saveDialogProc(HWND dialog, UINT message, WPARAM wParam, LPARAM) {
  switch (message) {
  case WM_INITDIALOG:
    onSaveInit(dialog);
    return TRUE;
  case WM_COMMAND:
    onSaveCommand(dialog, wParam);
    return TRUE;
  case WM_CLOSE:
    EndDialog(dialog, 0);
    return TRUE;
  default:
    return FALSE;
  }
}

// --- Selection dialog --------------------------------------------------------------------

DocumentSelection* selectionOf(HWND dialog) {
  return static_cast<DocumentSelection*>(GetPropW(dialog, SelectionProperty));
}

void insertColumn(HWND list, int index, const wchar_t* header, int width) {
  LVCOLUMNW column{};
  column.mask = LVCF_FMT | LVCF_TEXT | LVCF_WIDTH | LVCF_SUBITEM;
  column.fmt = LVCFMT_LEFT;
  column.cx = width;
  column.pszText = const_cast<wchar_t*>(header);
  column.iSubItem = index;
  ListView_InsertColumn(list, index, &column);
}

// As wide as its widest cell or its header, whichever is wider: sized to the cells alone, a
// header over short cells ("a.bin" under ファイル名) is cut off.
void fitColumn(HWND list, int column) {
  ListView_SetColumnWidth(list, column, LVSCW_AUTOSIZE);
  const int cells = ListView_GetColumnWidth(list, column);
  ListView_SetColumnWidth(list, column, LVSCW_AUTOSIZE_USEHEADER);
  if (ListView_GetColumnWidth(list, column) < cells) ListView_SetColumnWidth(list, column, cells);
}

// The head and the start of the body; a file that cannot be opened shows nothing.
DocumentListing readListing(const wchar_t* fileName) {
  HANDLE file = CreateFileW(documentPath(fileName).c_str(), GENERIC_READ, 0, nullptr, OPEN_EXISTING,
                            FILE_ATTRIBUTE_NORMAL, nullptr);
  if (file == INVALID_HANDLE_VALUE) return {};
  uint8_t bytes[ListingReadBytes] = {};
  DWORD total = 0;
  // Read until the buffer is full or the file ends.
  while (total < sizeof(bytes)) {
    DWORD got = 0;
    if (!ReadFile(file, bytes + total, DWORD(sizeof(bytes) - total), &got, nullptr) || got == 0)
      break;
    total += got;
  }
  CloseHandle(file);
  return describeDocument(bytes, total);
}

// The rows of the list: every document's file name at once, its title and first sentence only
// when the list first shows its row, so that thousands of documents are listed at once.
struct SelectionRow {
  std::wstring fileName;
  bool read = false;
  DocumentListing listing;
};
using SelectionRows = std::vector<SelectionRow>;

constexpr wchar_t RowsProperty[] = L"MiraboClient_SelectRows";

SelectionRows* rowsOf(HWND dialog) {
  return static_cast<SelectionRows*>(GetPropW(dialog, RowsProperty));
}

void releaseRows(HWND dialog) {
  delete rowsOf(dialog);
  RemovePropW(dialog, RowsProperty);
}

// "*.bin" also matches names whose 8.3 short form ends in .BIN ("notes.binary"), and folders;
// only files whose own name ends in ".bin" are documents.
bool isDocumentEntry(const WIN32_FIND_DATAW& found) {
  if (found.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) return false;
  size_t length = wcslen(found.cFileName);
  return length >= 4 && _wcsicmp(found.cFileName + length - 4, L".bin") == 0;
}

// Rows in the order the file system returns the files.
SelectionRows documentRows() {
  SelectionRows rows;
  WIN32_FIND_DATAW found{};
  HANDLE search = FindFirstFileW(documentPath(L"*.bin").c_str(), &found);
  if (search == INVALID_HANDLE_VALUE) return rows;
  do {
    if (isDocumentEntry(found)) rows.push_back({found.cFileName, false, {}});
  } while (FindNextFileW(search, &found));
  FindClose(search);
  return rows;
}

const wchar_t* cellText(SelectionRow& row, int column) {
  if (column == 1) return row.fileName.c_str();
  if (!row.read) {
    row.listing = readListing(row.fileName.c_str());
    row.read = true;
  }
  return toWide(column == 0 ? row.listing.title.c_str() : row.listing.firstSentence.c_str());
}

void onGetCellText(HWND dialog, NMLVDISPINFOW& info) {
  SelectionRows* rows = rowsOf(dialog);
  LVITEMW& item = info.item;
  if (!rows || !(item.mask & LVIF_TEXT) || !item.pszText || item.cchTextMax <= 0 ||
      item.iItem < 0 || static_cast<size_t>(item.iItem) >= rows->size())
    return;
  lstrcpynW(item.pszText, cellText((*rows)[static_cast<size_t>(item.iItem)], item.iSubItem),
            item.cchTextMax);
}

// The columns fit the rows of the first page (what the list shows when it opens); measuring all
// of them would read every document.
void fillList(HWND dialog, HWND list) {
  auto* rows = new SelectionRows(documentRows());
  SetPropW(dialog, RowsProperty, rows);
  if (rows->empty()) return;
  const int count = static_cast<int>(rows->size());
  const int firstPage = ListView_GetCountPerPage(list) + 1;
  ListView_SetItemCountEx(list, count < firstPage ? count : firstPage, LVSICF_NOINVALIDATEALL);
  for (int column = 0; column < 3; ++column) fitColumn(list, column);
  ListView_SetItemCountEx(list, count, 0);
}

void onSelectInit(HWND dialog, DocumentSelection* selection) {
  SetPropW(dialog, SelectionProperty, selection);
  EnableWindow(GetDlgItem(dialog, IDC_SELECT_OK), FALSE);
  HWND list = GetDlgItem(dialog, IDC_SELECT_LIST);
  insertColumn(list, 0, L"タイトル", 200);
  insertColumn(list, 1, L"ファイル名", 100);
  insertColumn(list, 2, L"初めの文", 200);
  DWORD styles = ListView_GetExtendedListViewStyle(list);
  ListView_SetExtendedListViewStyle(list, styles | LVS_EX_FULLROWSELECT | LVS_EX_GRIDLINES);
  if (selection && selection->prompt) SetDlgItemTextW(dialog, IDC_SELECT_PROMPT, selection->prompt);
  fillList(dialog, list);
}

int selectedRow(HWND dialog) {
  return ListView_GetNextItem(GetDlgItem(dialog, IDC_SELECT_LIST), -1, LVNI_SELECTED);
}

void endSelection(HWND dialog) {
  RemovePropW(dialog, SelectionProperty);
  EndDialog(dialog, 0);
}

void onSelectOk(HWND dialog) {
  int row = selectedRow(dialog);
  if (row < 0) return;
  DocumentSelection* selection = selectionOf(dialog);
  if (selection) {
    selection->cancelled = 0;
    selection->fileName[0] = 0;
    ListView_GetItemText(GetDlgItem(dialog, IDC_SELECT_LIST), row, 1, selection->fileName,
                         MAX_PATH);
  }
  endSelection(dialog);
}

void onSelectCancel(HWND dialog) {
  if (DocumentSelection* selection = selectionOf(dialog)) {
    selection->cancelled = 1;
    selection->fileName[0] = 0;
  }
  endSelection(dialog);
}

void onSelectCommand(HWND dialog, WPARAM wParam) {
  if (!isClick(wParam)) return;
  if (LOWORD(wParam) == IDC_SELECT_OK)
    onSelectOk(dialog);
  else if (LOWORD(wParam) == IDC_SELECT_CANCEL)
    onSelectCancel(dialog);
}

void onSelectNotify(HWND dialog, NMHDR* header) {
  if (header->idFrom != IDC_SELECT_LIST) return;
  if (header->code == LVN_GETDISPINFOW)
    onGetCellText(dialog, *reinterpret_cast<NMLVDISPINFOW*>(header));
  if (header->code == LVN_ITEMCHANGED)
    EnableWindow(GetDlgItem(dialog, IDC_SELECT_OK), selectedRow(dialog) >= 0);
}

INT_PTR CALLBACK selectDialogProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
  case WM_INITDIALOG:
    onSelectInit(dialog, reinterpret_cast<DocumentSelection*>(lParam));
    return TRUE;
  case WM_COMMAND:
    onSelectCommand(dialog, wParam);
    return TRUE;
  case WM_NOTIFY:
    onSelectNotify(dialog, reinterpret_cast<NMHDR*>(lParam));
    return TRUE;
  case WM_CLOSE:
    onSelectCancel(dialog);
    return TRUE;
  case WM_DESTROY:
    releaseRows(dialog);
    return FALSE;
  default:
    return FALSE;
  }
}

} // namespace

void runSaveDocumentDialog(HWND mainWindow) {
  DialogBoxParamW(GetModuleHandleW(nullptr), MAKEINTRESOURCEW(IDD_SAVE_DOCUMENT), mainWindow,
                  saveDialogProc, 0);
}

void runSelectDocumentDialog(HWND mainWindow, DocumentSelection& selection) {
  selection.cancelled = 1;
  selection.fileName[0] = 0;
  DialogBoxParamW(GetModuleHandleW(nullptr), MAKEINTRESOURCEW(IDD_SELECT_DOCUMENT), mainWindow,
                  selectDialogProc, reinterpret_cast<LPARAM>(&selection));
}

} // namespace mirabo
