// The probe's commands for the capture scenarios: the clipboard set to text, to an image only,
// emptied or read; a watch on the preparation dialog that sees it when it is shown for a few
// milliseconds; a drag source for text; notepad's text and menu mode; and a program that answers
// Ctrl+C late or never.
#include "probe_support.h"
#include "tests/prep/fake_data_win.h"

#include <ole2.h>

#include <cstdio>
#include <cstring>
#include <cwchar>
#include <string>

namespace probe {
namespace {

// Scales the counter before dividing, so fractions of a millisecond survive: 25,000,000 ticks at
// 10,000,000 per second give 2500.0. The zero point is arbitrary, so just the difference of two
// readings means something.
double nowMs() {
  LARGE_INTEGER frequency, now;
  QueryPerformanceFrequency(&frequency);
  QueryPerformanceCounter(&now);
  return 1000.0 * static_cast<double>(now.QuadPart) / static_cast<double>(frequency.QuadPart);
}

// Builds a movable global block, the kind the clipboard takes, with the terminating 0 included:
// "ab" needs (2 + 1) * 2 = 6 bytes. Once SetClipboardData accepts the block it belongs to the
// system, so callers must not free it then.
HGLOBAL textBlock(const std::wstring& text) {
  const size_t bytes = (text.size() + 1) * sizeof(wchar_t);
  HGLOBAL block = GlobalAlloc(GMEM_MOVEABLE, bytes);
  memcpy(GlobalLock(block), text.c_str(), bytes);
  GlobalUnlock(block);
  return block;
}

HGLOBAL imageBlock() {
  BITMAPINFOHEADER header{};
  header.biSize = sizeof header;
  header.biWidth = 1;
  header.biHeight = 1;
  header.biPlanes = 1;
  header.biBitCount = 32;
  header.biCompression = BI_RGB;
  // The pixel follows the header directly, as a 32-bit BI_RGB image has no colour table. One pixel
  // is 4 bytes, which already fills a DWORD-aligned row, so the block is 40 + 4 = 44 bytes.
  HGLOBAL block = GlobalAlloc(GMEM_MOVEABLE, sizeof header + 4);
  auto* bytes = static_cast<unsigned char*>(GlobalLock(block));
  memcpy(bytes, &header, sizeof header);
  memset(bytes + sizeof header, 0x80, 4);
  GlobalUnlock(block);
  return block;
}

// format 0: empty the clipboard only.
int setClipboard(UINT format, HGLOBAL block) {
  // Another process may have the clipboard open for a moment, so opening is retried up to 50
  // times, 20 ms apart, about a second in all.
  for (int i = 0; i < 50 && !OpenClipboard(nullptr); ++i) Sleep(20);
  // Emptying drops every earlier format, so a target that pastes cannot fall back on older
  // content.
  EmptyClipboard();
  bool ok = format == 0 || SetClipboardData(format, block) != nullptr;
  CloseClipboard();
  return ok ? 0 : 1;
}

// Polls every millisecond: a dialog is seen when it stays at least that long, which a preparation
// that loads the dictionary or prepares a few lines does. (A window event hook on the program saw
// nothing under Wine here, so there is nothing faster to wait on.)
HWND findVisibleDialog(const wchar_t* caption) {
  HWND found = FindWindowW(L"#32770", caption);
  return found && IsWindowVisible(found) ? found : nullptr;
}

// The caller can wait for "watching" before it triggers the dialog. The search runs before the
// time test, so even 0 ms gets one look. The limit covers the appearance alone: after "appeared"
// the wait lasts until the dialog is hidden or destroyed.
int watchDialog(const wchar_t* caption, int ms) {
  const double start = nowMs();
  printLine(L"watching");
  HWND dialog = nullptr;
  while (!(dialog = findVisibleDialog(caption)) && nowMs() - start < ms) Sleep(1);
  if (!dialog) return 1;
  printLine(L"appeared");
  while (IsWindow(dialog) && IsWindowVisible(dialog)) Sleep(5);
  printLine(L"gone");
  return 0;
}

// Lives on the stack of dragWindowProc for the length of one synchronous DoDragDrop call. The
// reference counts are therefore constants, and Release must never delete the object.
class ButtonSource final : public IDropSource {
public:
  HRESULT STDMETHODCALLTYPE QueryInterface(REFIID iid, void** out) override {
    if (IsEqualIID(iid, IID_IUnknown) || IsEqualIID(iid, IID_IDropSource)) {
      *out = static_cast<IDropSource*>(this);
      return S_OK;
    }
    *out = nullptr;
    return E_NOINTERFACE;
  }
  ULONG STDMETHODCALLTYPE AddRef() override { return 2; }
  ULONG STDMETHODCALLTYPE Release() override { return 1; }
  // Escape is tested first, so it cancels even while the button is down. Otherwise the drag goes
  // on as long as the left button is held, and its release is the drop.
  HRESULT STDMETHODCALLTYPE QueryContinueDrag(BOOL escape, DWORD keys) override {
    if (escape) return DRAGDROP_S_CANCEL;
    return (keys & MK_LBUTTON) ? S_OK : DRAGDROP_S_DROP;
  }
  HRESULT STDMETHODCALLTYPE GiveFeedback(DWORD) override { return DRAGDROP_S_USEDEFAULTCURSORS; }
};

std::wstring dragText;
// -1 until a drag has ended, then 1 for a copy and 0 for anything else.
int dragOutcome = -1;

LRESULT CALLBACK dragWindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  if (message == WM_LBUTTONDOWN) {
    // What a text editor offers: the text with its terminating 0.
    mirabo::FakeData data(dragText + L'\0', true);
    ButtonSource source;
    DWORD effect = DROPEFFECT_NONE;
    // Runs its own message loop and returns when the drag is over. Copy is the sole effect on
    // offer, so a target cannot move the text.
    HRESULT result = DoDragDrop(&data, &source, DROPEFFECT_COPY, &effect);
    // A drop alone is not enough: a target that takes the drop but reports no effect counts as 0.
    dragOutcome = result == DRAGDROP_S_DROP && (effect & DROPEFFECT_COPY) ? 1 : 0;
    PostQuitMessage(0);
    return 0;
  }
  return DefWindowProcW(window, message, wParam, lParam);
}

// A window class of the probe's own, with the arrow cursor and a stock background.
const wchar_t* probeClass(WNDPROC proc, int brush, const wchar_t* name) {
  WNDCLASSW wc{};
  wc.lpfnWndProc = proc;
  wc.hInstance = GetModuleHandleW(nullptr);
  wc.hCursor = LoadCursorW(nullptr, IDC_ARROW);
  wc.hbrBackground = static_cast<HBRUSH>(GetStockObject(brush));
  wc.lpszClassName = name;
  RegisterClassW(&wc);
  return name;
}

int drag(int x, int y, const wchar_t* text) {
  // DoDragDrop needs OLE initialised on the thread that calls it, which is this one, as the
  // window's messages are dispatched here.
  OleInitialize(nullptr);
  dragText = text;
  HWND window = CreateWindowExW(
      WS_EX_TOPMOST, probeClass(dragWindowProc, GRAY_BRUSH, L"CaptureProbeDrag"), L"drag source",
      WS_POPUP | WS_VISIBLE, x, y, 80, 40, nullptr, nullptr, GetModuleHandleW(nullptr), nullptr);
  if (!window) return 1;
  UpdateWindow(window);
  printLine(L"ready");
  // Ends the wait after 30 seconds without a press; the outcome is then still unset and "none" is
  // printed.
  SetTimer(window, 1, 30000, nullptr);
  MSG message;
  while (GetMessageW(&message, nullptr, 0, 0) > 0) {
    if (message.message == WM_TIMER) break;
    DispatchMessageW(&message);
  }
  printLine(dragOutcome == 1 ? L"copy" : L"none");
  DestroyWindow(window);
  OleUninitialize();
  return dragOutcome == 1 ? 0 : 1;
}

int printClipboard() {
  for (int i = 0; i < 50 && !OpenClipboard(nullptr); ++i) Sleep(20);
  std::wstring text = L"(none)";
  if (HANDLE data = GetClipboardData(CF_UNICODETEXT)) {
    if (const auto* units = static_cast<const wchar_t*>(GlobalLock(data))) {
      // The length is bounded by the block's size, in case the text has no terminating 0. The copy
      // is made before the clipboard closes, because the block belongs to the clipboard.
      text.assign(units, wcsnlen(units, GlobalSize(data) / sizeof(wchar_t)));
      GlobalUnlock(data);
    }
  }
  CloseClipboard();
  printLine(text);
  return 0;
}

HWND notepad() {
  return FindWindowW(L"Notepad", nullptr);
}

int printNotepadText() {
  HWND edit = FindWindowExW(notepad(), nullptr, L"Edit", nullptr);
  if (!edit) return 1;
  // Room for 65535 characters and the terminating 0; longer text is cut. If the request times out,
  // the buffer stays zeroed and an empty line is printed.
  std::wstring text(65536, L'\0');
  SendMessageTimeoutW(edit, WM_GETTEXT, text.size(), reinterpret_cast<LPARAM>(text.data()),
                      SMTO_ABORTIFHUNG, 2000, nullptr);
  text.resize(wcsnlen(text.c_str(), text.size()));
  printLine(text);
  return 0;
}

int printNotepadMenu() {
  HWND window = notepad();
  if (!window) return 1;
  GUITHREADINFO info{};
  info.cbSize = sizeof info;
  if (!GetGUIThreadInfo(GetWindowThreadProcessId(window, nullptr), &info)) return 1;
  const DWORD menuModes = GUI_INMENUMODE | GUI_POPUPMENUMODE | GUI_SYSTEMMENUMODE;
  printLine((info.flags & menuModes) ? L"open" : L"closed");
  return 0;
}

// Global because the window procedure reads it; runCopier fills it before the window exists, so an
// early Ctrl+C finds it complete.
struct Copier {
  int delayMs = -1; // never
  std::wstring text;
};
Copier copier;
constexpr UINT_PTR CopyTimer = 1, LifeTimer = 2;

void copierCopy(HWND window) {
  for (int i = 0; i < 50 && !OpenClipboard(window); ++i) Sleep(20);
  EmptyClipboard();
  SetClipboardData(CF_UNICODETEXT, textBlock(copier.text));
  CloseClipboard();
  // Printed after the clipboard is closed, so whoever waits for this line can open it.
  printLine(L"copied");
}

LRESULT CALLBACK copierWindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
  case WM_KEYDOWN:
    // A second Ctrl+C before the timer fires restarts the delay under the same id, so the two give
    // one copy.
    if (wParam == 'C' && GetKeyState(VK_CONTROL) < 0 && copier.delayMs >= 0)
      SetTimer(window, CopyTimer, static_cast<UINT>(copier.delayMs), nullptr);
    return 0;
  case WM_TIMER:
    // Timers repeat until killed; without this, one Ctrl+C would copy again after every delay.
    KillTimer(window, wParam);
    if (wParam == CopyTimer)
      copierCopy(window);
    else
      DestroyWindow(window);
    return 0;
  case WM_DESTROY:
    PostQuitMessage(0);
    return 0;
  default:
    return DefWindowProcW(window, message, wParam, lParam);
  }
}

