// The probe's commands on the history, per-document records and weak-key dialogs: where the graph
// area or a control lies, a combo box's items; and whether a key combination is free to register.
#include "probe_support.h"

#include <cstdio>
#include <string>

namespace probe {
namespace {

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

// The dialog's client origin on the screen and a control's rectangle in client pixels (the weak-key
// dialog's keyboard area).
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

int areaOf(int, wchar_t** argv) {
  HWND dialog = dialogCaptioned(argv[0]);
  return dialog ? area(dialog) : 1;
}

int comboOf(int, wchar_t** argv) {
  HWND dialog = dialogCaptioned(argv[0]);
  return dialog ? combo(dialog, _wtoi(argv[1])) : 1;
}

int rectOf(int, wchar_t** argv) {
  HWND dialog = dialogCaptioned(argv[0]);
  return dialog ? rect(dialog, _wtoi(argv[1])) : 1;
}

int hotKeyFreeOf(int, wchar_t** argv) {
  return hotKeyFree(_wtoi(argv[0]), _wtoi(argv[1]));
}

} // namespace

// One command a row.
// clang-format off
const CommandRow HistoryCommands[] = {
    {L"area", 1, areaOf},
    {L"combo", 2, comboOf},
    {L"rect", 2, rectOf},
    {L"hotkey-free", 2, hotKeyFreeOf},
    {nullptr, 0, nullptr},
};
// clang-format on

} // namespace probe
