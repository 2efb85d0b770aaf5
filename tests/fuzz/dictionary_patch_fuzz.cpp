// The real dictionary with a few bytes changed where they matter most (the header, the start of
// a section, anywhere) or cut short; whatever the loader accepts must analyse any text safely.
// Blind mutation of 15 MB would almost never touch the header, hence the patches.
#include <cstring>
#include <span>

#include "reading/dictionary_format.h"
#include "reading/reading_dictionary.h"
#include "tests/fuzz/dictionary_support.h"

namespace mirabo {
namespace {

namespace df = dictionary_format;

// Where a patch lands: an offset in the header, near a section's start or end, or anywhere.
size_t patchOffset(FuzzedDataProvider& input, const std::vector<unsigned char>& real) {
  df::Header header;
  std::memcpy(&header, real.data(), sizeof header);
  const auto where = input.ConsumeIntegralInRange<int>(0, 2 * df::kSectionCount + 1);
  if (where == 0) return input.ConsumeIntegralInRange<size_t>(0, sizeof header - 1);
  if (where == 1) return input.ConsumeIntegralInRange<size_t>(0, real.size() - 1);
  const df::SectionEntry& s = header.sections[(where - 2) / 2];
  const size_t near = input.ConsumeIntegralInRange<size_t>(0, 255);
  const size_t at = (where % 2 == 0) ? s.offset + near : s.offset + s.size - 1 - near;
  return at < real.size() ? at : real.size() - 1;
}

} // namespace
} // namespace mirabo

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  using namespace mirabo;
  const std::vector<unsigned char>& real = fuzz::realDictionaryBytes();
  static std::vector<unsigned char> patched = real;
  FuzzedDataProvider input(data, size);

  std::vector<size_t> touched;
  const auto patches = input.ConsumeIntegralInRange<int>(0, 8);
  for (int p = 0; p < patches; ++p) {
    const size_t at = patchOffset(input, real);
    const auto length = input.ConsumeIntegralInRange<size_t>(1, 8);
    for (size_t i = at; i < at + length && i < real.size(); ++i) {
      patched[i] = input.ConsumeIntegral<uint8_t>();
      touched.push_back(i);
    }
  }
  size_t length = real.size();
  if (input.ConsumeIntegralInRange<int>(0, 15) == 0)
    length = input.ConsumeIntegralInRange<size_t>(0, real.size());

  auto dictionary =
      ReadingDictionary::fromBytes(std::span<const unsigned char>(patched.data(), length));
  if (dictionary) {
    const std::u16string text = fuzz::textFrom(input, fuzz::japaneseAlphabet, 200);
    Analyzer analyzer(*dictionary);
    std::vector<Morpheme> path;
    analyzer.analyze(text, path);
    fuzz::checkPath(*dictionary, text, path);
    for (const Morpheme& m : path) analyzer.readingOf(m);
    std::u16string raw;
    analyzer.rawReading(text, raw);
    ReadingEngine engine(std::move(dictionary));
    std::u16string reading;
    engine.reading(text, reading);
  }
  for (size_t i : touched) patched[i] = real[i];
  return 0;
}