int runCopier(int x, int y, const wchar_t* delay, const wchar_t* text) {
  copier.delayMs = wcscmp(delay, L"never") == 0 ? -1 : _wtoi(delay);
  copier.text = text;
  HWND window = CreateWindowExW(0, probeClass(copierWindowProc, WHITE_BRUSH, L"CaptureProbeCopier"),
                                L"copier", WS_OVERLAPPEDWINDOW | WS_VISIBLE, x, y, 300, 120,
                                nullptr, nullptr, GetModuleHandleW(nullptr), nullptr);
  if (!window) return 1;
  UpdateWindow(window);
  SetTimer(window, LifeTimer, 60000, nullptr);
  printLine(L"ready");
  MSG message;
  while (GetMessageW(&message, nullptr, 0, 0) > 0) {
    TranslateMessage(&message);
    DispatchMessageW(&message);
  }
  return 0;
}

int clipboardText(int, wchar_t** argv) {
  return setClipboard(CF_UNICODETEXT, textBlock(argv[0]));
}
int clipboardImage(int, wchar_t**) {
  return setClipboard(CF_DIB, imageBlock());
}
int clipboardEmpty(int, wchar_t**) {
  return setClipboard(0, nullptr);
}
int watch(int, wchar_t** argv) {
  return watchDialog(argv[0], _wtoi(argv[1]));
}
int dragFrom(int, wchar_t** argv) {
  return drag(_wtoi(argv[0]), _wtoi(argv[1]), argv[2]);
}
int clipboardGet(int, wchar_t**) {
  return printClipboard();
}
int notepadText(int, wchar_t**) {
  return printNotepadText();
}
int notepadMenu(int, wchar_t**) {
  return printNotepadMenu();
}
int copierRun(int, wchar_t** argv) {
  return runCopier(_wtoi(argv[0]), _wtoi(argv[1]), argv[2], argv[3]);
}

} // namespace

// The number is the least count of arguments, checked by run before the call, so handlers index
// argv unchecked: copier's 4 covers argv[0] to argv[3]. Keep both in step. The null name ends the
// search.
const CommandRow CaptureCommands[] = {
    {L"clipboard-text", 1, clipboardText},
    {L"clipboard-image", 0, clipboardImage},
    {L"clipboard-empty", 0, clipboardEmpty},
    {L"watch-dialog", 2, watch},
    {L"drag", 3, dragFrom},
    {L"clipboard-get", 0, clipboardGet},
    {L"notepad-text", 0, notepadText},
    {L"notepad-menu", 0, notepadMenu},
    {L"copier", 4, copierRun},
    {nullptr, 0, nullptr},
};

} // namespace probe
