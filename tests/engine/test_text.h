#pragma once
// UTF-16 test texts shown as UTF-8 in failure messages.
#include <string>
#include <string_view>

#include "engine/utf.h"

namespace mirabo::test {

inline std::string utf8(std::u16string_view text) {
  return utf16ToUtf8(text);
}

} // namespace mirabo::test
