#include "docs/document_name.h"

#include <array>

namespace mirabo {
namespace {

// Longest name one folder entry may have.
constexpr size_t MaxComponentLength = 255;

bool isForbiddenCharacter(char16_t c) {
  if (c < 0x20) return true;
  return std::u16string_view(u"<>:\"/\\|?*").find(c) != std::u16string_view::npos;
}

char16_t upper(char16_t c) {
  return c >= u'a' && c <= u'z' ? char16_t(c - u'a' + u'A') : c;
}

bool equalsIgnoringCase(std::u16string_view a, std::u16string_view b) {
  if (a.size() != b.size()) return false;
  for (size_t i = 0; i < a.size(); ++i) {
    if (upper(a[i]) != upper(b[i])) return false;
  }
  return true;
}

bool isPortDigit(char16_t c) {
  // Windows also reserves COM and LPT with a superscript one, two or three.
  return (c >= u'0' && c <= u'9') || c == u'\u00B9' || c == u'\u00B2' || c == u'\u00B3';
}

// Windows reserves device names in any folder, also followed by an extension ("nul.bin") or
// by spaces before it ("CON .txt").
bool isReservedDeviceName(std::u16string_view name) {
  std::u16string_view stem = name.substr(0, name.find(u'.'));
  while (!stem.empty() && stem.back() == u' ') stem.remove_suffix(1);
  constexpr std::array<std::u16string_view, 6> devices{u"CON", u"PRN",    u"AUX",
                                                       u"NUL", u"CONIN$", u"CONOUT$"};
  for (std::u16string_view device : devices) {
    if (equalsIgnoringCase(stem, device)) return true;
  }
  if (stem.size() == 4 && isPortDigit(stem[3])) {
    std::u16string_view port = stem.substr(0, 3);
    return equalsIgnoringCase(port, u"COM") || equalsIgnoringCase(port, u"LPT");
  }
  return false;
}

} // namespace

bool isPlainFileName(std::u16string_view name) {
  if (name.empty() || name.size() > MaxComponentLength) return false;
  if (name == u"." || name == u"..") return false;
  for (char16_t c : name) {
    if (isForbiddenCharacter(c)) return false;
  }
  if (name.back() == u'.' || name.back() == u' ') return false;
  return !isReservedDeviceName(name);
}

std::u16string documentFileNameFor(std::u16string_view typedName) {
  // ".." would pass once ".bin" is appended ("...bin"), but nobody types it for a file name.
  if (typedName == u"." || typedName == u"..") return {};
  std::u16string fileName(typedName);
  fileName += DocumentExtension;
  if (!isPlainFileName(fileName)) return {};
  return fileName;
}

} // namespace mirabo
