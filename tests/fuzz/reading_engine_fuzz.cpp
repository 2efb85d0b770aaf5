// The built-in reading engine with the real dictionary on any text: a sound analysis, line
// breaks kept, and the one-character answers the splitter relies on.
#include "tests/fuzz/dictionary_support.h"

namespace mirabo {
namespace {

size_t lineBreaks(std::u16string_view text) {
  size_t n = 0;
  for (char16_t unit : text) n += unit == u'\r' || unit == u'\n';
  return n;
}

bool isHiragana(char16_t unit) {
  return unit >= 0x3041 && unit <= 0x309F;
}

} // namespace
} // namespace mirabo

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  using namespace mirabo;
  ReadingEngine& engine = fuzz::realEngine();
  // The first byte chooses how the rest is read: UTF-16LE text when even, else one character
  // of a Japanese alphabet per byte (and now and then any unit).
  if (size == 0) return 0;
  FuzzedDataProvider letters(data + 1, size - 1);
  const std::u16string text = data[0] % 2 == 0
                                  ? fuzz::unitsOf(data + 1, size - 1)
                                  : fuzz::textFrom(letters, fuzz::japaneseAlphabet, 4096);

  std::u16string reading;
  const bool read = engine.reading(text, reading);
  FUZZ_CHECK(read == !reading.empty());
  FUZZ_CHECK(lineBreaks(reading) == lineBreaks(text));
  if (text.size() == 1 && isHiragana(text[0])) FUZZ_CHECK(reading == text);

  Analyzer analyzer(engine.dictionary());
  std::vector<Morpheme> path;
  analyzer.analyze(text, path);
  fuzz::checkPath(engine.dictionary(), text, path);

  std::u16string raw;
  engine.rawReading(text, raw);

  BuiltInReadingService service(nullptr);
  FUZZ_CHECK(!service.readingOf(text, reading) && reading.empty());
  return 0;
}
