#pragma once
// UTF-8 and UTF-16 conversions for the tools and tests. Malformed input becomes U+FFFD
// rather than failing, so any byte sequence or unit sequence converts.
#include <string>
#include <string_view>

namespace mirabo {

std::u16string utf8ToUtf16(std::string_view text);
std::string utf16ToUtf8(std::u16string_view text);

} // namespace mirabo
