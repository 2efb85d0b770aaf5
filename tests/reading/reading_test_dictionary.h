#pragma once
// The shipped dictionary, copied beside the test program by the build (the tests run in the
// program's folder), loaded once for all tests.
#include "reading/reading_engine.h"

#include <cstdio>
#include <memory>
#include <vector>

namespace mirabo::testing {

inline constexpr const char* kShippedDictionary = "MiraboClient.dic";

inline std::vector<unsigned char> shippedDictionaryBytes() {
  std::vector<unsigned char> bytes;
  if (std::FILE* f = std::fopen(kShippedDictionary, "rb")) {
    unsigned char buffer[1 << 16];
    for (std::size_t n; (n = std::fread(buffer, 1, sizeof buffer, f)) > 0;)
      bytes.insert(bytes.end(), buffer, buffer + n);
    std::fclose(f);
  }
  return bytes;
}

inline ReadingEngine& shippedEngine() {
  static std::unique_ptr<ReadingEngine> engine = loadReadingEngine(kShippedDictionary);
  if (!engine) std::abort();
  return *engine;
}

} // namespace mirabo::testing
