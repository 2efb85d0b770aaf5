#include "app/capture.h"

#include <cwchar>

#include "prep/prepare_dialog.h"

namespace mirabo {
namespace {

constexpr DWORD ModifierWaitLimit = 1000;

// The keys' physical state now. The thread's own key state (GetKeyState) changes only as it
// reads input messages, which it does not while it waits here, so it would never see the
// user let go.
bool isDown(int key) {
  return (GetAsyncKeyState(key) & 0x8000) != 0;
}

// Shift or Alt still held would turn the synthesized Ctrl+C into another shortcut. Ctrl is
// not waited for: the default start key holds it, and it does no harm to the copy.
bool waitForModifiers() {
  DWORD start = GetTickCount();
  while (isDown(VK_SHIFT) || isDown(VK_MENU)) {
    Sleep(50);
    if (GetTickCount() - start > ModifierWaitLimit) return false;
  }
  return true;
}

void synthesizeCopy() {
  keybd_event(VK_CONTROL, 0, 0, 0);
  Sleep(20);
  keybd_event('C', 0, 0, 0);
  Sleep(20);
  keybd_event('C', 0, KEYEVENTF_KEYUP, 0);
  keybd_event(VK_CONTROL, 0, KEYEVENTF_KEYUP, 0);
}

HGLOBAL copyClipboardText(HWND owner) {
  if (!OpenClipboard(owner)) return nullptr;
  HGLOBAL copy = nullptr;
  if (HANDLE data = GetClipboardData(CF_UNICODETEXT)) copy = copyTextBlock(data);
  CloseClipboard();
  return copy;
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

void captureSelection(HWND mainWindow) {
  Sleep(200);
  if (!waitForModifiers()) return;
  synthesizeCopy();
  HGLOBAL text = copyClipboardText(mainWindow);
  if (!text) return;
  PrepareRequest request{};
  request.source = SourceNewText;
  request.text = static_cast<const wchar_t*>(static_cast<void*>(text));
  runPrepareDialog(mainWindow, request);
  GlobalFree(text);
}

} // namespace mirabo
