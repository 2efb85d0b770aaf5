#include "prep/prepare_dialog.h"

#include <commctrl.h>

#include <algorithm>
#include <bit>
#include <cstring>
#include <cwchar>
#include <utility>
#include <vector>
#include <memory>
#include <new>
#include <string>

#include "shell/file_handle.h"
#include "shell/client_context.h"
#include "shell/screen_state.h"
#include "shell/messages.h"
#include "shell/paths.h"
#include "shell/take_keyboard.h"
#include "docs/document.h"
#include "prep/prepare_dialog_ids.h"
#include "prep/parallel_readings.h"
#include "prep/preparation_work.h"
#include "prep/reading_service_win.h"
#include "settings/input_method_setting.h"
#include "resource.h"

namespace mirabo {
namespace {

// Set by the Cancel button, read by the pumping loop after every pass.
bool cancelRequested = false;
// A close of the main window that arrived while the dialog worked: closing it then would free
// the run and the record that the preparation is using, so the preparation is cancelled and
// the close is passed on once the dialog has ended.
bool closeDeferred = false;
// The preparation ran out of memory: it is given up like a cancelled one, and the user is told
// once the dialog has ended.
bool outOfMemory = false;

// The preparation gave no line with anything to type (say, Japanese text with no readings):
// the window stays on the title screen and the user is told once the dialog has ended.
bool nothingToType = false;

constexpr wchar_t NothingToTypeText[] = L"この文章には、タイピングできる文字がありません。";

constexpr wchar_t OutOfMemoryText[] = L"メモリが足りないため、練習の準備を中止しました。\n"
                                      L"短いテキストで、もう一度お試しください。";

// Work is done in small steps between messages. One step per idle pass made a 10,000-line
// document take many seconds (every pass costs a round trip to the message queue), so an idle
// pass keeps stepping for up to this long; a waiting message, Cancel among them, is served
// at the next pass, so it waits no longer than one slice.
constexpr double IdleSliceMs = 10.0;

double millisecondsNow() {
  static const double ticksPerMs = [] {
    LARGE_INTEGER frequency;
    QueryPerformanceFrequency(&frequency);
    return static_cast<double>(frequency.QuadPart) / 1000.0;
  }();
  LARGE_INTEGER now;
  QueryPerformanceCounter(&now);
  return static_cast<double>(now.QuadPart) / ticksPerMs;
}

// The progress is drawn at most this often: drawing the bar and the counter costs milliseconds
// under Wine, and once per slice it still took a fifth of a long preparation.
constexpr double DrawIntervalMs = 100.0;

// Shows the progress as the work reports it, but draws it at most once per interval. The last
// value reported is always the one left showing.
class DialogProgress final : public PreparationProgress {
public:
  explicit DialogProgress(HWND dialog) : dialog_(dialog) {}

  void setTotal(int32_t total) override {
    total_ = total;
    // The 32-bit range: a 16-bit bound would wrap for more than 65,535 lines.
    SendDlgItemMessageW(dialog_, IDC_PREPARE_PROGRESS, PBM_SETRANGE32, 0, total);
  }

  void show(int32_t value) override {
    pending_ = value;
    hasPending_ = true;
  }

  // Draws the last value reported, when the interval since the last drawing has passed.
  void drawSometimes() {
    if (drawnAt_ >= 0 && millisecondsNow() - drawnAt_ < DrawIntervalMs) return;
    draw();
  }

