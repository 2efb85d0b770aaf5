// Times the two document dialogs over a Docs folder of many documents, the way a user meets them:
// how long until the dialog stands with its list, until every document is listed, and the
// longest stretch in which the dialog did not answer. With strays (files named .bin that are no
// documents), also how long until the records list has left them out. Prints figures; passes or
// fails nothing.
//   wine document_list_timing.exe [count [strays]]   (default 10000 and 0; Docs is made beside
//   the exe)
#include <windows.h>

#include <commctrl.h>

#include <cstdio>
#include <cwchar>
#include <string>

#include "docs/document.h"
#include "docs/document_dialogs.h"
#include "docs/document_dialogs_ids.h"
#include "docs/document_records_dialog.h"
#include "docs/document_records_dialog_ids.h"
#include "records/dialog_script_win.h"
#include "shell/paths.h"

namespace mirabo {
namespace {

constexpr UINT TickMs = 10;

// Docs\Doc<n>.bin for n = 1 … count, each a one-line document, and Docs\Stray<n>.bin for
// n = 1 … strays, each 400 bytes without the magic; files already there are kept.
void makeDocuments(int count, int strays) {
  CreateDirectoryW(pathBesideExecutable(L"Docs").c_str(), nullptr);
  for (int n = 1; n <= strays; ++n) {
    wchar_t name[32];
    swprintf(name, 32, L"Stray%d.bin", n);
    const std::wstring path = documentPath(name);
    if (GetFileAttributesW(path.c_str()) == INVALID_FILE_ATTRIBUTES)
      test::writeFile(path, std::string(400, 'x'));
  }
  for (int n = 1; n <= count; ++n) {
    wchar_t name[32];
    swprintf(name, 32, L"Doc%d.bin", n);
    const std::wstring path = documentPath(name);
    if (GetFileAttributesW(path.c_str()) != INVALID_FILE_ATTRIBUTES) continue;
    const std::u16string title = u"文書 " + std::u16string(name, name + wcslen(name));
    const std::vector<unsigned char> bytes =
        composeDocument(title, {{u"今日は晴れです。", u"きょうははれです。"}}, nullptr);
    test::writeFile(path, std::string(bytes.begin(), bytes.end()));
  }
}

double nowMs() {
  LARGE_INTEGER frequency, counter;
  QueryPerformanceFrequency(&frequency);
  QueryPerformanceCounter(&counter);
  return 1000.0 * static_cast<double>(counter.QuadPart) / static_cast<double>(frequency.QuadPart);
}

struct Watch {
  const wchar_t* name; // as printed
  const wchar_t* caption;
  int (*listed)(HWND dialog);
  double start = 0, shown = -1, complete = -1, lastTick = 0, longestGap = 0;
  int expected = 0;
  int exact = -1;      // when not -1: wait until exactly this many rows are listed as well
  double exactAt = -1; // when they were
};
Watch* watching = nullptr;

int selectionRows(HWND dialog) {
  return ListView_GetItemCount(GetDlgItem(dialog, IDC_SELECT_LIST));
}
int recordsRows(HWND dialog) {
  return static_cast<int>(SendDlgItemMessageW(dialog, IDC_DOCREC_LIST, CB_GETCOUNT, 0, 0));
}

// Runs whenever the dialog's loop is idle: the gaps between runs are the stretches in which the
// dialog could not have answered a click.
void CALLBACK onTick(HWND, UINT, UINT_PTR timer, DWORD) {
  Watch& w = *watching;
  const double now = nowMs();
  if (now - w.lastTick > w.longestGap) w.longestGap = now - w.lastTick;
  w.lastTick = now;
  HWND dialog = test::findDialog(w.caption);
  if (!dialog) return;
  if (w.shown < 0) w.shown = now - w.start;
  const int rows = w.listed(dialog);
  if (w.complete < 0 && rows >= w.expected) w.complete = now - w.start;
  if (w.exact >= 0 && w.exactAt < 0 && rows == w.exact) w.exactAt = now - w.start;
  const bool done = w.complete >= 0 && (w.exact < 0 || w.exactAt >= 0);
  if (done || now - w.start > 60000) {
    KillTimer(nullptr, timer);
    PostMessageW(dialog, WM_CLOSE, 0, 0);
  }
}

void timeDialog(Watch& w, void (*open)(HWND), HWND main) {
  watching = &w;
  w.start = w.lastTick = nowMs();
  SetTimer(nullptr, 0, TickMs, onTick);
  open(main);
  std::wprintf(L"%-10ls %6d documents: shown after %7.0f ms, all listed after %7.0f ms, "
               L"longest stretch without an answer %6.0f ms\n",
               w.name, w.expected, w.shown, w.complete, w.longestGap);
  if (w.exact >= 0) std::wprintf(L"%-10ls strays left out after %7.0f ms\n", w.name, w.exactAt);
}

void openSelection(HWND main) {
  DocumentSelection selection{};
  selection.prompt = L"読み込む文書を選んでください。";
  runSelectDocumentDialog(main, selection);
}

} // namespace
} // namespace mirabo

int wmain(int argc, wchar_t** argv) {
  using namespace mirabo;
  const int count = argc > 1 ? _wtoi(argv[1]) : 10000;
  const int strays = argc > 2 ? _wtoi(argv[2]) : 0;
  INITCOMMONCONTROLSEX controls{sizeof(controls), ICC_LISTVIEW_CLASSES};
  InitCommonControlsEx(&controls);
  makeDocuments(count, strays);
  test::CTestMainWindow main;
  Watch selection{L"selection", L"文書の選択", selectionRows};
  selection.expected = count + strays; // it lists every file named .bin
  timeDialog(selection, openSelection, main.window());
  Watch records{L"records", L"文書のタイピング記録", recordsRows};
  records.expected = count;
  if (strays > 0) records.exact = count;
  timeDialog(records, runDocumentRecordsDialog, main.window());
  return 0;
}
