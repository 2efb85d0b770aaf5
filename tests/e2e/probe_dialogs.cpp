// The probe's commands on the program's dialogs: list views, static texts, enabled states and
// hot-key controls; and a file held open as another program holds it.
#include "probe_support.h"

#include <commctrl.h>

#include <cstdio>
#include <string>

namespace probe {
namespace {

// The list view's texts live in the other process: the item record and the text buffer are
// placed there and read back.
std::wstring itemText(HWND list, HANDLE process, void* remote, int row, int column) {
  constexpr int Units = 512;
  // The one remote block holds the item record first and the text right behind it: 512 units take
  // 1024 bytes, so the 4096 bytes that listRows allocates hold both.
  auto* remoteItem = static_cast<LVITEMW*>(remote);
  auto* remoteText = reinterpret_cast<wchar_t*>(static_cast<char*>(remote) + sizeof(LVITEMW));
  LVITEMW item{};
  item.iSubItem = column;
  // This address is valid only in the list's process, which writes the text there; here it is
  // never dereferenced.
  item.pszText = remoteText;
  item.cchTextMax = Units;
  WriteProcessMemory(process, remoteItem, &item, sizeof(item), nullptr);
  // The row travels as the message's own parameter, so iItem stays 0 in the record; SendMessageW
  // returns only once the text is written, so it can be read back next.
  SendMessageW(list, LVM_GETITEMTEXTW, row, reinterpret_cast<LPARAM>(remoteItem));
  wchar_t text[Units] = {};
  // One unit less than the buffer is read, so the last one stays zero and ends the string even
  // when the text fills all 512.
  ReadProcessMemory(process, remoteText, text, sizeof(text) - sizeof(wchar_t), nullptr);
  return text;
}

// Prints one line a row with its cells separated by tabs. An empty list prints nothing and still
// returns 0; 1 means that the list's process could not be opened or given memory.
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
  // A list without a header control is read as a single column.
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

// Called by EnumChildWindows for each descendant of the dialog; returning TRUE keeps the
// enumeration going past the children that are skipped.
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
  // Share mode 0 makes other attempts to open the file fail until the handle is closed. The open
  // itself fails if the file is missing or another program's handle rules out this access.
  HANDLE file = CreateFileW(path, GENERIC_READ, 0, nullptr, OPEN_EXISTING, 0, nullptr);
  if (file == INVALID_HANDLE_VALUE) return 1;
  // Printed only once the file is really held, so a script can wait for this line before it tries
  // the file.
  printLine(L"held");
  Sleep(ms);
  CloseHandle(file);
  return 0;
}

// Takes the caption from argv[0] and the control's decimal id from argv[1]; null when either the
// dialog or the control is not found.
HWND controlOf(wchar_t** argv) {
  HWND dialog = dialogCaptioned(argv[0]);
  return dialog ? GetDlgItem(dialog, _wtoi(argv[1])) : nullptr;
}

int list(int, wchar_t** argv) {
  HWND control = controlOf(argv);
  return control ? listRows(control) : 1;
}

int statics(int, wchar_t** argv) {
  HWND dialog = dialogCaptioned(argv[0]);
  if (!dialog) return 1;
  EnumChildWindows(dialog, printStatic, 0);
  return 0;
}

// The state is in the output, 1 or 0; the exit code is 0 for both and tells only that the control
// was found.
int enabled(int, wchar_t** argv) {
  HWND control = controlOf(argv);
  if (!control) return 1;
  std::printf("%d\n", IsWindowEnabled(control) ? 1 : 0);
  return 0;
}

// Prints the control's packed value in decimal: the virtual key in the low byte, the modifier
// flags in the next. Ctrl+A is 2 * 256 + 65 = 577, and 0 means that no key is set.
int hotKey(int, wchar_t** argv) {
  HWND control = controlOf(argv);
  if (!control) return 1;
  std::printf("%d\n", int(SendMessageW(control, HKM_GETHOTKEY, 0, 0)));
  return 0;
}

int centre(int, wchar_t** argv) {
  HWND control = controlOf(argv);
  if (!control) return 1;
  RECT r{};
  GetWindowRect(control, &r);
  std::printf("%ld %ld\n", (r.left + r.right) / 2, (r.top + r.bottom) / 2);
  return 0;
}

// The screen point at the middle of a list view's row (0 first): LVM_GETITEMRECT reads and
// writes the rectangle in the list's own process.
int rowCentre(int, wchar_t** argv) {
  HWND list = controlOf(argv);
  if (!list) return 1;
  DWORD processId = 0;
  GetWindowThreadProcessId(list, &processId);
  HANDLE process =
      OpenProcess(PROCESS_VM_OPERATION | PROCESS_VM_READ | PROCESS_VM_WRITE, FALSE, processId);
  if (!process) return 1;
  void* remote = VirtualAllocEx(process, nullptr, sizeof(RECT), MEM_COMMIT, PAGE_READWRITE);
  // The left field carries the request in, here the whole row's bounds, and is overwritten by the
  // answer.
  RECT r{LVIR_BOUNDS, 0, 0, 0};
  // Each step runs only if the one before succeeded; a row that does not exist fails at the
  // message, and r is then not used.
  bool got =
      remote && WriteProcessMemory(process, remote, &r, sizeof r, nullptr) &&
      SendMessageW(list, LVM_GETITEMRECT, _wtoi(argv[2]), reinterpret_cast<LPARAM>(remote)) &&
      ReadProcessMemory(process, remote, &r, sizeof r, nullptr);
  // Memory and handle are released before the result is tested, so the failing path frees them
  // too.
  if (remote) VirtualFreeEx(process, remote, 0, MEM_RELEASE);
  CloseHandle(process);
  if (!got) return 1;
  POINT middle{(r.left + r.right) / 2, (r.top + r.bottom) / 2};
  // The list answers in its own client coordinates.
  ClientToScreen(list, &middle);
  std::printf("%ld %ld\n", middle.x, middle.y);
  return 0;
}

int holdFile(int, wchar_t** argv) {
  return hold(argv[0], _wtoi(argv[1]));
}

int shortPath(int, wchar_t** argv) {
  wchar_t path[MAX_PATH] = {};
  if (GetShortPathNameW(argv[0], path, MAX_PATH) == 0) return 1;
  printLine(path);
  return 0;
}

} // namespace

// The commands index argv without checking it, so each count must cover the highest index read:
// row-centre reads argv[2] and asks for 3. The row of nulls ends the table, whose size the header
// does not give.
const CommandRow DialogCommands[] = {
    {L"list", 2, list},
    {L"statics", 1, statics},
    {L"enabled", 2, enabled},
    {L"hotkey", 2, hotKey},
    {L"hold", 2, holdFile},
    {L"centre", 2, centre},
    {L"row-centre", 3, rowCentre},
    {L"short-path", 1, shortPath},
    {nullptr, 0, nullptr},
};

} // namespace probe
