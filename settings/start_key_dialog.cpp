#include "settings/start_key_dialog.h"

#include <commctrl.h>

#include <string>

#include "shell/client_context.h"
#include "resource.h"
#include "settings/start_key_dialog_ids.h"
#include "settings/start_key_text.h"

namespace mirabo {
namespace {

constexpr int StartKeyHotKeyId = 0;
constexpr wchar_t NoKeyText[] = L"開始キーの組み合わせが正しくありません。再入力してください。";
constexpr wchar_t TakenKeyText[] = L"開始キーの設定に失敗しました。このキーの組み合わせは利用可能"
                                   L"でありません。再入力してください。";

HWND ownerOf(HWND dialog) {
  return GetParent(dialog);
}

// The key's name as the keyboard layout gives it. Delete and the number pad's Del share a scan
// code; only the extended bit tells them apart.
std::u16string keyNameOf(UINT virtualKey, bool extended) {
  LONG keyParameter = LONG(MapVirtualKeyW(virtualKey, MAPVK_VK_TO_VSC) << 16);
  if (extended) keyParameter |= LONG(1) << 24;
  wchar_t name[StartKeyNameLimit + 1] = {};
  GetKeyNameTextW(keyParameter, name, int(StartKeyNameLimit + 1));
  return reinterpret_cast<const char16_t*>(name);
}

// The hot-key control's flags for RegisterHotKey's modifiers.
BYTE hotKeyFlagsFromModifiers(uint32_t modifiers) {
  BYTE flags = 0;
  if (modifiers & ModShift) flags |= HOTKEYF_SHIFT;
  if (modifiers & ModControl) flags |= HOTKEYF_CONTROL;
  if (modifiers & ModAlt) flags |= HOTKEYF_ALT;
  return flags;
}

// What the control shows when the dialog opens: the current start key.
WORD currentHotKey(HWND dialog) {
  const ClientContext* context = contextOfOwner(dialog);
  if (!context || context->records.startKeyCode > 0xFF) return 0;
  return MAKEWORD(context->records.startKeyCode,
                  hotKeyFlagsFromModifiers(context->records.startKeyModifiers));
}

WORD shownHotKey(HWND dialog) {
  return LOWORD(SendDlgItemMessageW(dialog, IDC_START_KEY_HOTKEY, HKM_GETHOTKEY, 0, 0));
}

void onStartKeyInit(HWND dialog) {
  HWND hotKey = GetDlgItem(dialog, IDC_START_KEY_HOTKEY);
  SetFocus(hotKey);
  // A key alone, or with Shift alone, would take that key from every program: Alt is added.
  SendMessageW(hotKey, HKM_SETRULES, HKCOMB_NONE | HKCOMB_S, MAKELPARAM(HOTKEYF_ALT, 0));
  const WORD current = currentHotKey(dialog);
  SendMessageW(hotKey, HKM_SETHOTKEY, current, 0);
  // OK on the key as shown keeps the start key as it is, its stored name included.
  SetWindowLongPtrW(dialog, DWLP_USER, current);
  // The current start key must not fire while the new one is typed.
  UnregisterHotKey(ownerOf(dialog), StartKeyHotKeyId);
}

void refuse(HWND dialog, const wchar_t* text) {
  MessageBoxW(dialog, text, L"エラー", MB_ICONERROR);
  SetFocus(GetDlgItem(dialog, IDC_START_KEY_HOTKEY));
}

void storeStartKey(RecordStore& records, UINT code, uint32_t modifiers, bool extended) {
  std::u16string text = startKeyText(modifiers, keyNameOf(code, extended));
  records.startKeyCode = code;
  records.startKeyModifiers = modifiers;
  size_t units = text.copy(records.startKeyText, std::size(records.startKeyText) - 1);
  records.startKeyText[units] = 0;
}

void onStartKeyOk(HWND dialog) {
  WORD hotKey = shownHotKey(dialog);
  UINT code = LOBYTE(hotKey);
  if (code == 0) {
    refuse(dialog, NoKeyText);
    return;
  }
  const BYTE flags = HIBYTE(hotKey);
  uint32_t modifiers = modifiersFromHotKeyFlags(flags);
  // Refused like a combination another program holds: to the user it is just as unavailable.
  if (breaksEditing(modifiers, code) ||
      !RegisterHotKey(ownerOf(dialog), StartKeyHotKeyId, modifiers, code)) {
    refuse(dialog, TakenKeyText);
    return;
  }
  const bool unchanged = hotKey == static_cast<WORD>(GetWindowLongPtrW(dialog, DWLP_USER));
  ClientContext* context = contextOfOwner(dialog);
  if (context && !unchanged)
    storeStartKey(context->records, code, modifiers, namedAsExtendedKey(code, flags));
  EndDialog(dialog, 0);
}

// Whatever happened in the dialog, the stored key is the start key again.
void onStartKeyCancel(HWND dialog) {
  if (ClientContext* context = contextOfOwner(dialog)) {
    RegisterHotKey(ownerOf(dialog), StartKeyHotKeyId, context->records.startKeyModifiers,
                   context->records.startKeyCode);
  }
  EndDialog(dialog, 0);
}

// Esc (command 2) is キャンセル, except while the hot-key control has the focus: there it is a
// key being typed, as every other key is. Enter (command 1) is ignored.
bool escapeCancels(HWND dialog) {
  return GetFocus() != GetDlgItem(dialog, IDC_START_KEY_HOTKEY);
}

void onStartKeyCommand(HWND dialog, WPARAM wParam) {
  const int id = LOWORD(wParam);
  if (id == IDC_START_KEY_OK)
    onStartKeyOk(dialog);
  else if (id == IDC_START_KEY_CANCEL || (id == IDCANCEL && escapeCancels(dialog)))
    onStartKeyCancel(dialog);
}

INT_PTR CALLBACK startKeyDialogProc(HWND dialog, UINT message, WPARAM wParam, LPARAM) {
  switch (message) {
  case WM_INITDIALOG:
    onStartKeyInit(dialog);
    return TRUE;
  case WM_COMMAND:
    onStartKeyCommand(dialog, wParam);
    return TRUE;
  case WM_CLOSE:
    onStartKeyCancel(dialog);
    return TRUE;
  default:
    return FALSE;
  }
}

} // namespace

void runStartKeyDialog(HWND mainWindow) {
  DialogBoxParamW(GetModuleHandleW(nullptr), MAKEINTRESOURCEW(IDD_START_KEY), mainWindow,
                  startKeyDialogProc, 0);
}

} // namespace mirabo
