#pragma once
// Which UTF-16 units count as single-byte characters: those that code page 932 writes as one
// byte (ASCII, half-width katakana, and every unit it cannot encode, which becomes '?' or a
// best-fit ASCII letter). Both builds answer from the same data, so they always agree.

namespace mirabo {

bool isSingleByte(char16_t unit);

// A single-byte character a key can produce: printable ASCII, U+0020 to U+007E. Other
// single-byte characters (half-width katakana, control characters, accented letters) can never
// be typed and are dropped from a line like any other untypable character.
inline bool isTypableSingleByte(char16_t unit) {
  return unit >= 0x20 && unit <= 0x7E && isSingleByte(unit);
}

} // namespace mirabo