  void draw() {
    if (!hasPending_) return;
    hasPending_ = false;
    drawnAt_ = millisecondsNow();
    wchar_t counter[32];
    swprintf(counter, sizeof counter / sizeof counter[0], L"%d / %d", static_cast<int>(pending_),
             static_cast<int>(total_));
    // Stepping past the value and back makes the bar draw it at once instead of animating.
    const int32_t ahead = pending_ + 1 < total_ ? pending_ + 1 : total_;
    SendDlgItemMessageW(dialog_, IDC_PREPARE_PROGRESS, PBM_SETPOS, ahead, 0);
    SendDlgItemMessageW(dialog_, IDC_PREPARE_PROGRESS, PBM_SETPOS, pending_, 0);
    SetDlgItemTextW(dialog_, IDC_PREPARE_COUNTER, counter);
  }

private:
  HWND dialog_;
  int32_t total_ = 0;
  int32_t pending_ = 0;
  bool hasPending_ = false;
  double drawnAt_ = -1;
};

// Memory that runs out inside a step ends the preparation here, in its own code, before the
// exception could reach the message dispatching around it.
bool stepWithin(PreparationWork& work) {
  try {
    return work.step();
  } catch (const std::bad_alloc&) {
    outOfMemory = true;
    cancelRequested = true;
    return false;
  }
}

void runIdleSlice(PreparationWork& work, DialogProgress& progress, bool& done) {
  const double start = millisecondsNow();
  do {
    done = !stepWithin(work);
  } while (!done && !cancelRequested && millisecondsNow() - start < IdleSliceMs);
  progress.drawSometimes();
}

// Serves every window of the thread first and works only when the queue is empty. The dialog's
// own keys (Esc for キャンセル, Tab, Space) are the dialog manager's, as in any dialog.
void pumpUntilDone(HWND dialog, PreparationWork& work, DialogProgress& progress) {
  if (cancelRequested) return;
  const HWND mainWindow = GetParent(dialog);
  bool done = false;
  while (!done) {
    MSG message;
    if (PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE)) {
      if (message.message == WM_QUIT) {
        // Leave the quit for the main loop and give up the preparation.
        PostQuitMessage(static_cast<int>(message.wParam));
        cancelRequested = true;
      } else if (message.message == WM_CLOSE && message.hwnd == mainWindow) {
        closeDeferred = true;
        cancelRequested = true;
      } else if (!IsDialogMessageW(dialog, &message)) {
        TranslateMessage(&message);
        DispatchMessageW(&message);
      }
    } else {
      runIdleSlice(work, progress, done);
    }
    if (cancelRequested) break;
  }
  progress.draw();
}

void replaceRun(ClientContext& context) {
  if (context.run) context.run->dispose();
  context.run = std::make_unique<TypingRun>();
  context.run->inputMethod = inputMethodSetting(context.settings);
  context.run->guideSpellings = context.guideSpellings;
  // A new run is no drill unless the drill's own command says so once it is prepared.
  context.drillFocus = 0;
  context.drillNote.clear();
}

void enterReady(HWND mainWindow, ClientContext& context) {
  setScreenState(mainWindow, Ready, context);
  ShowWindow(GetDlgItem(mainWindow, IDC_START_KEY_BUTTON), SW_HIDE);
  ShowWindow(GetDlgItem(mainWindow, IDC_HISTORY_BUTTON), SW_HIDE);
  InvalidateRect(mainWindow, nullptr, TRUE);
}

void finish(HWND dialog, PrepareRequest& request, ClientContext& context) {
  request.succeeded = 1;
  EndDialog(dialog, 0);
  if (cancelRequested) {
    // A cancelled run is never typed: its memory is given back now, not at the next run.
    replaceRun(context);
    return;
  }
  if (context.run->guideTotal == 0) {
    nothingToType = true;
    replaceRun(context);
    return;
  }
  enterReady(GetParent(dialog), context);
}

// Said once per run of the program: the preparation goes on without readings, and every later
// preparation would only repeat it.
bool readingsMissingSaid = false;

void sayReadingsMissing(HWND dialog, const PreparationReadings& readings) {
  if (readingsMissingSaid) return;
  readingsMissingSaid = true;
  const std::wstring folder = pathBesideExecutable(L"");
  wchar_t text[MAX_PATH + 256];
  if (readings.dictionaryDamaged()) {
    swprintf(text, std::size(text),
             L"読み仮名の辞書 MiraboClient.dic が壊れているため、読み込めません。\r\n"
             L"MiraboClient.exe と同じフォルダーの MiraboClient.dic を"
             L"正しい辞書と置き換えてください。\r\n%ls\r\n"
             L"辞書がないあいだ、日本語の文には読み仮名が付きません。",
             folder.c_str());
  } else {
    swprintf(text, std::size(text),
             L"読み仮名の辞書 MiraboClient.dic が見つかりません。\r\n"
             L"MiraboClient.exe と同じフォルダーに置いてください。\r\n%ls\r\n"
             L"辞書がないあいだ、日本語の文には読み仮名が付きません。",
             folder.c_str());
  }
  MessageBoxW(dialog, text, L"エラー", MB_ICONWARNING);
}

// Loading the dictionary or a large UserReadings.txt can run out of memory as well.
std::unique_ptr<PreparationReadings> chooseReadings() {
  try {
    return std::make_unique<PreparationReadings>();
  } catch (const std::bad_alloc&) {
    outOfMemory = true;
    cancelRequested = true;
    return nullptr;
  }
}

// The workers worth starting: one for each CPU the process may run on (the user or a job may
// have given it fewer than the machine has), at most as many as the machine warrants.
unsigned readingThreads() {
  const unsigned machine = ParallelReadings::machineThreads();
  DWORD_PTR process = 0, system = 0;
  if (!GetProcessAffinityMask(GetCurrentProcess(), &process, &system) || process == 0)
    return machine;
  return std::clamp(static_cast<unsigned>(std::popcount(process)), 1u, machine);
}

// Splitting a long text can run out of memory before the first step.
std::unique_ptr<PreparationWork> newTextWork(const wchar_t* text, ReadingService* readings,
                                             TypingRun& run, PreparationProgress& progress) {
  try {
    return makeNewTextWork(reinterpret_cast<const char16_t*>(text ? text : L""), readings, run,
                           progress, readingThreads());
  } catch (const std::bad_alloc&) {
    outOfMemory = true;
    cancelRequested = true;
    return nullptr;
  }
}

void prepareNewText(HWND dialog, PrepareRequest& request, ClientContext& context) {
  DialogProgress progress(dialog);
  if (std::unique_ptr<PreparationReadings> readings = chooseReadings()) {
    if (readings->missing()) sayReadingsMissing(dialog, *readings);
    auto work = newTextWork(request.text, readings->service(), *context.run, progress);
    if (work) pumpUntilDone(dialog, *work, progress);
  }
  context.documentName[0] = L'\0';
  finish(dialog, request, context);
}

struct DocumentFile {
  uint32_t lineCount = 0;
  std::u16string body;
};

bool readHead(HANDLE file, uint32_t& lineCount) {
  unsigned char head[sizeof(DocumentHeader)] = {};
  DWORD got = 0;
  DocumentHeader header{};
  if (!ReadFile(file, head, sizeof head, &got, nullptr) || !readDocumentHeader(head, got, header))
    return false;
  lineCount = header.lineCount;
  return true;
}

// The whole body in one read; only what was actually read is walked. May throw std::bad_alloc.
std::u16string readBody(HANDLE file) {
  const DWORD size = GetFileSize(file, nullptr);
  if (size == INVALID_FILE_SIZE || size <= sizeof(DocumentHeader)) return {};
  std::vector<unsigned char> bytes(size - sizeof(DocumentHeader));
  DWORD got = 0;
  if (!ReadFile(file, bytes.data(), static_cast<DWORD>(bytes.size()), &got, nullptr)) got = 0;
  return documentBodyOf(bytes.data(), got);
}

// Larger bodies are refused as not being documents: the program writes nothing near this size,
// and reading such a file whole could exhaust the memory.
constexpr DWORD LargestBody = 256u << 20;

// Opened without sharing and closed before the walk begins.
bool readDocumentFile(const wchar_t* fileName, DocumentFile& document) {
  if (!fileName) return false;
  FileHandle file(CreateFileW(documentPath(fileName).c_str(), GENERIC_READ, 0, nullptr,
                              OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr));
  if (!file.valid() || !readHead(file.get(), document.lineCount)) return false;
  const DWORD size = GetFileSize(file.get(), nullptr);
  if (size != INVALID_FILE_SIZE && size - sizeof(DocumentHeader) > LargestBody) return false;
  try {
    document.body = readBody(file.get());
  } catch (const std::bad_alloc&) {
    outOfMemory = true;
    cancelRequested = true;
  }
  return true;
}

void loadDocument(HWND dialog, PrepareRequest& request, ClientContext& context) {
  DocumentFile document;
  if (!readDocumentFile(request.fileName, document)) {
    request.succeeded = 0;
    EndDialog(dialog, 0);
    return;
  }
  DialogProgress progress(dialog);
  if (!outOfMemory) {
    auto work =
        makeDocumentBodyWork(std::move(document.body), document.lineCount, *context.run, progress);
    pumpUntilDone(dialog, *work, progress);
  }
  lstrcpynW(context.documentName, request.fileName ? request.fileName : L"", MAX_PATH);
  finish(dialog, request, context);
}

// Lines made ready by the caller are read as a document body is, but belong to no document.
void loadLines(HWND dialog, PrepareRequest& request, ClientContext& context) {
  DialogProgress progress(dialog);
  std::u16string body(request.lines ? request.lines : u"", request.lines ? request.linesUnits : 0);
  auto work = makeDocumentBodyWork(std::move(body), request.lineCount, *context.run, progress);
  pumpUntilDone(GetParent(dialog), *work, progress);
  context.documentName[0] = L'\0';
  finish(dialog, request, context);
}

void onPrepare(HWND dialog, PrepareRequest& request, ClientContext& context) {
  ShowWindow(dialog, SW_SHOW);
  SetActiveWindow(dialog);
  SetForegroundWindow(dialog);
  replaceRun(context);
  if (request.source == SourceDocument)
    loadDocument(dialog, request, context);
  else if (request.source == SourceLines)
    loadLines(dialog, request, context);
  else
    prepareNewText(dialog, request, context);
}

INT_PTR onInitDialog(HWND dialog, LPARAM requestParam) {
  cancelRequested = false;
  closeDeferred = false;
  outOfMemory = false;
  nothingToType = false;
  SendDlgItemMessageW(dialog, IDC_PREPARE_PROGRESS, PBM_SETPOS, 0, 0);
  SendMessageW(dialog, WM_APP_PREPARE, 0, requestParam);
  return TRUE;
}

INT_PTR onCommand(WPARAM wParam) {
  const bool cancel = LOWORD(wParam) == IDC_PREPARE_CANCEL || LOWORD(wParam) == IDCANCEL;
  if (cancel && HIWORD(wParam) == BN_CLICKED) cancelRequested = true;
  return TRUE;
}

INT_PTR CALLBACK prepareDialogProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam) {
  ClientContext* context = contextOfOwner(dialog);
  switch (message) {
  case WM_INITDIALOG:
    return onInitDialog(dialog, lParam);
  case WM_COMMAND:
    return onCommand(wParam);
  case WM_APP_PREPARE:
    if (context && lParam)
      onPrepare(dialog, *reinterpret_cast<PrepareRequest*>(lParam), *context);
    else
      EndDialog(dialog, 0);
    return TRUE;
  default:
    return FALSE;
  }
}

} // namespace

