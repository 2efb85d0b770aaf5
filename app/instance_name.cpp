/*
 * Turns a program folder into a name of fixed length: a 64-bit hash of its identity or its path,
 * written in hexadecimal. Nothing is kept between calls, so equal input gives every copy the same
 * name.
 */
#include "app/instance_name.h"

namespace mirabo {
namespace {

constexpr uint64_t FnvOffset = 0xCBF29CE484222325ull;
constexpr uint64_t FnvPrime = 0x100000001B3ull;

uint64_t hashBytes(uint64_t hash, uint64_t value, int bytes) {
  // Lowest byte first and always the full count: 0x0102 over 4 bytes feeds 02, 01, 00, 00.
  for (int i = 0; i < bytes; ++i) {
    hash ^= (value >> (8 * i)) & 0xFF;
    hash *= FnvPrime;
  }
  return hash;
}

} // namespace

uint64_t folderIdentityHash(uint32_t volumeSerial, uint64_t fileIndex) {
  // A leading byte keeps these hashes apart from those of paths.
  return hashBytes(hashBytes(hashBytes(FnvOffset, 'I', 1), volumeSerial, 4), fileIndex, 8);
}

uint64_t folderHash(std::u16string_view folder) {
  // 64-bit FNV-1a over the UTF-16 units.
  uint64_t hash = FnvOffset;
  for (char16_t unit : folder) {
    if (unit >= u'a' && unit <= u'z') unit = static_cast<char16_t>(unit - u'a' + u'A');
    hash ^= unit;
    hash *= FnvPrime;
  }
  return hash;
}

std::u16string instanceName(std::u16string_view folder) {
  return instanceName(folderHash(folder));
}

std::u16string instanceName(uint64_t hash) {
  std::u16string name = u"MiraboClient-";
  // Highest digit first, leading zeros kept: 0x2A gives fourteen zeros and then 2A.
  for (int shift = 60; shift >= 0; shift -= 4) name += u"0123456789ABCDEF"[(hash >> shift) & 0xF];
  return name;
}

} // namespace mirabo
