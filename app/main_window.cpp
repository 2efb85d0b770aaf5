#include "app/main_window.h"

#include <imm.h>
#include <shlwapi.h>

#include <memory>
#include <optional>

#include "app/capture.h"
#include "shell/client_context.h"
#include "app/commands.h"
#include "app/display_size.h"
#include "app/drop_target.h"
#include "app/reading_fix.h"
#include "app/replay_control.h"
#include "app/single_instance.h"
#include "shell/file_replacement.h"
#include "shell/window_dpi.h"
#include "shell/messages.h"
#include "shell/paths.h"
#include "shell/screen_state.h"
#include "shell/take_keyboard.h"
#include "docs/document_store_win.h"
#include "prep/prepare_dialog.h"
#include "records/key_stats_file_win.h"
#include "records/record_store_win.h"
#include "records/result_saves_win.h"
#include "resource.h"
#include "screen/canvas.h"
#include "screen/display_scale.h"
#include "screen/screen_paint.h"
#include "settings/app_settings_win.h"
#include "drill/drill_command.h"
#include "settings/guide_spelling_settings.h"
#include "settings/guide_spelling_settings_win.h"

namespace mirabo {
namespace {

constexpr DWORD MainStyle = WS_VISIBLE | WS_CAPTION | WS_SYSMENU | WS_MINIMIZEBOX;
constexpr DWORD MainExStyle = WS_EX_CLIENTEDGE;
constexpr int StartKeyHotKeyId = 0;
constexpr WPARAM EnterKey = 13;
constexpr WPARAM EscapeKey = 27;

struct ButtonSpec {
  int id;
  const wchar_t* caption;
  int x;
};
constexpr ButtonSpec TitleButtons[] = {
    {IDC_START_KEY_BUTTON, L"開始キーの変更", 475},
    {IDC_HISTORY_BUTTON, L"記録を見る", 5},
};

void ensureDocumentsFolder() {
  const std::wstring folder = pathBesideExecutable(L"Docs");
  if (!PathFileExistsW(folder.c_str())) CreateDirectoryW(folder.c_str(), nullptr);
}

void createTitleButtons(HWND window, HFONT font) {
  const HINSTANCE instance = reinterpret_cast<HINSTANCE>(GetWindowLongPtrW(window, GWLP_HINSTANCE));
  for (const ButtonSpec& b : TitleButtons) {
    HWND button =
        CreateWindowExW(0, L"Button", b.caption, WS_CHILD | WS_VISIBLE, b.x, 79, 120, 24, window,
                        reinterpret_cast<HMENU>(static_cast<INT_PTR>(b.id)), instance, nullptr);
    SendMessageW(button, WM_SETFONT, reinterpret_cast<WPARAM>(font), TRUE);
  }
}

void repaint(HWND window) {
  InvalidateRect(window, nullptr, TRUE);
}

void disposeRun(ClientContext& c) {
  if (c.run) c.run->dispose();
  c.run.reset();
}

LRESULT onCreate(HWND window) {
  auto* c = new ClientContext{};
  SetPropW(window, ContextProperty, c);
  ensureDocumentsFolder();
  removeLeftoverTemporaries(pathBesideExecutable(L""));
  removeLeftoverTemporaries(pathBesideExecutable(L"Docs"));
  removeLeftoverTemporaries(pathBesideExecutable(L"Runs"));
  loadRecords(c->records, c->stats, c->recordFile);
  loadKeyStats(*c->keys);
  c->settings = loadAppSettings();
  showGhostCheck(window, *c);
  takeDisplayScale(window, *c);
  c->guideSpellings = guideSpellingsFor(c->settings, programRomajiTable());
  createCanvas(c);
  setScreenState(window, Title, *c);
  createTitleButtons(window, c->font);
  fitWindowToScale(window, *c, nullptr);
  RegisterHotKey(window, StartKeyHotKeyId, c->records.startKeyModifiers, c->records.startKeyCode);
  c->dropTarget = createDropTarget(window);
  if (c->dropTarget) RegisterDragDrop(window, asDropTarget(c->dropTarget));
  // Romaji keys must arrive as plain characters even when the user's IME is switched on.
  ImmAssociateContextEx(window, nullptr, 0);
  tagInstanceWindow(window);
  return 0;
}

LRESULT onDestroy(HWND window, ClientContext* c) {
  if (c) {
    saveResultsAtExit(*c);
    destroyCanvas(c);
    UnregisterHotKey(window, StartKeyHotKeyId);
    RevokeDragDrop(window);
    disposeRun(*c);
    if (c->dropTarget) releaseDropTarget(c->dropTarget);
    c->dropTarget = nullptr;
    ImmAssociateContextEx(window, nullptr, IACE_DEFAULT);
    untagInstanceWindow(window);
    RemovePropW(window, ContextProperty);
    delete c;
  }
  PostQuitMessage(0);
  return 0;
}

LRESULT onPaint(HWND window, ClientContext& c) {
  PAINTSTRUCT ps;
  HDC dc = BeginPaint(window, &ps);
  refreshDoubtfulWords(c);
  paintScreen(&c);
  const DisplayScale scale = canvasScale(c);
  BitBlt(dc, 0, 0, scaledPixels(scale, ClientWidth), scaledPixels(scale, ClientHeight), c.backDc, 0,
         0, SRCCOPY);
  EndPaint(window, &ps);
  return 0;
}

void leaveForTitle(HWND window, ClientContext& c) {
  setScreenState(window, Title, c);
  showTitleButtons(window, true);
  disposeRun(c);
}

void abandonRun(HWND window, ClientContext& c) {
  leaveForTitle(window, c);
  KillTimer(window, TypingTimerId);
  c.typingStartTick = 0;
}

void completeRun(HWND window, ClientContext& c) {
  setScreenState(window, Result, c);
  KillTimer(window, TypingTimerId);
  c.typingStartTick = 0;
  const TypingRun& run = *c.run;
  noteDrillResult(c, run);
  // One moment for the history, the document's best three and the log's name, so that each
  // finds the others.
  const SystemTime now = systemClock().localTime();
  if (c.documentName[0] != 0) updateDocumentBest(c, now);
  const bool stored = appendRecord(c.records, c.stats, run.finished, run.totals, now);
  keepRunLog(c, now, stored);
  if (!stored) return;
  learnGuideSpellings(c, run);
  // The result is on the screen before a failed save is said over it.
  repaint(window);
  UpdateWindow(window);
  saveStoredRun(window, c, run);
}

void beginRun(HWND window, ClientContext& c) {
  setScreenState(window, Typing, c);
  prepareRunExtras(c);
  c.run->beginTyping();
  // Room for every letter of the guide and as many misses again as half of them.
  c.keys->run.reset(static_cast<size_t>(c.run->guideTotal) * 3 / 2 + 64);
  c.typingStartTick = GetTickCount();
  SetTimer(window, TypingTimerId, TypingTimerMs, nullptr);
}

// One UTF-16 unit as typed. Anything outside the single-byte range (a kana committed by an
// IME, say) must count as a miss, never be cut down to some unrelated ASCII letter.
char16_t typedUnit(WPARAM character) {
  return character <= 0xFFFF ? static_cast<char16_t>(character) : u'\uFFFD';
}

void typeCharacter(HWND window, ClientContext& c, WPARAM character) {
  if (character == EscapeKey) {
    abandonRun(window, c);
    return;
  }
  if (!c.run->finished) typeCountedKey(*c.run, c.keys->run, typedUnit(character), GetTickCount());
  if (c.run->finished) completeRun(window, c);
}

bool kanaInput(const ClientContext& c) {
  return c.run && c.run->inputMethod == InputMethod::Kana;
}

// Kana input reads the physical key from WM_KEYDOWN's scan code, so it works whatever layout
// the system believes is attached; the character that follows for such a key is not typed
// again. Keys outside the layout (Esc, Enter, the keypad) still come as characters. With Ctrl
// held a key is a command, not typing.
std::optional<char16_t> kanaKeyOf(LPARAM lParam) {
  if (GetKeyState(VK_CONTROL) < 0) return std::nullopt;
  return kanaKeyCodeOfKeyMessage(static_cast<uint32_t>(lParam), GetKeyState(VK_SHIFT) < 0);
}

bool typedAsKanaKey(const ClientContext& c, LPARAM lParam) {
  return kanaInput(c) && kanaKeyCodeOfKeyMessage(static_cast<uint32_t>(lParam), false);
}

LRESULT onKeyDown(HWND window, ClientContext& c, WPARAM wParam, LPARAM lParam) {
  if ((c.state != Ready && c.state != Typing) || !kanaInput(c))
    return DefWindowProcW(window, WM_KEYDOWN, wParam, lParam);
  const std::optional<char16_t> key = kanaKeyOf(lParam);
  if (!key) return 0;
  if (c.state == Ready) beginRun(window, c);
  typeCharacter(window, c, *key);
  repaint(window);
  return 0;
}

LRESULT onChar(HWND window, ClientContext& c, WPARAM character, LPARAM lParam) {
  if ((c.state == Ready || c.state == Typing) && typedAsKanaKey(c, lParam)) return 0;
  switch (c.state) {
  case Ready:
    // Every character starts the run and is its first typed key. The start key itself sends no
    // character, so there is nothing to filter out here ("r" is not F3, though both are 0x72).
    if (!c.run) break;
    beginRun(window, c);
    typeCharacter(window, c, character);
    break;
  case Typing:
    if (c.run) typeCharacter(window, c, character);
    break;
  case Result:
    if (character == EnterKey)
      leaveForTitle(window, c);
    else
      onResultKey(window, c, character);
    break;
  case Replay:
    onReplayKey(window, c, character);
    break;
  default:
    break;
  }
  repaint(window);
  return 0;
}

LRESULT onTimer(HWND window, ClientContext& c) {
  if (c.state == Typing) repaint(window);
  if (c.state == Replay) onReplayTimer(window, c);
  return 0;
}

// A modal dialog of the program (About box, selection dialog, records) disables the window; a
// preparation started under it would be replaced by whatever that dialog does next.
bool takesNewText(HWND window, const ClientContext& c) {
  return c.state == Title && !c.preparing && IsWindowEnabled(window);
}

LRESULT onHotKey(HWND window, const ClientContext& c) {
  if (takesNewText(window, c)) captureSelection(window);
  return 0;
}

// A close that arrives while the preparation dialog fills the run must not destroy the window
// (and the run) under it: posted again, it reaches the preparation's loop, which cancels and
// passes it on once the dialog has ended.
LRESULT onClose(HWND window, ClientContext& c) {
  if (c.preparing) {
    PostMessageW(window, WM_CLOSE, 0, 0);
    return 0;
  }
  if (!saveResultsAtClose(window, c)) return 0;
  DestroyWindow(window);
  return 0;
}

LRESULT onTextDropped(HWND window, const ClientContext& c) {
  if (!takesNewText(window, c) || !c.dropTarget) return 0;
  const wchar_t* text = droppedText(c.dropTarget);
  if (!text) return 0;
  PrepareRequest request{SourceNewText, nullptr, text};
  runPrepareDialog(window, request);
  return 0;
}

// A second copy started from this folder asks for the window before it ends; with one of the
// program's dialogs open, that dialog is what the user must see.
LRESULT onBringForward(HWND window) {
  HWND popup = GetLastActivePopup(window);
  if (popup == window) {
    takeKeyboard(window);
    return 0;
  }
  if (IsIconic(window)) ShowWindow(window, SW_RESTORE);
  SetForegroundWindow(popup);
  return 0;
}

} // namespace

LRESULT CALLBACK mainWindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  ClientContext* c = contextOf(window);
  if (message == WM_CREATE) return onCreate(window);
  if (message == WM_DESTROY) return onDestroy(window, c);
  if (!c) return DefWindowProcW(window, message, wParam, lParam);
  switch (message) {
  case WM_PAINT:
    return onPaint(window, *c);
  case WM_CHAR:
    return onChar(window, *c, wParam, lParam);
  case WM_KEYDOWN:
    return onKeyDown(window, *c, wParam, lParam);
  case WM_COMMAND:
    handleCommand(window, *c, wParam);
    return 0;
  case WM_TIMER:
    return onTimer(window, *c);
  case WM_HOTKEY:
    return onHotKey(window, *c);
  case WM_APP_TEXTDROPPED:
    return onTextDropped(window, *c);
  case WM_CLOSE:
    return onClose(window, *c);
  case WM_APP_BRINGFORWARD:
    return onBringForward(window);
  case WM_LBUTTONDOWN:
  case WM_NCLBUTTONDOWN:
    keyboardOnClick(window);
    return DefWindowProcW(window, message, wParam, lParam);
  case WM_APP_REPLAY:
    return onReplayRequest(window, *c, wParam);
  case WM_DPICHANGED:
    changeWindowDpi(window, *c, HIWORD(wParam), reinterpret_cast<const RECT*>(lParam));
    return 0;
  default:
    return DefWindowProcW(window, message, wParam, lParam);
  }
}

void layoutTitleButtons(HWND window, const ClientContext& c) {
  const DisplayScale s = canvasScale(c);
  for (const ButtonSpec& b : TitleButtons) {
    HWND button = GetDlgItem(window, b.id);
    SendMessageW(button, WM_SETFONT, reinterpret_cast<WPARAM>(c.font), FALSE);
    SetWindowPos(button, nullptr, scaledPixels(s, b.x), scaledPixels(s, 79), scaledPixels(s, 120),
                 scaledPixels(s, 24), SWP_NOZORDER | SWP_NOACTIVATE);
    InvalidateRect(button, nullptr, TRUE);
  }
}

void showTitleButtons(HWND window, bool visible) {
  HWND focus = GetFocus();
  for (const ButtonSpec& b : TitleButtons) {
    HWND button = GetDlgItem(window, b.id);
    ShowWindow(button, visible ? SW_SHOW : SW_HIDE);
    // Keys typed later belong to the window itself, not to a hidden button that had the focus.
    if (!visible && focus == button) SetFocus(window);
  }
}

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