void runPrepareDialog(HWND mainWindow, PrepareRequest& request) {
  ClientContext* context = contextOf(mainWindow);
  if (!context || context->preparing) return;
  context->preparing = true;
  // The dialog opens over the window, which must be in front with the keyboard for the dialog
  // to open in front and take it: the start key and a drop come while another program is.
  if (GetForegroundWindow() != mainWindow) takeKeyboard(mainWindow);
  DialogBoxParamW(GetModuleHandleW(nullptr), MAKEINTRESOURCEW(IDD_PREPARE), mainWindow,
                  prepareDialogProc, reinterpret_cast<LPARAM>(&request));
  const bool closeWasDeferred = closeDeferred;
  closeDeferred = false;
  const bool ranOutOfMemory = outOfMemory;
  outOfMemory = false;
  const bool hadNothingToType = nothingToType;
  nothingToType = false;
  // The window may have gone while the dialog pumped its messages.
  if (contextOf(mainWindow) != context) return;
  context->preparing = false;
  if (closeWasDeferred) {
    PostMessageW(mainWindow, WM_CLOSE, 0, 0);
    return;
  }
  if (ranOutOfMemory) MessageBoxW(mainWindow, OutOfMemoryText, L"エラー", MB_OK | MB_ICONWARNING);
  if (hadNothingToType)
    MessageBoxW(mainWindow, NothingToTypeText, L"ミラボClient", MB_OK | MB_ICONINFORMATION);
  // The activation at the end of the preparation happened while the dialog still disabled the
  // window, and a closed dialog or message leaves the X focus wherever the window manager puts
  // it; now the first typed key must reach the window.
  takeKeyboard(mainWindow);
}

} // namespace mirabo
