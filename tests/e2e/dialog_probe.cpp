// Reads the program's dialogs from another process in the same Wine prefix, for the document
// and start key scenarios. One answer per line, UTF-8.
//   dialog_probe list <caption> <id>      rows of a list view, columns separated by a tab
//   dialog_probe statics <caption>        the non-empty static texts of a dialog (message boxes)
//   dialog_probe enabled <caption> <id>   1 when the control is enabled, else 0
//   dialog_probe hotkey <caption> <id>    the value of a hot-key control (HKM_GETHOTKEY)
//   dialog_probe centre <caption> <id>    the screen point at the middle of a control: x y
//   dialog_probe hold <path> <ms>         opens a file without sharing, prints "held", keeps it
// Exit code 0 on success, 1 when the dialog or control is missing, 2 on bad arguments.
#include <windows.h>

#include <commctrl.h>

#include <cstdio>
#include <string>
#include <vector>

namespace {

void printLine(const std::wstring& text) {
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
  const wchar_t* caption;
  HWND found;
};

BOOL CALLBACK matchDialog(HWND window, LPARAM param) {
  auto* search = reinterpret_cast<DialogSearch*>(param);
  DWORD process = 0;
  GetWindowThreadProcessId(window, &process);
  if (process == search->process && IsWindowVisible(window) && className(window) == L"#32770" &&
      windowText(window) == search->caption) {
    // A message box has the caption of the dialog it belongs to ("文書の保存"); the dialog is
    // disabled while its message box is up.
    if (!search->found || IsWindowEnabled(window)) search->found = window;
  }
  return TRUE;
}

HWND dialogCaptioned(const wchar_t* caption) {
  HWND main = FindWindowW(L"MRBWndClass_Main", nullptr);
  if (!main) return nullptr;
  DialogSearch search{0, caption, nullptr};
  GetWindowThreadProcessId(main, &search.process);
  EnumWindows(matchDialog, reinterpret_cast<LPARAM>(&search));
  return search.found;
}

// The list view's texts live in the other process: the item record and the text buffer are
// placed there and read back.
std::wstring itemText(HWND list, HANDLE process, void* remote, int row, int column) {
  constexpr int Units = 512;
  auto* remoteItem = static_cast<LVITEMW*>(remote);
  auto* remoteText = reinterpret_cast<wchar_t*>(static_cast<char*>(remote) + sizeof(LVITEMW));
  LVITEMW item{};
  item.iSubItem = column;
  item.pszText = remoteText;
  item.cchTextMax = Units;
  WriteProcessMemory(process, remoteItem, &item, sizeof(item), nullptr);
  SendMessageW(list, LVM_GETITEMTEXTW, row, reinterpret_cast<LPARAM>(remoteItem));
  wchar_t text[Units] = {};
  ReadProcessMemory(process, remoteText, text, sizeof(text) - sizeof(wchar_t), nullptr);
  return text;
}

int listRows(HWND list) {
  DWORD processId = 0;
  GetWindowThreadProcessId(list, &processId);
  HANDLE process =
      OpenProcess(PROCESS_VM_OPERATION | PROCESS_VM_READ | PROCESS_VM_WRITE, FALSE, processId);
  if (!process) return 1;
  void* remote = VirtualAllocEx(process, nullptr, 4096, MEM_COMMIT, PAGE_READWRITE);
  if (!remote) {
    CloseHandle(process);
    return 1;
  }
  HWND header = reinterpret_cast<HWND>(SendMessageW(list, LVM_GETHEADER, 0, 0));
  int columns = header ? int(SendMessageW(header, HDM_GETITEMCOUNT, 0, 0)) : 1;
  int rows = int(SendMessageW(list, LVM_GETITEMCOUNT, 0, 0));
  for (int row = 0; row < rows; ++row) {
    std::wstring line;
    for (int column = 0; column < columns; ++column) {
      if (column) line += L'\t';
      line += itemText(list, process, remote, row, column);
    }
    printLine(line);
  }
  VirtualFreeEx(process, remote, 0, MEM_RELEASE);
  CloseHandle(process);
  return 0;
}

BOOL CALLBACK printStatic(HWND child, LPARAM) {
  // Icons are statics too; their text is the icon's resource id.
  bool icon = (GetWindowLongW(child, GWL_STYLE) & SS_TYPEMASK) == SS_ICON;
  if (className(child) == L"Static" && !icon) {
    std::wstring text = windowText(child);
    if (!text.empty()) printLine(text);
  }
  return TRUE;
}

int hold(const wchar_t* path, int ms) {
  HANDLE file = CreateFileW(path, GENERIC_READ, 0, nullptr, OPEN_EXISTING, 0, nullptr);
  if (file == INVALID_HANDLE_VALUE) return 1;
  printLine(L"held");
  std::fflush(stdout);
  Sleep(ms);
  CloseHandle(file);
  return 0;
}

int run(int argc, wchar_t** argv) {
  if (argc < 3) return 2;
  const std::wstring command = argv[1];
  if (command == L"hold") return argc > 3 ? hold(argv[2], _wtoi(argv[3])) : 2;
  HWND dialog = dialogCaptioned(argv[2]);
  if (!dialog) return 1;
  if (command == L"statics") {
    EnumChildWindows(dialog, printStatic, 0);
    return 0;
  }
  if (argc < 4) return 2;
  HWND control = GetDlgItem(dialog, _wtoi(argv[3]));
  if (!control) return 1;
  if (command == L"list") return listRows(control);
  if (command == L"enabled") {
    std::printf("%d\n", IsWindowEnabled(control) ? 1 : 0);
    return 0;
  }
  if (command == L"hotkey") {
    std::printf("%d\n", int(SendMessageW(control, HKM_GETHOTKEY, 0, 0)));
    return 0;
  }
  if (command == L"centre") {
    RECT r{};
    GetWindowRect(control, &r);
    std::printf("%ld %ld\n", (r.left + r.right) / 2, (r.top + r.bottom) / 2);
    return 0;
  }
  return 2;
}

} // namespace

int wmain(int argc, wchar_t** argv) {
  int code = run(argc, argv);
  std::fflush(stdout);
  return code;
}
