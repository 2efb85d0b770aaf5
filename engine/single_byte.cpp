#include "engine/single_byte.h"

#include <array>
#include <cstdint>

namespace mirabo {
namespace {

struct UnitRange {
  char16_t first;
  char16_t last;
};

constexpr UnitRange doubleByteRanges[] = {
#include "res/cp932_double_byte.inc"
};

// One bit per unit, set where code page 932 needs two bytes; built by the compiler.
constexpr std::array<uint64_t, 1024> doubleByteBits = [] {
  std::array<uint64_t, 1024> bits{};
  for (const UnitRange& range : doubleByteRanges)
    for (uint32_t u = range.first; u <= range.last; ++u) bits[u >> 6] |= uint64_t{1} << (u & 63);
  return bits;
}();

} // namespace

bool isSingleByte(char16_t unit) {
  return (doubleByteBits[unit >> 6] >> (unit & 63) & 1) == 0;
}

} // namespace mirabo
