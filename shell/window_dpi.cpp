/*
 * Measures DPI and scales sizes with the per-window functions of user32 where they exist, and with
 * the older system-wide calls otherwise.
 */
#include "shell/window_dpi.h"

namespace mirabo {
namespace {

using GetDpiForWindowFn = UINT(WINAPI*)(HWND);
using AdjustWindowRectExForDpiFn = BOOL(WINAPI*)(LPRECT, DWORD, BOOL, DWORD, UINT);

// Looked up by name: the program also runs on Windows 7, where user32 lacks these.
template <typename Fn> Fn user32Function(const char* name) {
  HMODULE user32 = GetModuleHandleW(L"user32.dll");
  if (!user32) return nullptr;
  return reinterpret_cast<Fn>(reinterpret_cast<void*>(GetProcAddress(user32, name)));
}

// Returns 0 when no screen context is available.
int systemDpi() {
  HDC screen = GetDC(nullptr);
  const int dpi = screen ? GetDeviceCaps(screen, LOGPIXELSY) : 0;
  if (screen) ReleaseDC(nullptr, screen);
  return dpi;
}

} // namespace

int windowDpi(HWND window) {
  // Looked up once, on the first call; a null result is remembered too.
  static const auto getDpiForWindow = user32Function<GetDpiForWindowFn>("GetDpiForWindow");
  const int dpi = getDpiForWindow && window ? static_cast<int>(getDpiForWindow(window)) : 0;
  return dpi > 0 ? dpi : systemDpi();
}

int dpiScaled(HWND window, int pixels) {
  // MulDiv rounds to the nearest integer: 3 pixels at 144 DPI give 4.5, hence 5. Results below 1,
  // including those from zero or negative input, become 1.
  const int scaled = MulDiv(pixels, windowDpi(window), 96);
  return scaled < 1 ? 1 : scaled;
}

RECT windowRectForClient(int clientWidth, int clientHeight, DWORD style, DWORD exStyle, int dpi) {
  static const auto adjustForDpi =
      user32Function<AdjustWindowRectExForDpiFn>("AdjustWindowRectExForDpi");
  RECT rect{0, 0, clientWidth, clientHeight};
  if (!adjustForDpi || !adjustForDpi(&rect, style, TRUE, exStyle, static_cast<UINT>(dpi))) {
    // Starts again from the client size, so the fallback doesn't build on a rectangle the failed
    // call may have changed. This path ignores dpi; TRUE in both calls reserves room for a menu
    // bar.
    rect = {0, 0, clientWidth, clientHeight};
    AdjustWindowRectEx(&rect, style, TRUE, exStyle);
  }
  return rect;
}

} // namespace mirabo
