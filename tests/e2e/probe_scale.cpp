// The probe's commands for the display scale: where the main window's buttons lie, and whether
// each text of a dialog fits its control at the prefix's DPI.
#include "probe_support.h"

#include <cstdio>
#include <string>

namespace probe {
namespace {

// The main window's child control in client pixels: "left top right bottom".
int childRect(int, wchar_t** argv) {
  HWND window = mainWindow();
  HWND control = window ? GetDlgItem(window, _wtoi(argv[0])) : nullptr;
  if (!control) return 1;
  RECT r{};
  GetWindowRect(control, &r);
  MapWindowPoints(nullptr, window, reinterpret_cast<POINT*>(&r), 2);
  std::printf("%ld %ld %ld %ld\n", r.left, r.top, r.right, r.bottom);
  return 0;
}

int screenDpi() {
  HDC screen = GetDC(nullptr);
  const int dpi = GetDeviceCaps(screen, LOGPIXELSY);
  ReleaseDC(nullptr, screen);
  return dpi;
}

// What a control needs around its text, in pixels at 96 DPI: a push button its frame and a
// little air, a check box or radio button its box, a group box its frame on both sides.
int marginOf(HWND control, bool* measured) {
  *measured = true;
  const LONG style = GetWindowLongW(control, GWL_STYLE);
  if (className(control) == L"Button") {
    switch (style & BS_TYPEMASK) {
    case BS_PUSHBUTTON:
    case BS_DEFPUSHBUTTON:
      return 6;
    case BS_CHECKBOX:
    case BS_AUTOCHECKBOX:
    case BS_RADIOBUTTON:
    case BS_AUTORADIOBUTTON:
    case BS_3STATE:
    case BS_AUTO3STATE:
      return 17;
    case BS_GROUPBOX:
      return 16;
    default:
      *measured = false;
      return 0;
    }
  }
  if (className(control) == L"Static") {
    const LONG type = style & SS_TYPEMASK;
    *measured = type == SS_LEFT || type == SS_CENTER || type == SS_RIGHT ||
                type == SS_LEFTNOWORDWRAP || type == SS_SIMPLE;
    return 0;
  }
  *measured = false;
  return 0;
}

UINT drawFlagsOf(HWND control) {
  const LONG style = GetWindowLongW(control, GWL_STYLE);
  if (className(control) == L"Button") return DT_SINGLELINE;
  UINT flags = (style & SS_NOPREFIX) ? DT_NOPREFIX : 0;
  const LONG type = style & SS_TYPEMASK;
  if (type == SS_LEFT || type == SS_CENTER || type == SS_RIGHT) flags |= DT_WORDBREAK;
  return flags;
}

struct FitCheck {
  HDC dc;
  int dpi;
  int checked = 0;
  int cut = 0;
};

// A text that needs more room than its control gives is cut off on the screen: wider than the
// control (less the margin), or with more wrapped lines than its height holds.
BOOL CALLBACK checkFit(HWND control, LPARAM parameter) {
  auto& check = *reinterpret_cast<FitCheck*>(parameter);
  if (!IsWindowVisible(control)) return TRUE;
  bool measured = false;
  const int margin = MulDiv(marginOf(control, &measured), check.dpi, 96);
  const std::wstring text = windowText(control);
  if (!measured || text.empty()) return TRUE;
  RECT client{};
  GetClientRect(control, &client);
  RECT needed{0, 0, client.right - margin, 0};
  DrawTextW(check.dc, text.c_str(), static_cast<int>(text.size()), &needed,
            DT_CALCRECT | drawFlagsOf(control));
  ++check.checked;
  if (needed.right > client.right - margin || needed.bottom > client.bottom) {
    ++check.cut;
    printLine(L"cut " + std::to_wstring(GetDlgCtrlID(control)) + L" \"" + text + L"\" needs " +
              std::to_wstring(needed.right + margin) + L"x" + std::to_wstring(needed.bottom) +
              L", has " + std::to_wstring(client.right) + L"x" + std::to_wstring(client.bottom));
  }
  return TRUE;
}

// The dialog's texts measured in its template's font (points, face) at the screen's DPI; prints
// each text that does not fit, then "checked <n>".
int fitDialog(HWND dialog, int points, const wchar_t* face) {
  FitCheck check{GetDC(nullptr), screenDpi()};
  HFONT font = CreateFontW(-MulDiv(points, check.dpi, 72), 0, 0, 0, FW_NORMAL, FALSE, FALSE, FALSE,
                           DEFAULT_CHARSET, OUT_DEFAULT_PRECIS, CLIP_DEFAULT_PRECIS,
                           DEFAULT_QUALITY, DEFAULT_PITCH, face);
  HGDIOBJ previous = SelectObject(check.dc, font);
  EnumChildWindows(dialog, checkFit, reinterpret_cast<LPARAM>(&check));
  SelectObject(check.dc, previous);
  DeleteObject(font);
  ReleaseDC(nullptr, check.dc);
  std::printf("checked %d\n", check.checked);
  std::fflush(stdout);
  return check.cut == 0 ? 0 : 3;
}

// fit <caption> <points> <face>
int fit(int, wchar_t** argv) {
  HWND dialog = dialogCaptioned(argv[0]);
  return dialog ? fitDialog(dialog, _wtoi(argv[1]), argv[2]) : 1;
}

// fit-when-shown <caption> <points> <face> <ms>: waits up to ms for a dialog so captioned (the
// preparation's, shown for a moment only) and measures its texts as fit does, at once.
int fitWhenShown(int, wchar_t** argv) {
  const DWORD start = GetTickCount();
  const DWORD ms = static_cast<DWORD>(_wtoi(argv[3]));
  HWND dialog = nullptr;
  while (!(dialog = FindWindowW(L"#32770", argv[0])) || !IsWindowVisible(dialog)) {
    if (GetTickCount() - start > ms) return 1;
    Sleep(1);
  }
  // Its controls get their texts a moment after it is shown.
  Sleep(50);
  return fitDialog(dialog, _wtoi(argv[1]), argv[2]);
}

int dpi(int, wchar_t**) {
  std::printf("%d\n", screenDpi());
  return 0;
}

} // namespace

// clang-format off
const CommandRow ScaleCommands[] = {
    {L"child-rect", 1, childRect},
    {L"fit", 3, fit},
    {L"fit-when-shown", 4, fitWhenShown},
    {L"dpi", 0, dpi},
    {nullptr, 0, nullptr},
};
// clang-format on

} // namespace probe
