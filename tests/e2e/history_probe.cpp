// Reads the history and per-document records dialogs from another process in the same Wine
// prefix, for their scenarios. One answer per line, UTF-8.
//   history_probe area <caption>            the dialog's client origin on the screen, its client
//                                           size and the graph area in client pixels:
//                                           "x y width height left top right bottom"
//   history_probe rect <caption> <id>       the dialog's client origin on the screen and the
//                                           control's rectangle in client pixels:
//                                           "x y left top right bottom"
//   history_probe combo <caption> <id>      the items of a combo box, then "selected <index>"
//   history_probe hotkey-free <mods> <vk>   1 when that combination is free to register, else 0
// Exit code 0 on success, 1 when the dialog or control is missing, 2 on bad arguments.
#include <windows.h>

#include <cstdio>
#include <string>

namespace {

void printLine(const std::wstring& text) {
  int n = WideCharToMultiByte(CP_UTF8, 0, text.c_str(), -1, nullptr, 0, nullptr, nullptr);
  std::string bytes(n > 0 ? n - 1 : 0, '\0');
  if (n > 1) WideCharToMultiByte(CP_UTF8, 0, text.c_str(), -1, bytes.data(), n, nullptr, nullptr);
  std::fwrite(bytes.data(), 1, bytes.size(), stdout);
  std::fputc('\n', stdout);
}

struct Search {
  const wchar_t* caption;
  HWND found;
};

BOOL CALLBACK matchDialog(HWND window, LPARAM param) {
  auto* search = reinterpret_cast<Search*>(param);
  wchar_t className[64] = {};
  GetClassNameW(window, className, 64);
  wchar_t caption[256] = {};
  SendMessageTimeoutW(window, WM_GETTEXT, 256, reinterpret_cast<LPARAM>(caption), SMTO_ABORTIFHUNG,
                      2000, nullptr);
  if (IsWindowVisible(window) && std::wstring(className) == L"#32770" &&
      search->caption == std::wstring(caption)) {
    search->found = window;
    return FALSE;
  }
  return TRUE;
}

HWND findDialog(const wchar_t* caption) {
  Search search{caption, nullptr};
  EnumWindows(matchDialog, reinterpret_cast<LPARAM>(&search));
  return search.found;
}

RECT clientRectOf(HWND dialog, int id) {
  RECT rect{};
  GetWindowRect(GetDlgItem(dialog, id), &rect);
  MapWindowPoints(nullptr, dialog, reinterpret_cast<POINT*>(&rect), 2);
  return rect;
}

// The graph lies between the caption and the record fields: from the speed field's left edge
// to the keystrokes field's right edge, the speed field's height below the top and above the
// keystrokes field.
int area(HWND dialog) {
  RECT speed = clientRectOf(dialog, 1002);
  RECT keys = clientRectOf(dialog, 1004);
  int height = speed.bottom - speed.top;
  POINT origin{0, 0};
  ClientToScreen(dialog, &origin);
  RECT client{};
  GetClientRect(dialog, &client);
  std::printf("%ld %ld %ld %ld %ld %d %ld %ld\n", origin.x, origin.y, client.right, client.bottom,
              speed.left, height, keys.right, keys.top - height);
  return 0;
}

int rect(HWND dialog, int id) {
  if (!GetDlgItem(dialog, id)) return 1;
  RECT r = clientRectOf(dialog, id);
  POINT origin{0, 0};
  ClientToScreen(dialog, &origin);
  std::printf("%ld %ld %ld %ld %ld %ld\n", origin.x, origin.y, r.left, r.top, r.right, r.bottom);
  return 0;
}

// Combo boxes answer CB_GETLBTEXT across processes (the text is marshalled).
int combo(HWND dialog, int id) {
  HWND box = GetDlgItem(dialog, id);
  if (!box) return 1;
  LRESULT count = SendMessageW(box, CB_GETCOUNT, 0, 0);
  for (LRESULT i = 0; i < count; ++i) {
    wchar_t text[512] = {};
    if (SendMessageW(box, CB_GETLBTEXTLEN, i, 0) >= 512) return 1;
    SendMessageW(box, CB_GETLBTEXT, i, reinterpret_cast<LPARAM>(text));
    printLine(text);
  }
  std::printf("selected %d\n", static_cast<int>(SendMessageW(box, CB_GETCURSEL, 0, 0)));
  return 0;
}

int hotKeyFree(UINT modifiers, UINT key) {
  bool free = RegisterHotKey(nullptr, 1, modifiers, key);
  if (free) UnregisterHotKey(nullptr, 1);
  std::printf("%d\n", free ? 1 : 0);
  return 0;
}

int run(int argc, wchar_t** argv) {
  if (argc < 3) return 2;
  const std::wstring command = argv[1];
  if (command == L"hotkey-free" && argc > 3) return hotKeyFree(_wtoi(argv[2]), _wtoi(argv[3]));
  HWND dialog = findDialog(argv[2]);
  if (!dialog) return 1;
  if (command == L"area") return area(dialog);
  if (command == L"combo" && argc > 3) return combo(dialog, _wtoi(argv[3]));
  if (command == L"rect" && argc > 3) return rect(dialog, _wtoi(argv[3]));
  return 2;
}

} // namespace

int wmain(int argc, wchar_t** argv) {
  int code = run(argc, argv);
  std::fflush(stdout);
  return code;
}
