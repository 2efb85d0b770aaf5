// The user's readings file of any bytes, and any text read through it over a service: every
// word kept has a surface and a hiragana reading, no surface twice, and a text without any
// user word reads as the service underneath reads it.
#include <string>

#include "prep/user_readings.h"
#include "tests/fuzz/fuzz_support.h"

namespace mirabo {
namespace {

bool isHiraganaReading(std::u16string_view reading) {
  for (char16_t unit : reading)
    if (!((unit >= 0x3041 && unit <= 0x3096) || unit == u'ー')) return false;
  return !reading.empty();
}

// Reads every text as itself, or as nothing when asked to.
class EchoReadings : public ReadingService {
public:
  explicit EchoReadings(bool silent) : silent_(silent) {}
  bool readingOf(std::u16string_view text, std::u16string& reading) override {
    reading.clear();
    if (silent_) return false;
    reading.assign(text);
    return !reading.empty();
  }

private:
  bool silent_;
};

void checkWords(const UserReadings& readings) {
  FUZZ_CHECK(readings.badLines >= 0);
  for (size_t i = 0; i < readings.words.size(); ++i) {
    const UserReading& word = readings.words[i];
    FUZZ_CHECK(!word.surface.empty());
    FUZZ_CHECK(isHiraganaReading(word.reading));
    for (size_t j = 0; j < i; ++j) FUZZ_CHECK(readings.words[j].surface != word.surface);
  }
}

bool holdsAnyWord(std::u16string_view text, const UserReadings& readings) {
  for (const UserReading& word : readings.words)
    if (text.find(word.surface) != std::u16string_view::npos) return true;
  return false;
}

} // namespace
} // namespace mirabo

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  using namespace mirabo;
  FuzzedDataProvider input(data, size);
  const bool silent = input.ConsumeBool();
  const std::string file = input.ConsumeRandomLengthString(4096);
  const std::u16string text = fuzz::remainingUnits(input);

  UserReadings readings = parseUserReadings(file);
  checkWords(readings);
  const bool anyWord = holdsAnyWord(text, readings);

  EchoReadings underneath(silent);
  CorrectedReadings corrected(std::move(readings), &underneath);
  std::u16string reading;
  const bool read = corrected.readingOf(text, reading);
  FUZZ_CHECK(read == !reading.empty());
  // (Blank text between or without user words reads as itself even when the service declines.)
  if (!anyWord && !silent) {
    std::u16string plain;
    underneath.readingOf(text, plain);
    FUZZ_CHECK(reading == plain);
  }
  return 0;
}
