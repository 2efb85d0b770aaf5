#include "settings/start_key_text.h"

namespace mirabo {

uint32_t modifiersFromHotKeyFlags(uint8_t hotKeyFlags) {
  constexpr uint8_t HotKeyShift = 1, HotKeyControl = 2, HotKeyAlt = 4;
  uint32_t modifiers = 0;
  if (hotKeyFlags & HotKeyControl) modifiers |= ModControl;
  if (hotKeyFlags & HotKeyShift) modifiers |= ModShift;
  if (hotKeyFlags & HotKeyAlt) modifiers |= ModAlt;
  return modifiers;
}

std::u16string startKeyText(uint32_t modifiers, std::u16string_view keyName) {
  std::u16string text;
  if (modifiers & ModControl) text += u"Ctrl ";
  if (modifiers & ModShift) text += text.empty() ? u"Shift " : u"+ Shift ";
  if (modifiers & ModAlt) text += text.empty() ? u"Alt " : u"+ Alt ";
  if (!text.empty()) text += u"+ ";
  text += keyName.substr(0, StartKeyNameLimit);
  return text;
}

} // namespace mirabo
