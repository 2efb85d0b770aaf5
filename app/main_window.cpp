#include "app/main_window.h"

#include "resource.h"

namespace mirabo {
namespace {

constexpr DWORD MainStyle = WS_VISIBLE | WS_CAPTION | WS_SYSMENU | WS_MINIMIZEBOX;
constexpr DWORD MainExStyle = WS_EX_CLIENTEDGE;

LRESULT CALLBACK mainWindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
  case WM_DESTROY:
    PostQuitMessage(0);
    return 0;
  default:
    return DefWindowProcW(window, message, wParam, lParam);
  }
}

} // namespace

bool registerMainWindowClass(HINSTANCE instance) {
  WNDCLASSEXW wc{};
  wc.cbSize = sizeof(wc);
  wc.style = CS_VREDRAW | CS_HREDRAW | CS_DBLCLKS;
  wc.lpfnWndProc = mainWindowProc;
  wc.hInstance = instance;
  wc.hIcon = LoadIconW(instance, MAKEINTRESOURCEW(IDI_MIRABO));
  wc.hCursor = LoadCursorW(nullptr, IDC_ARROW);
  wc.lpszMenuName = MAKEINTRESOURCEW(IDR_MAIN_MENU);
  wc.lpszClassName = MainWindowClass;
  return RegisterClassExW(&wc) != 0;
}

HWND createMainWindow(HINSTANCE instance) {
  RECT rect{0, 0, ClientWidth, ClientHeight};
  AdjustWindowRectEx(&rect, MainStyle, TRUE, MainExStyle);
  return CreateWindowExW(MainExStyle, MainWindowClass, MainWindowTitle, MainStyle, CW_USEDEFAULT,
                         CW_USEDEFAULT, rect.right - rect.left, rect.bottom - rect.top, nullptr,
                         nullptr, instance, nullptr);
}

} // namespace mirabo
