// A small console program that reads what a user of MiraboClient would see, from another
// process in the same Wine prefix, and prints it on one line. Used by the end-to-end scenarios.
//   probe wait [ms]          waits for the main window; prints its handle
//   probe client             the client area: screen x, y, width, height
//   probe text <id>          the text of a child control of the main window
//   probe visible <id>       1 when that child control is visible, else 0
//   probe dialogs            the captions of the visible dialogs, one per line
//   probe dialog-text <caption> <id>   the text of a control of the visible dialog so captioned
//   probe char <code>        posts WM_CHAR with that code to the main window
//   probe command <id>       posts WM_COMMAND with that id to the main window
//   probe close              posts WM_CLOSE to the main window
//   probe windows            how many main windows there are
//   probe foreground         "main" when the main window is the foreground window, else "other"
// Exit code 0 on success, 1 when the window or control is missing, 2 on bad arguments.
#include <windows.h>

#include <cstdio>
#include <cwchar>
#include <string>
#include <vector>

namespace {

constexpr wchar_t MainClass[] = L"MRBWndClass_Main";

HWND mainWindow() {
  return FindWindowW(MainClass, nullptr);
}

void printLine(const std::wstring& text) {
  // UTF-8, so that the shell scripts can compare Japanese texts.
  int n = WideCharToMultiByte(CP_UTF8, 0, text.c_str(), -1, nullptr, 0, nullptr, nullptr);
  std::string bytes(n > 0 ? n - 1 : 0, '\0');
  if (n > 1) WideCharToMultiByte(CP_UTF8, 0, text.c_str(), -1, bytes.data(), n, nullptr, nullptr);
  std::fwrite(bytes.data(), 1, bytes.size(), stdout);
  std::fputc('\n', stdout);
}

std::wstring windowText(HWND window) {
  wchar_t buffer[1024] = {};
  SendMessageTimeoutW(window, WM_GETTEXT, 1024, reinterpret_cast<LPARAM>(buffer), SMTO_ABORTIFHUNG,
                      2000, nullptr);
  return buffer;
}

std::wstring className(HWND window) {
  wchar_t buffer[256] = {};
  GetClassNameW(window, buffer, 256);
  return buffer;
}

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

std::vector<HWND> visibleDialogs(HWND main) {
  DialogSearch search{0, {}};
  GetWindowThreadProcessId(main, &search.process);
  EnumWindows(collectDialog, reinterpret_cast<LPARAM>(&search));
  return search.found;
}

int waitForWindow(int ms) {
  for (int waited = 0;; waited += 50) {
    HWND window = mainWindow();
    if (window && IsWindowVisible(window)) {
      std::printf("%llu\n", static_cast<unsigned long long>(reinterpret_cast<UINT_PTR>(window)));
      return 0;
    }
    if (waited >= ms) return 1;
    Sleep(50);
  }
}

int client(HWND window) {
  RECT rect{};
  GetClientRect(window, &rect);
  POINT origin{0, 0};
  ClientToScreen(window, &origin);
  std::printf("%ld %ld %ld %ld\n", origin.x, origin.y, rect.right - rect.left,
              rect.bottom - rect.top);
  return 0;
}

// Which of the program's windows has the keyboard: "focus active", each "main", "other" or
// "none" (the main window's thread state, readable from another process).
int keyboard(HWND window) {
  GUITHREADINFO info{sizeof(info)};
  if (!GetGUIThreadInfo(GetWindowThreadProcessId(window, nullptr), &info)) return 1;
  auto name = [window](HWND h) { return !h ? "none" : h == window ? "main" : "other"; };
  std::printf("%s %s\n", name(info.hwndFocus), name(info.hwndActive));
  return 0;
}

int countMainWindows() {
  int count = 0;
  for (HWND w = FindWindowW(MainClass, nullptr); w;
       w = FindWindowExW(nullptr, w, MainClass, nullptr))
    ++count;
  std::printf("%d\n", count);
  return 0;
}

int run(int argc, wchar_t** argv) {
  if (argc < 2) return 2;
  const std::wstring command = argv[1];
  if (command == L"wait") return waitForWindow(argc > 2 ? _wtoi(argv[2]) : 10000);
  if (command == L"windows") return countMainWindows();
  HWND window = mainWindow();
  if (!window) return 1;
  const int number = argc > 2 ? _wtoi(argv[2]) : 0;
  if (command == L"client") return client(window);
  if (command == L"keyboard") return keyboard(window);
  if (command == L"foreground") {
    std::printf("%s\n", GetForegroundWindow() == window ? "main" : "other");
    return 0;
  }
  if (command == L"text" || command == L"visible") {
    HWND control = GetDlgItem(window, number);
    if (!control) return 1;
    if (command == L"text")
      printLine(windowText(control));
    else
      std::printf("%d\n", IsWindowVisible(control) ? 1 : 0);
    return 0;
  }
  if (command == L"dialogs") {
    for (HWND dialog : visibleDialogs(window)) printLine(windowText(dialog));
    return 0;
  }
  if (command == L"dialog-text" && argc > 3) {
    for (HWND dialog : visibleDialogs(window)) {
      if (windowText(dialog) != argv[2]) continue;
      HWND control = GetDlgItem(dialog, _wtoi(argv[3]));
      if (!control) return 1;
      printLine(windowText(control));
      return 0;
    }
    return 1;
  }
  if (command == L"char") return PostMessageW(window, WM_CHAR, number, 1) ? 0 : 1;
  if (command == L"command") return PostMessageW(window, WM_COMMAND, number, 0) ? 0 : 1;
  if (command == L"close") return PostMessageW(window, WM_CLOSE, 0, 0) ? 0 : 1;
  return 2;
}

} // namespace

int wmain(int argc, wchar_t** argv) {
  int code = run(argc, argv);
  std::fflush(stdout);
  return code;
}
