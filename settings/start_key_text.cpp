/*
 * Stateless helpers for the start key that work on plain key codes and flag bits: they convert the
 * hot-key control's flags, test combinations and keys against fixed tables, and build the display
 * text.
 */
#include "settings/start_key_text.h"

namespace mirabo {

uint32_t modifiersFromHotKeyFlags(uint8_t hotKeyFlags) {
  constexpr uint8_t HotKeyShift = 1, HotKeyControl = 2, HotKeyAlt = 4;
  uint32_t modifiers = 0;
  // Shift and Alt have swapped values in the two schemes, so the bits cannot be copied across:
  // flags 3 (Shift 1, Ctrl 2) become modifiers 6 (Ctrl 2, Shift 4).
  if (hotKeyFlags & HotKeyControl) modifiers |= ModControl;
  if (hotKeyFlags & HotKeyShift) modifiers |= ModShift;
  if (hotKeyFlags & HotKeyAlt) modifiers |= ModAlt;
  return modifiers;
}

bool breaksEditing(uint32_t modifiers, uint32_t virtualKey) {
  constexpr uint32_t Insert = 0x2D, Delete = 0x2E;
  struct Combination {
    uint32_t modifiers;
    uint32_t virtualKey;
  };
  constexpr Combination EditingKeys[] = {
      {ModControl, 'C'},    {ModControl, 'X'},  {ModControl, 'V'},
      {ModControl, 'A'},    {ModControl, 'Z'},  {ModControl, 'Y'},
      {ModControl, Insert}, {ModShift, Insert}, {ModShift, Delete},
  };
  // The modifiers must match exactly, so Ctrl+C is found but Ctrl+Shift+C is not.
  for (const Combination& k : EditingKeys)
    if (k.modifiers == modifiers && k.virtualKey == virtualKey) return true;
  return false;
}

bool namedAsExtendedKey(uint32_t virtualKey, uint8_t hotKeyFlags) {
  constexpr uint8_t HotKeyExtended = 8;
  if (hotKeyFlags & HotKeyExtended) return true;
  constexpr uint32_t ExtendedKeys[] = {
      0x21, 0x22, 0x23, 0x24,       // Page Up, Page Down, End, Home
      0x25, 0x26, 0x27, 0x28,       // the arrows
      0x2D, 0x2E,                   // Insert, Delete
      0x5B, 0x5C, 0x5D, 0x6F, 0x90, // the Windows keys, Menu, the number pad's /, Num Lock
  };
  for (uint32_t key : ExtendedKeys)
    if (key == virtualKey) return true;
  return false;
}

std::u16string startKeyText(uint32_t modifiers, std::u16string_view keyName) {
  std::u16string text;
  if (modifiers & ModControl) text += u"Ctrl ";
  // Each modifier ends in a space and brings its own "+ " only when another precedes it: modifiers
  // 6 with key "A" grow from "Ctrl " to "Ctrl + Shift " and end as "Ctrl + Shift + A".
  if (modifiers & ModShift) text += text.empty() ? u"Shift " : u"+ Shift ";
  if (modifiers & ModAlt) text += text.empty() ? u"Alt " : u"+ Alt ";
  if (!text.empty()) text += u"+ ";
  text += keyName.substr(0, StartKeyNameLimit);
  return text;
}

} // namespace mirabo
