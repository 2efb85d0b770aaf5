#pragma once
#include <windows.h>

namespace mirabo {

inline constexpr wchar_t MainWindowClass[] = L"MRBWndClass_Main";
inline constexpr wchar_t MainWindowTitle[] = L"ミラボClient Ver. 3.0";
inline constexpr int ClientWidth = 600;
inline constexpr int ClientHeight = 108;

bool registerMainWindowClass(HINSTANCE instance);
HWND createMainWindow(HINSTANCE instance);

} // namespace mirabo
