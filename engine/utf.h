#pragma once
// UTF-8 and UTF-16 conversions for the tools and tests. Malformed input becomes U+FFFD
// rather than failing, so any byte sequence or unit sequence converts. And the surrogate halves
// of UTF-16, for the code that cuts text only between characters.
#include <string>
#include <string_view>

namespace mirabo {

constexpr bool isHighSurrogate(char16_t unit) {
  return unit >= 0xD800 && unit <= 0xDBFF;
}
constexpr bool isLowSurrogate(char16_t unit) {
  return unit >= 0xDC00 && unit <= 0xDFFF;
}
constexpr bool isSurrogate(char16_t unit) {
  return unit >= 0xD800 && unit <= 0xDFFF;
}

std::u16string utf8ToUtf16(std::string_view text);
std::string utf16ToUtf8(std::u16string_view text);

} // namespace mirabo
