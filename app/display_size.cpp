/*
 * Holds the window's DPI and zoom in the client context and makes the canvas, window size, title
 * buttons and menu mark follow them. Start-up only stores the pair; a later change stores its own
 * value, then rebuilds the canvas and fits the window to it. Both values pass through
 * makeDisplayScale first, so the context holds what that returns, not the raw input.
 */
#include "app/display_size.h"

#include <string>

#include "app/main_window.h"
#include "shell/window_dpi.h"
#include "resource.h"
#include "screen/canvas.h"
#include "screen/display_scale.h"
#include "settings/app_settings_win.h"

namespace mirabo {
namespace {

struct ZoomCommand {
  UINT command;
  int zoomPercent;
};
constexpr ZoomCommand ZoomCommands[] = {
    {IDM_ZOOM_100, 100},
    {IDM_ZOOM_125, 125},
    {IDM_ZOOM_150, 150},
    {IDM_ZOOM_200, 200},
};

void markZoom(HWND window, int zoomPercent) {
  // The call also clears the other marks between the first and last id, so the id of every zoom in
  // the table must lie in that range.
  for (const ZoomCommand& z : ZoomCommands)
    if (z.zoomPercent == zoomPercent)
      CheckMenuRadioItem(GetMenu(window), IDM_ZOOM_100, IDM_ZOOM_200, z.command, MF_BYCOMMAND);
}

void rebuildCanvas(HWND window, ClientContext& c, const RECT* suggested) {
  destroyCanvas(&c);
  createCanvas(&c);
  fitWindowToScale(window, c, suggested);
  InvalidateRect(window, nullptr, TRUE);
}

} // namespace

void takeDisplayScale(HWND window, ClientContext& c) {
  const std::string zoom = c.settings.value(DisplayZoomKey).value_or("");
  const DisplayScale scale = makeDisplayScale(windowDpi(window), parseZoomPercent(zoom));
  c.dpi = scale.dpi;
  c.zoomPercent = scale.zoomPercent;
}

void fitWindowToScale(HWND window, ClientContext& c, const RECT* suggested) {
  const DisplayScale scale = canvasScale(c);
  layoutTitleButtons(window, c);
  markZoom(window, scale.zoomPercent);
  // The system's rectangle already covers the whole window, frame included, so it is taken
  // unchanged.
  if (suggested) {
    SetWindowPos(window, nullptr, suggested->left, suggested->top,
                 suggested->right - suggested->left, suggested->bottom - suggested->top,
                 SWP_NOZORDER | SWP_NOACTIVATE);
    return;
  }
  const auto style = static_cast<DWORD>(GetWindowLongPtrW(window, GWL_STYLE));
  const auto exStyle = static_cast<DWORD>(GetWindowLongPtrW(window, GWL_EXSTYLE));
  const RECT frame =
      windowRectForClient(scaledPixels(scale, ClientWidth), scaledPixels(scale, ClientHeight),
                          style, exStyle, scale.dpi);
  SetWindowPos(window, nullptr, 0, 0, frame.right - frame.left, frame.bottom - frame.top,
               SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
}

void changeWindowDpi(HWND window, ClientContext& c, int dpi, const RECT* suggested) {
  c.dpi = makeDisplayScale(dpi, c.zoomPercent).dpi;
  rebuildCanvas(window, c, suggested);
}

int zoomOfCommand(UINT command) {
  for (const ZoomCommand& z : ZoomCommands)
    if (z.command == command) return z.zoomPercent;
  // No table entry has a zoom of 0, so a caller can test the result as a condition.
  return 0;
}

void chooseZoom(HWND window, ClientContext& c, int zoomPercent) {
  c.zoomPercent = makeDisplayScale(c.dpi, zoomPercent).zoomPercent;
  // Shown before it is saved: if the save fails, the new zoom still stays in effect while the
  // program runs.
  rebuildCanvas(window, c, nullptr);
  c.settings.set(DisplayZoomKey, std::to_string(c.zoomPercent));
  if (!saveAppSettings(c.settings))
    MessageBoxW(window, L"表示の大きさを設定ファイルに保存できませんでした。", L"エラー",
                MB_ICONWARNING);
}

} // namespace mirabo
