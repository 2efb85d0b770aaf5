#pragma once
#include <windows.h>

#include <cstdint>

namespace mirabo {

struct ClientContext;

inline constexpr wchar_t MainWindowClass[] = L"MRBWndClass_Main";
inline constexpr wchar_t MainWindowTitle[] = L"ミラボClient Ver. 3.0";
inline constexpr int ClientWidth = 600;
inline constexpr int ClientHeight = 108;
// Timer 1 repaints the typing screen (the elapsed time) while a run is typed.
inline constexpr UINT_PTR TypingTimerId = 1;
inline constexpr UINT TypingTimerMs = 200;

bool registerMainWindowClass(HINSTANCE instance);
HWND createMainWindow(HINSTANCE instance);
LRESULT CALLBACK mainWindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam);

// Places the two title-screen buttons for the canvas's scale and gives them its font.
void layoutTitleButtons(HWND window, const ClientContext& c);

// The two title-screen buttons (start key, history) are visible exactly in Title.
void showTitleButtons(HWND window, bool visible);

} // namespace mirabo
