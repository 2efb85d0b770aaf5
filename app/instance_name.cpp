#include "app/instance_name.h"

namespace mirabo {

uint64_t folderHash(std::u16string_view folder) {
  // 64-bit FNV-1a over the UTF-16 units.
  uint64_t hash = 0xCBF29CE484222325ull;
  for (char16_t unit : folder) {
    if (unit >= u'a' && unit <= u'z') unit = static_cast<char16_t>(unit - u'a' + u'A');
    hash ^= unit;
    hash *= 0x100000001B3ull;
  }
  return hash;
}

std::u16string instanceName(std::u16string_view folder) {
  std::u16string name = u"MiraboClient-";
  const uint64_t hash = folderHash(folder);
  for (int shift = 60; shift >= 0; shift -= 4) name += u"0123456789ABCDEF"[(hash >> shift) & 0xF];
  return name;
}

} // namespace mirabo
