/*
 * Finds the program's windows from outside and turns their texts into output. The main window,
 * found by its class, gives the process id by which the top-level windows are filtered; the
 * caption search then picks among the visible dialogs left. Without a main window no dialog is
 * found.
 */
#include "probe_support.h"

#include <cstdio>

namespace probe {

void printLine(const std::wstring& text) {
  int n = WideCharToMultiByte(CP_UTF8, 0, text.c_str(), -1, nullptr, 0, nullptr, nullptr);
  std::string bytes(n > 0 ? n - 1 : 0, '\0');
  // n counts the terminating null, which lands on the string's own: one kana gives n = 4 and 3
  // bytes. Empty text gives n = 1 and prints a bare newline.
  if (n > 1) WideCharToMultiByte(CP_UTF8, 0, text.c_str(), -1, bytes.data(), n, nullptr, nullptr);
  std::fwrite(bytes.data(), 1, bytes.size(), stdout);
  std::fputc('\n', stdout);
  std::fflush(stdout);
}

std::wstring windowText(HWND window) {
  wchar_t buffer[1024] = {};
  // A hung window leaves the buffer empty instead of blocking the probe.
  SendMessageTimeoutW(window, WM_GETTEXT, 1024, reinterpret_cast<LPARAM>(buffer), SMTO_ABORTIFHUNG,
                      2000, nullptr);
  return buffer;
}

std::wstring className(HWND window) {
  wchar_t buffer[256] = {};
  GetClassNameW(window, buffer, 256);
  return buffer;
}

HWND mainWindow() {
  return FindWindowW(L"MRBWndClass_Main", nullptr);
}

namespace {

struct DialogSearch {
  DWORD process;
  std::vector<HWND> found;
};

BOOL CALLBACK collectDialog(HWND window, LPARAM param) {
  auto* search = reinterpret_cast<DialogSearch*>(param);
  DWORD process = 0;
  GetWindowThreadProcessId(window, &process);
  if (process == search->process && IsWindowVisible(window) && className(window) == L"#32770")
    search->found.push_back(window);
  return TRUE;
}

} // namespace

std::vector<HWND> programDialogs() {
  HWND main = mainWindow();
  if (!main) return {};
  DialogSearch search{0, {}};
  GetWindowThreadProcessId(main, &search.process);
  EnumWindows(collectDialog, reinterpret_cast<LPARAM>(&search));
  return search.found;
}

HWND dialogCaptioned(const wchar_t* caption) {
  HWND found = nullptr;
  for (HWND dialog : programDialogs()) {
    if (windowText(dialog) != caption) continue;
    // The first match stays unless a later one is enabled, so a disabled owner gives way to its
    // message box in either order.
    if (!found || IsWindowEnabled(dialog)) found = dialog;
  }
  return found;
}

} // namespace probe
