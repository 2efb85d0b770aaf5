#pragma once
// The start key's display text, e.g. "Ctrl + Shift + A", always in the order Ctrl, Shift, Alt
// whatever order the keys were pressed in.
#include <cstdint>
#include <string>
#include <string_view>

namespace mirabo {

// RegisterHotKey's modifier flags.
inline constexpr uint32_t ModAlt = 1;
inline constexpr uint32_t ModControl = 2;
inline constexpr uint32_t ModShift = 4;

// The hot-key control reports its own flags (Shift 1, Ctrl 2, Alt 4, extended key 8); the
// extended-key flag has no counterpart and is dropped.
uint32_t modifiersFromHotKeyFlags(uint8_t hotKeyFlags);

// The keys every program relies on for editing (Ctrl+C, Ctrl+X, Ctrl+V, Ctrl+A, Ctrl+Z, Ctrl+Y,
// Ctrl+Insert, Shift+Insert, Shift+Delete): taken as the global start key, one of them would
// never reach any program again, and nothing could be copied, not even by the capture itself.
bool breaksEditing(uint32_t modifiers, uint32_t virtualKey);

// Whether the key's name is the extended key's (Delete, not the number pad's Del). The hot-key
// control says so with its extended flag where it reports one; Wine's never does. The editing
// block and the arrows share their virtual keys with the number pad (with Num Lock off), and a
// start key on one of them fires for both keys, so they are named as the dedicated keys; the
// others are extended keys only.
bool namedAsExtendedKey(uint32_t virtualKey, uint8_t hotKeyFlags);

// At most this many characters of a key's name are shown.
inline constexpr size_t StartKeyNameLimit = 9;

std::u16string startKeyText(uint32_t modifiers, std::u16string_view keyName);

} // namespace mirabo
