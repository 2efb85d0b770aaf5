// A console program that does, from another process in the same Wine prefix, what the end-to-end
// scenarios cannot do with X keys and clicks: read what a user of MiraboClient sees, set the
// clipboard, hold a file open, drag text. One answer per line, UTF-8.
//   probe wait [ms]          waits for the main window; prints its handle
//   probe client             the client area: screen x, y, width, height
//   probe text <id>          the text of a child control of the main window
//   probe visible <id>       1 when that child control is visible, else 0
//   probe dialogs            the captions of the visible dialogs, one per line
//   probe dialog-text <caption> <id>   the text of a control of the visible dialog so captioned
//   probe char <code>        posts WM_CHAR with that code to the main window
//   probe command <id>       posts WM_COMMAND with that id to the main window
//   probe close              posts WM_CLOSE to the main window
//   probe keyboard           which window has the focus and which is active: "main", "other"
//                            or "none" each
//   probe minimized          1 when the main window is minimized, else 0
//   probe windows            how many main windows there are
//   probe foreground         "main" when the main window is the foreground window, else "other"
//   probe active             the caption of the program's active window, when the keyboard
//                            focus is in it
//   probe list <caption> <id>      rows of a list view, columns separated by a tab
//   probe statics <caption>        the non-empty static texts of a dialog (message boxes)
//   probe enabled <caption> <id>   1 when the control is enabled, else 0
//   probe hotkey <caption> <id>    the value of a hot-key control (HKM_GETHOTKEY)
//   probe hold <path> <ms>         opens a file without sharing, prints "held", keeps it
//   probe short-path <path>        the path's short (8.3) form
//   probe centre <caption> <id>    the screen point at the middle of a control: "x y"
//   probe row-centre <caption> <id> <row>  the screen point at the middle of a list view's row
//   probe area <caption>           the dialog's client origin on the screen, its client size and
//                                  the graph area in client pixels:
//                                  "x y width height left top right bottom"
//   probe rect <caption> <id>      the dialog's client origin on the screen and the control's
//                                  rectangle in client pixels: "x y left top right bottom"
//   probe combo <caption> <id>     the items of a combo box, then "selected <index>"
//   probe hotkey-free <mods> <vk>  1 when that combination is free to register, else 0
//   probe clipboard-text <text>    the clipboard holds CF_UNICODETEXT only
//   probe clipboard-image          a 1 x 1 bitmap only (CF_DIB)
//   probe clipboard-empty          nothing at all
//   probe watch-dialog <caption> <ms>
//                                  prints "watching", then "appeared" when a dialog so captioned
//                                  shows within ms (even for a few milliseconds), then "gone"
//   probe drag <x> <y> <text>      shows a small window at x, y; a press of the left button on it
//                                  starts dragging the text; prints "ready", then "copy" or
//                                  "none" for the outcome
//   probe clipboard-get            the clipboard's text, or "(none)"
//   probe notepad-text             the text in Wine's notepad
//   probe notepad-menu             "open" while notepad's menu bar is in menu mode, else "closed"
//   probe child-rect <id>          a child control of the main window in client pixels:
//                                  "left top right bottom"
//   probe fit <caption> <points> <face>
//                                  measures each text of the dialog's buttons and statics in
//                                  that font at the screen's DPI; prints those cut off by their
//                                  control, then "checked <n>"; exit code 3 when any is cut
//   probe fit-when-shown <caption> <points> <face> <ms>
//                                  waits for the dialog as watch-dialog does and measures its
//                                  texts as fit does the moment it is shown
//   probe dpi                      the screen's DPI
//   probe serve                    answers commands read from stdin, one per line: an id, the
//                                  command and its arguments, separated by tabs (UTF-8); each
//                                  answer begins with a line "\x1e<id>" and ends with a line
//                                  "\x1f<id> <exit code>"; an empty line ends it. The scenarios
//                                  ask many quick questions, and a new Wine process for each
//                                  costs more than the question.
//   probe copier <x> <y> <ms|never> <text>
//                                  a window at x, y that answers Ctrl+C by putting the text on
//                                  the clipboard ms later (or never); prints "ready", then
//                                  "copied" for each copy; ends on WM_CLOSE or after a minute
// Exit code 0 on success, 1 when the window or control is missing, 2 on bad arguments.
#include <cstdio>
#include <cwchar>
#include <initializer_list>
#include <string>
#include <vector>

