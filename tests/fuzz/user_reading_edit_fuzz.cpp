// A correction put into a UserReadings.txt of any bytes: when the correction is accepted, the
// file read back gives the word the new reading, keeps every other word with its reading, and
// counts as many bad lines as before.
#include <string>

#include "prep/user_reading_edit.h"
#include "prep/user_readings.h"
#include "tests/fuzz/fuzz_support.h"

namespace mirabo {
namespace {

// Surfaces and readings made of a few characters, so that the fuzzer meets the file's own words.
std::u16string smallText(FuzzedDataProvider& input) {
  static constexpr char16_t pieces[] = u"方風車かたふうしゃカタ #\t\u3000\r\nーゕa";
  std::u16string text;
  const size_t n = input.ConsumeIntegralInRange<size_t>(0, 6);
  for (size_t i = 0; i < n; ++i)
    text.push_back(pieces[input.ConsumeIntegralInRange<size_t>(0, std::size(pieces) - 2)]);
  return text;
}

const UserReading* find(const UserReadings& readings, std::u16string_view surface) {
  for (const UserReading& w : readings.words)
    if (w.surface == surface) return &w;
  return nullptr;
}

} // namespace
} // namespace mirabo

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  using namespace mirabo;
  FuzzedDataProvider input(data, size);
  const std::u16string surface = smallText(input);
  const std::u16string typed = smallText(input);
  const std::string file = input.ConsumeRemainingBytesAsString();

  std::u16string hiragana;
  if (checkUserReading(surface, typed, programRomajiTable(), hiragana) !=
      UserReadingCheck::Accepted) {
    FUZZ_CHECK(hiragana.empty());
    return 0;
  }
  const UserReadings before = parseUserReadings(file);
  const UserReadings after = parseUserReadings(withUserReading(file, surface, hiragana));
  const UserReading* corrected = find(after, surface);
  FUZZ_CHECK(corrected && corrected->reading == hiragana);
  FUZZ_CHECK(after.badLines == before.badLines);
  for (const UserReading& w : before.words) {
    if (w.surface == surface) continue;
    const UserReading* kept = find(after, w.surface);
    FUZZ_CHECK(kept && kept->reading == w.reading);
  }
  FUZZ_CHECK(after.words.size() == before.words.size() + (find(before, surface) ? 0 : 1));
  return 0;
}
