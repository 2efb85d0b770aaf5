/*
 * Compares isSingleByte with the conversion Windows performs, for every UTF-16 unit. If they
 * differ, it prints the double-byte ranges as Windows sees them, in the form of initializers.
 */
#include <windows.h>

#include <gtest/gtest.h>

#include <cstdio>
#include <string>

#include "engine/single_byte.h"

namespace {

// The return value is the number of bytes written, so a failed conversion, which returns 0, is not
// single-byte either.
bool windowsSaysSingleByte(wchar_t unit) {
  char bytes[8];
  return WideCharToMultiByte(932, 0, &unit, 1, bytes, sizeof bytes, nullptr, nullptr) == 1;
}

// The list res/cp932_double_byte.inc should hold, as Windows sees it.
std::string doubleByteRanges() {
  std::string out;
  int ranges = 0;
  for (unsigned u = 0; u < 0x10000;) {
    if (windowsSaysSingleByte(static_cast<wchar_t>(u))) {
      ++u;
      continue;
    }
    // Grows to the last double-byte unit in a row; both ends of the range are inclusive.
    unsigned last = u;
    while (last + 1 < 0x10000 && !windowsSaysSingleByte(static_cast<wchar_t>(last + 1))) ++last;
    char item[24];
    std::snprintf(item, sizeof item, "{0x%04X, 0x%04X},", u, last);
    out += item;
    out += ++ranges % 8 ? " " : "\n";
    u = last + 1;
  }
  return out;
}

} // namespace

TEST(SingleByte, AgreesWithWindowsForEveryUnit) {
  int differences = 0;
  for (unsigned u = 0; u < 0x10000; ++u) {
    const bool windows = windowsSaysSingleByte(static_cast<wchar_t>(u));
    // The count rises at each difference, but only the first 20 are reported one by one.
    if (windows != mirabo::isSingleByte(static_cast<char16_t>(u)) && ++differences <= 20)
      ADD_FAILURE() << "U+" << std::hex << u << ": Windows says " << (windows ? 1 : 2) << " bytes";
  }
  if (differences) std::printf("Fresh range list:\n%s\n", doubleByteRanges().c_str());
  EXPECT_EQ(differences, 0);
}