#include "probe_support.h"

namespace probe {
namespace {

int waitForWindow(int argc, wchar_t** argv) {
  const int ms = argc > 0 ? _wtoi(argv[0]) : 10000;
  for (int waited = 0;; waited += 20) {
    HWND window = mainWindow();
    if (window && IsWindowVisible(window)) {
      std::printf("%llu\n", static_cast<unsigned long long>(reinterpret_cast<UINT_PTR>(window)));
      return 0;
    }
    if (waited >= ms) return 1;
    Sleep(20);
  }
}

int client(int, wchar_t**) {
  HWND window = mainWindow();
  if (!window) return 1;
  RECT rect{};
  GetClientRect(window, &rect);
  POINT origin{0, 0};
  ClientToScreen(window, &origin);
  std::printf("%ld %ld %ld %ld\n", origin.x, origin.y, rect.right - rect.left,
              rect.bottom - rect.top);
  return 0;
}

// The main window's thread state, readable from another process.
int keyboard(int, wchar_t**) {
  HWND window = mainWindow();
  GUITHREADINFO info{sizeof(info)};
  if (!window || !GetGUIThreadInfo(GetWindowThreadProcessId(window, nullptr), &info)) return 1;
  auto name = [window](HWND h) { return !h ? "none" : h == window ? "main" : "other"; };
  std::printf("%s %s\n", name(info.hwndFocus), name(info.hwndActive));
  return 0;
}

// The caption of the program's active window when the keyboard focus is in it (a dialog that
// has just shown may be active before its focus is set).
int activeCaption(int, wchar_t**) {
  HWND window = mainWindow();
  GUITHREADINFO info{sizeof(info)};
  if (!window || !GetGUIThreadInfo(GetWindowThreadProcessId(window, nullptr), &info)) return 1;
  const HWND active = info.hwndActive, focus = info.hwndFocus;
  if (!active || !focus || (focus != active && !IsChild(active, focus))) return 1;
  printLine(windowText(active));
  return 0;
}

int minimized(int, wchar_t**) {
  HWND window = mainWindow();
  if (!window) return 1;
  std::printf("%d\n", IsIconic(window) ? 1 : 0);
  return 0;
}

int countMainWindows(int, wchar_t**) {
  int count = 0;
  for (HWND w = mainWindow(); w; w = FindWindowExW(nullptr, w, L"MRBWndClass_Main", nullptr))
    ++count;
  std::printf("%d\n", count);
  return 0;
}

int foreground(int, wchar_t**) {
  HWND window = mainWindow();
  if (!window) return 1;
  std::printf("%s\n", GetForegroundWindow() == window ? "main" : "other");
  return 0;
}

int controlText(int, wchar_t** argv) {
  HWND control = GetDlgItem(mainWindow(), _wtoi(argv[0]));
  if (!control) return 1;
  printLine(windowText(control));
  return 0;
}

int controlVisible(int, wchar_t** argv) {
  HWND control = GetDlgItem(mainWindow(), _wtoi(argv[0]));
  if (!control) return 1;
  std::printf("%d\n", IsWindowVisible(control) ? 1 : 0);
  return 0;
}

int dialogs(int, wchar_t**) {
  if (!mainWindow()) return 1;
  for (HWND dialog : programDialogs()) printLine(windowText(dialog));
  return 0;
}

int dialogText(int, wchar_t** argv) {
  HWND dialog = dialogCaptioned(argv[0]);
  HWND control = dialog ? GetDlgItem(dialog, _wtoi(argv[1])) : nullptr;
  if (!control) return 1;
  printLine(windowText(control));
  return 0;
}

int post(UINT message, WPARAM wParam) {
  HWND window = mainWindow();
  return window && PostMessageW(window, message, wParam, message == WM_CHAR ? 1 : 0) ? 0 : 1;
}

int postChar(int, wchar_t** argv) {
  return post(WM_CHAR, _wtoi(argv[0]));
}
int postCommand(int, wchar_t** argv) {
  return post(WM_COMMAND, _wtoi(argv[0]));
}
int postClose(int, wchar_t**) {
  return post(WM_CLOSE, 0);
}

} // namespace

const CommandRow MainWindowCommands[] = {
    {L"wait", 0, waitForWindow},    {L"client", 0, client},
    {L"keyboard", 0, keyboard},     {L"minimized", 0, minimized},
    {L"text", 1, controlText},      {L"visible", 1, controlVisible},
    {L"dialogs", 0, dialogs},       {L"dialog-text", 2, dialogText},
    {L"char", 1, postChar},         {L"command", 1, postCommand},
    {L"close", 0, postClose},       {L"windows", 0, countMainWindows},
    {L"foreground", 0, foreground}, {L"active", 0, activeCaption},
    {nullptr, 0, nullptr},
};

namespace {

int run(int argc, wchar_t** argv) {
  if (argc < 2) return 2;
  for (const CommandRow* table :
       {MainWindowCommands, DialogCommands, HistoryCommands, CaptureCommands, ScaleCommands}) {
    for (const CommandRow* row = table; row->name; ++row) {
      if (std::wcscmp(row->name, argv[1]) != 0) continue;
      if (argc - 2 < row->arguments) return 2;
      return row->run(argc - 2, argv + 2);
    }
  }
  return 2;
}

std::wstring fromUtf8(const std::string& bytes) {
  int n = MultiByteToWideChar(CP_UTF8, 0, bytes.data(), int(bytes.size()), nullptr, 0);
  std::wstring text(n > 0 ? n : 0, L'\0');
  if (n > 0) MultiByteToWideChar(CP_UTF8, 0, bytes.data(), int(bytes.size()), text.data(), n);
  return text;
}

std::vector<std::wstring> splitAtTabs(const std::wstring& line) {
  std::vector<std::wstring> words(1);
  for (wchar_t c : line) {
    if (c == L'\t')
      words.emplace_back();
    else
      words.back() += c;
  }
  return words;
}

bool readLine(std::string& line) {
  line.clear();
  for (int c; (c = std::fgetc(stdin)) != EOF;) {
    if (c == '\n') return true;
    if (c != '\r') line += char(c);
  }
  return !line.empty();
}

// One request: "<id>\t<command>\t<arguments...>".
void answer(const std::string& request) {
  std::vector<std::wstring> words = splitAtTabs(fromUtf8(request));
  std::vector<wchar_t*> argv;
  static wchar_t self[] = L"probe";
  argv.push_back(self);
  for (std::size_t i = 1; i < words.size(); ++i) argv.push_back(words[i].data());
  printLine(L"\x1e" + words[0]);
  int code = run(int(argv.size()), argv.data());
  std::fflush(stdout);
  printLine(L"\x1f" + words[0] + L" " + std::to_wstring(code));
}

// An empty line ends it: the end of the input alone does not, as every Wine process started from
// the scenario's shell holds the requests' pipe open.
int serve() {
  for (std::string request; readLine(request) && !request.empty();) answer(request);
  return 0;
}

} // namespace
} // namespace probe

int wmain(int argc, wchar_t** argv) {
  // The program is DPI-aware; so must the probe be, or Wine hands it every rectangle of the
  // program's windows shrunk to 96 DPI.
  SetProcessDPIAware();
  if (argc == 2 && std::wcscmp(argv[1], L"serve") == 0) return probe::serve();
  int code = probe::run(argc, argv);
  std::fflush(stdout);
  return code;
}
