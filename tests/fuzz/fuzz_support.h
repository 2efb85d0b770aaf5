#pragma once
// What every fuzz target shares: a check that stops the run with the failed condition (the
// fuzzer keeps the input as a crash), and UTF-16 text taken from the fuzzer's bytes.
#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>

#include <fuzzer/FuzzedDataProvider.h>

#define FUZZ_CHECK(condition)                                                                      \
  do {                                                                                             \
    if (!(condition)) {                                                                            \
      std::fprintf(stderr, "%s:%d: check failed: %s\n", __FILE__, __LINE__, #condition);           \
      std::abort();                                                                                \
    }                                                                                              \
  } while (0)

namespace mirabo::fuzz {

// Up to maxUnits little-endian UTF-16 units, lone surrogates and NULs included.
inline std::u16string unitsFrom(FuzzedDataProvider& input, size_t maxUnits) {
  const size_t units = input.ConsumeIntegralInRange<size_t>(0, maxUnits);
  std::u16string text;
  text.reserve(units);
  while (text.size() < units && input.remaining_bytes() >= 2) {
    const auto low = input.ConsumeIntegral<uint8_t>();
    const auto high = input.ConsumeIntegral<uint8_t>();
    text.push_back(static_cast<char16_t>(low | high << 8));
  }
  return text;
}

// All the remaining bytes as UTF-16 units (an odd last byte is dropped).
inline std::u16string remainingUnits(FuzzedDataProvider& input) {
  return unitsFrom(input, input.remaining_bytes() / 2);
}

// Bytes as little-endian UTF-16 units (an odd last byte is dropped).
inline std::u16string unitsOf(const uint8_t* data, size_t size) {
  std::u16string text(size / 2, u'\0');
  for (size_t i = 0; i < text.size(); ++i)
    text[i] = static_cast<char16_t>(data[2 * i] | data[2 * i + 1] << 8);
  return text;
}

// Units mostly from alphabet (so that short inputs reach the interesting characters), now and
// then any unit at all.
inline std::u16string textFrom(FuzzedDataProvider& input, std::u16string_view alphabet,
                               size_t maxUnits) {
  std::u16string text;
  while (text.size() < maxUnits && input.remaining_bytes() > 0) {
    const auto pick = input.ConsumeIntegral<uint8_t>();
    if (pick < alphabet.size() && pick < 0xF0) {
      text.push_back(alphabet[pick]);
    } else if (pick == 0xFF) {
      break;
    } else {
      text.push_back(input.ConsumeIntegral<char16_t>());
    }
  }
  return text;
}

} // namespace mirabo::fuzz
