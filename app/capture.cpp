#include "app/capture.h"

#include <cwchar>

#include "prep/prepare_dialog.h"
#include "shell/client_context.h"

namespace mirabo {
namespace {

constexpr DWORD SettleMs = 200;
constexpr DWORD ModifierWaitLimit = 1000;
constexpr DWORD ModifierPollMs = 50;
// How long the foreground program gets to put its selection on the clipboard.
constexpr DWORD CopyWaitLimit = 1000;
constexpr DWORD ClipboardPollMs = 10;
constexpr DWORD MenuLeaveLimit = 300;
// A virtual key that no keyboard layout assigns: tapping it tells the other program that Alt
// was part of a combination, not pressed alone.
constexpr WORD MaskKey = 0xE8;

// The keys' physical state now. The thread's own key state (GetKeyState) changes only as it
// reads input messages, which it does not while it waits here, so it would never see the
// user let go.
bool isDown(int key) {
  return (GetAsyncKeyState(key) & 0x8000) != 0;
}

// Any of these still held would turn the synthesized Ctrl+C into another shortcut, and Ctrl let
// go between the synthesized Ctrl and C would leave a bare "c" typed over the selection.
bool anyModifierDown() {
  return isDown(VK_SHIFT) || isDown(VK_CONTROL) || isDown(VK_MENU) || isDown(VK_LWIN) ||
         isDown(VK_RWIN);
}

// Waits, answering the messages other threads send meanwhile: a program that copies sends
// WM_DESTROYCLIPBOARD to the clipboard's owner and blocks until it is answered.
void waitAnsweringSentMessages(DWORD ms) {
  const DWORD start = GetTickCount();
  for (DWORD elapsed = 0; elapsed < ms; elapsed = GetTickCount() - start) {
    MsgWaitForMultipleObjects(0, nullptr, FALSE, ms - elapsed, QS_SENDMESSAGE);
    MSG message;
    PeekMessageW(&message, nullptr, 0, 0, PM_NOREMOVE | PM_QS_SENDMESSAGE);
  }
}

// Checks the condition until it holds, answering sent messages between checks; false once more
// than limit ms have passed since start.
template <class Condition> bool waitUntil(Condition holds, DWORD start, DWORD limit, DWORD pollMs) {
  while (!holds()) {
    if (GetTickCount() - start > limit) return false;
    waitAnsweringSentMessages(pollMs);
  }
  return true;
}

bool waitForModifiersUp() {
  return waitUntil([] { return !anyModifierDown(); }, GetTickCount(), ModifierWaitLimit,
                   ModifierPollMs);
}

INPUT keyEvent(WORD virtualKey, DWORD flags) {
  INPUT input{};
  input.type = INPUT_KEYBOARD;
  input.ki.wVk = virtualKey;
  input.ki.dwFlags = flags;
  return input;
}

// Releasing Alt alone puts the other program's menu bar into menu mode, which would swallow the
// copy; a key tapped while Alt is still down makes the release part of a combination.
void maskAltRelease() {
  INPUT tap[] = {keyEvent(MaskKey, 0), keyEvent(MaskKey, KEYEVENTF_KEYUP)};
  SendInput(2, tap, sizeof(INPUT));
}

bool inMenuBarMode(DWORD thread) {
  GUITHREADINFO info{};
  info.cbSize = sizeof info;
  if (!GetGUIThreadInfo(thread, &info)) return false;
  return (info.flags & GUI_INMENUMODE) && !(info.flags & GUI_POPUPMENUMODE);
}

// Alt let go before the masking key arrived (this program was slow to see its start key) has
// put the other program's menu bar into menu mode, where the copy would be lost: Esc leaves it.
// A menu opened on purpose (a popup) is not touched.
void leaveMenuBarMode() {
  const DWORD thread = GetWindowThreadProcessId(GetForegroundWindow(), nullptr);
  if (!inMenuBarMode(thread)) return;
  INPUT escape[] = {keyEvent(VK_ESCAPE, 0), keyEvent(VK_ESCAPE, KEYEVENTF_KEYUP)};
  SendInput(2, escape, sizeof(INPUT));
  waitUntil([thread] { return !inMenuBarMode(thread); }, GetTickCount(), MenuLeaveLimit,
            ClipboardPollMs);
}

bool startKeyHasAlt(HWND mainWindow) {
  const ClientContext* context = contextOf(mainWindow);
  return context && (context->records.startKeyModifiers & MOD_ALT);
}

// One batch, so that no key of the user's can fall between the synthesized ones.
bool sendCopyKeys() {
  INPUT keys[] = {keyEvent(VK_CONTROL, 0), keyEvent('C', 0), keyEvent('C', KEYEVENTF_KEYUP),
                  keyEvent(VK_CONTROL, KEYEVENTF_KEYUP)};
  return SendInput(4, keys, sizeof(INPUT)) == 4;
}

bool waitForClipboardChange(DWORD sequenceBefore, DWORD start) {
  return waitUntil([sequenceBefore] { return GetClipboardSequenceNumber() != sequenceBefore; },
                   start, CopyWaitLimit, ClipboardPollMs);
}

// The program that just copied may still hold the clipboard open.
bool openClipboardBy(HWND owner, DWORD start) {
  return waitUntil([owner] { return OpenClipboard(owner) != FALSE; }, start, CopyWaitLimit,
                   ClipboardPollMs);
}

HGLOBAL copyClipboardText(HWND owner, DWORD start) {
  if (!openClipboardBy(owner, start)) return nullptr;
  HGLOBAL copy = nullptr;
  if (HANDLE data = GetClipboardData(CF_UNICODETEXT)) copy = copyTextBlock(data);
  CloseClipboard();
  return copy;
}

// Only a clipboard that changed after the synthesized Ctrl+C holds the selection: the text that
// was there before is not what the user selected.
HGLOBAL copyForegroundSelection(HWND owner) {
  const DWORD sequenceBefore = GetClipboardSequenceNumber();
  if (startKeyHasAlt(owner)) leaveMenuBarMode();
  if (!sendCopyKeys()) return nullptr;
  const DWORD start = GetTickCount();
  if (!waitForClipboardChange(sequenceBefore, start)) return nullptr;
  return copyClipboardText(owner, start);
}

// With the program's own window in front (its windows all belong to the main window's thread)
// there is no other program to copy from: the text the user put on the clipboard is the one to
// prepare.
bool foregroundIsOurs(HWND mainWindow) {
  return GetWindowThreadProcessId(GetForegroundWindow(), nullptr) ==
         GetWindowThreadProcessId(mainWindow, nullptr);
}

} // namespace

HGLOBAL copyTextBlock(HGLOBAL block) {
  const SIZE_T capacity = GlobalSize(block) / sizeof(wchar_t);
  const auto* source = static_cast<const wchar_t*>(GlobalLock(block));
  if (!source) return nullptr;
  const SIZE_T length = wcsnlen(source, capacity);
  HGLOBAL copy = GlobalAlloc(GMEM_FIXED | GMEM_ZEROINIT, (length + 1) * sizeof(wchar_t));
  if (copy) wmemcpy(static_cast<wchar_t*>(static_cast<void*>(copy)), source, length);
  GlobalUnlock(block);
  return copy;
}

void prepareClipboardText(HWND mainWindow) {
  HGLOBAL text = copyClipboardText(mainWindow, GetTickCount());
  if (!text) return;
  PrepareRequest request{};
  request.source = SourceNewText;
  request.text = static_cast<const wchar_t*>(static_cast<void*>(text));
  // An empty clipboard text is no text to practise, as an empty clipboard is.
  if (request.text[0] != L'\0') runPrepareDialog(mainWindow, request);
  GlobalFree(text);
}

void captureSelection(HWND mainWindow) {
  // At once, while the user most likely still holds the start key's Alt.
  if (isDown(VK_MENU)) maskAltRelease();
  waitAnsweringSentMessages(SettleMs);
  if (!waitForModifiersUp()) return;
  HGLOBAL text = foregroundIsOurs(mainWindow) ? copyClipboardText(mainWindow, GetTickCount())
                                              : copyForegroundSelection(mainWindow);
  if (!text) return;
  PrepareRequest request{};
  request.source = SourceNewText;
  request.text = static_cast<const wchar_t*>(static_cast<void*>(text));
  runPrepareDialog(mainWindow, request);
  GlobalFree(text);
}

} // namespace mirabo
