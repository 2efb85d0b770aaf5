/*
 * Plays scripted steps against a modal dialog on the thread that shows it. playSteps publishes a
 * script through one file-wide pointer, starts a thread timer and calls open(); the dialog's own
 * message loop then dispatches the ticks that run the steps. The remaining helpers find and read
 * dialogs, post input, supply a main window and read or write whole files.
 */
#include "dialog_script_win.h"

#include <cstdio>

namespace mirabo::test {
namespace {

struct Script {
  std::vector<Step> steps;
  size_t next = 0;
  bool busy = false;
  DWORD deadline = 0;
};
Script* current = nullptr;

// A Yes/No message box has no working close button and ignores WM_CLOSE, so IDNO is posted as well
// to end it.
BOOL CALLBACK closeThreadDialog(HWND window, LPARAM) {
  PostMessageW(window, WM_COMMAND, IDNO, 0);
  PostMessageW(window, WM_CLOSE, 0, 0);
  return TRUE;
}

// Timer messages come after posted ones, so what a step posts is handled before the next step
// looks at the outcome.
void CALLBACK onTick(HWND, UINT, UINT_PTR, DWORD) {
  // A step that pumps messages itself could let the timer fire again; busy keeps that tick from
  // starting the same step twice.
  if (!current || current->busy) return;
  if (GetTickCount() > current->deadline) {
    // Repeats on each tick past the deadline, so a dialog that appears after another has closed is
    // ended too. No further steps run.
    EnumThreadWindows(GetCurrentThreadId(), closeThreadDialog, 0);
    return;
  }
  if (current->next >= current->steps.size()) return;
  current->busy = true;
  if (current->steps[current->next]()) ++current->next;
  current->busy = false;
}

LRESULT CALLBACK mainProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  return DefWindowProcW(window, message, wParam, lParam);
}

} // namespace

size_t playSteps(const std::function<void()>& open, std::vector<Step> steps, int timeoutMs) {
  Script script{std::move(steps), 0, false, GetTickCount() + timeoutMs};
  current = &script;
  // Without a window the timer belongs to this thread, and any message loop on it calls onTick.
  UINT_PTR timer = SetTimer(nullptr, 0, 30, onTick);
  open();
  KillTimer(nullptr, timer);
  // The script lives on this stack frame, so the pointer must not outlast it.
  current = nullptr;
  return script.next;
}

HWND findDialog(const wchar_t* caption) {
  HWND dialog = FindWindowW(L"#32770", caption);
  // FindWindowW searches the whole desktop; a dialog of another thread or program with the same
  // caption is refused.
  if (!dialog || GetWindowThreadProcessId(dialog, nullptr) != GetCurrentThreadId()) return nullptr;
  return IsWindowVisible(dialog) ? dialog : nullptr;
}

std::wstring controlText(HWND dialog, int id) {
  wchar_t buffer[512] = {};
  GetDlgItemTextW(dialog, id, buffer, 512);
  return buffer;
}

void postKey(HWND dialog, UINT key) {
  HWND focus = GetFocus();
  HWND target = focus ? focus : dialog;
  PostMessageW(target, WM_KEYDOWN, key, 1);
  // The bits mark a key that was down and is now being released.
  PostMessageW(target, WM_KEYUP, key, 0xC0000001);
}

void postClick(HWND dialog, int id) {
  PostMessageW(GetDlgItem(dialog, id), BM_CLICK, 0, 0);
}

CTestMainWindow::CTestMainWindow() : context_(new ClientContext{}) {
  WNDCLASSW wc{};
  wc.lpfnWndProc = mainProc;
  wc.hInstance = GetModuleHandleW(nullptr);
  wc.lpszClassName = L"MiraboTestMain";
  // Fails when an earlier instance has registered the class; that registration then serves, so the
  // result is not checked.
  RegisterClassW(&wc);
  window_ = CreateWindowExW(0, L"MiraboTestMain", L"test main", WS_OVERLAPPEDWINDOW, 0, 0, 300, 200,
                            nullptr, nullptr, wc.hInstance, nullptr);
  SetPropW(window_, ContextProperty, context_);
}

CTestMainWindow::~CTestMainWindow() {
  // Releases the hot key with id 0 that a test may have registered for this window.
  UnregisterHotKey(window_, 0);
  RemovePropW(window_, ContextProperty);
  DestroyWindow(window_);
  delete context_;
}

// Finds out by trying: registration fails while another window holds the combination, and a
// success is undone at once.
bool hotKeyFree(UINT modifiers, UINT key) {
  HWND probe =
      CreateWindowExW(0, L"STATIC", L"", 0, 0, 0, 0, 0, HWND_MESSAGE, nullptr, nullptr, nullptr);
  bool free = RegisterHotKey(probe, 7, modifiers, key);
  if (free) UnregisterHotKey(probe, 7);
  DestroyWindow(probe);
  return free;
}

std::string readFile(const std::wstring& path) {
  std::string bytes;
  FILE* file = _wfopen(path.c_str(), L"rb");
  // A missing file and an empty one both give an empty string.
  if (!file) return bytes;
  char buffer[4096];
  size_t n;
  while ((n = std::fread(buffer, 1, sizeof buffer, file)) > 0) bytes.append(buffer, n);
  std::fclose(file);
  return bytes;
}

void writeFile(const std::wstring& path, const std::string& bytes) {
  FILE* file = _wfopen(path.c_str(), L"wb");
  if (!file) return;
  std::fwrite(bytes.data(), 1, bytes.size(), file);
  std::fclose(file);
}

} // namespace mirabo::test
