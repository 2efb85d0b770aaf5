#include "docs/document_records_dialog.h"

#include <algorithm>
#include <cstring>
#include <string>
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
using SummaryList = std::vector<DocumentSummary>;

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

void addToList(HWND dialog, const DocumentSummary& summary) {
  std::u16string text =
      documentListText(summary.title, reinterpret_cast<const char16_t*>(summary.fileName));
  SendDlgItemMessageW(dialog, IDC_DOCREC_LIST, CB_ADDSTRING, 0,
                      reinterpret_cast<LPARAM>(wide(text.c_str())));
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

// The files whose heads are still to be read. With thousands of documents the list grows batch
// by batch on a timer, whose messages come only after the dialog's painting and input: the
// dialog stands at once and answers meanwhile.
struct PendingFiles {
  std::vector<std::wstring> names;
  size_t next = 0;
};

constexpr wchar_t PendingProperty[] = L"DocRecord_Pending";
constexpr UINT_PTR ListTimer = 1900;
constexpr DWORD BatchMs = 40; // each batch reads for about as long

PendingFiles* pendingOf(HWND dialog) {
  return static_cast<PendingFiles*>(GetPropW(dialog, PendingProperty));
}

void releasePending(HWND dialog) {
  KillTimer(dialog, ListTimer);
  delete pendingOf(dialog);
  RemovePropW(dialog, PendingProperty);
}

// A file that cannot be opened (another program holds it) is passed over, so it hides none of
// the documents after it.
void listBatch(HWND dialog, SummaryList& summaries, PendingFiles& pending) {
  const DWORD start = GetTickCount();
  while (pending.next < pending.names.size() && GetTickCount() - start <= BatchMs) {
    DocumentSummary summary;
    if (readSummary(pending.names[pending.next++].c_str(), summary)) {
      summaries.push_back(summary);
      addToList(dialog, summary);
    }
  }
}

SummaryList* summariesOf(HWND dialog) {
  return static_cast<SummaryList*>(GetPropW(dialog, SummaryProperty));
}

void onSelectionChange(HWND dialog) {
  SummaryList* summaries = summariesOf(dialog);
  LRESULT selected = SendDlgItemMessageW(dialog, IDC_DOCREC_LIST, CB_GETCURSEL, 0, 0);
  if (!summaries || selected < 0 || static_cast<size_t>(selected) >= summaries->size()) return;
  const DocumentSummary& summary = (*summaries)[selected];
  for (int row = 0; row < DocumentBestSlots; ++row) showRow(dialog, Rows[row], summary.best[row]);
}

// The first document found is shown as soon as there is one.
void listMore(HWND dialog) {
  SummaryList* summaries = summariesOf(dialog);
  PendingFiles* pending = pendingOf(dialog);
  if (!summaries || !pending) return;
  const bool wasEmpty = summaries->empty();
  listBatch(dialog, *summaries, *pending);
  if (wasEmpty && !summaries->empty()) {
    SendDlgItemMessageW(dialog, IDC_DOCREC_LIST, CB_SETCURSEL, 0, 0);
    onSelectionChange(dialog);
  }
  if (pending->next >= pending->names.size()) releasePending(dialog);
}

INT_PTR onInitDialog(HWND dialog) {
  auto* summaries = new SummaryList;
  SetPropW(dialog, SummaryProperty, summaries);
  for (const RowFields& row : Rows) showEmptyRow(dialog, row);
  SetPropW(dialog, PendingProperty, new PendingFiles{binFileNames(), 0});
  SetTimer(dialog, ListTimer, USER_TIMER_MINIMUM, nullptr);
  listMore(dialog);
  return TRUE;
}

void closeDialog(HWND dialog) {
  delete summariesOf(dialog);
  RemovePropW(dialog, SummaryProperty);
  releasePending(dialog);
  EndDialog(dialog, 0);
}

INT_PTR onCommand(HWND dialog, WPARAM wParam) {
  int id = LOWORD(wParam);
  int code = HIWORD(wParam);
  if (id == IDC_DOCREC_LIST && code == CBN_SELCHANGE) onSelectionChange(dialog);
  if (id == IDC_DOCREC_CLOSE && code == BN_CLICKED) closeDialog(dialog);
  // Esc's cancel command and every other one are ignored.
  return TRUE;
}

INT_PTR CALLBACK documentRecordsDialogProc(HWND dialog, UINT message, WPARAM wParam, LPARAM) {
  switch (message) {
  case WM_INITDIALOG:
    return onInitDialog(dialog);
  case WM_COMMAND:
    return onCommand(dialog, wParam);
  case WM_CLOSE:
    closeDialog(dialog);
    return TRUE;
  case WM_TIMER:
    if (wParam == ListTimer) listMore(dialog);
    return TRUE;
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
