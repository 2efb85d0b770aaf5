// The dictionary loader on any bytes, from memory and from a file (both must agree), and the
// analysis of a text with whatever dictionary it accepts; also with one whose sections alone
// were checked, as the program loads its file, where entries are checked only as they are used.
#include <cstdio>
#include <span>

#include "reading/reading_dictionary.h"
#include "tests/fuzz/dictionary_support.h"

namespace mirabo {
namespace {

std::unique_ptr<ReadingDictionary> loadThroughFile(const uint8_t* data, size_t size) {
  // fmemopen refuses an empty buffer; an empty file is read as one that ends at once.
  static const uint8_t none = 0;
  std::FILE* file = fmemopen(const_cast<uint8_t*>(size ? data : &none), size ? size : 1, "rb");
  FUZZ_CHECK(file != nullptr);
  if (size == 0) std::fgetc(file);
  auto dictionary = ReadingDictionary::fromFile(file);
  std::fclose(file);
  return dictionary;
}

void analyzeWith(const ReadingDictionary& dictionary) {
  static constexpr std::u16string_view texts[] = {
      u"今日は東京大学で日本語の文章を読む。", u"ｶﾀｶﾅとカタカナ、ＡＢＣとabc 123",
      u"  空白　と\t改行\r\nのある行  ", u"𠮷野家\xD800\xDC00\xDFFF?"};
  Analyzer analyzer(dictionary);
  std::vector<Morpheme> path;
  std::u16string raw;
  for (std::u16string_view text : texts) {
    analyzer.analyze(text, path);
    fuzz::checkPath(dictionary, text, path);
    for (const Morpheme& m : path) analyzer.readingOf(m);
    analyzer.rawReading(text, raw);
  }
}

} // namespace
} // namespace mirabo

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  using namespace mirabo;
  auto fromMemory = ReadingDictionary::fromBytes(std::span<const unsigned char>(data, size));
  auto fromFile = loadThroughFile(data, size);
  FUZZ_CHECK((fromMemory == nullptr) == (fromFile == nullptr));
  if (fromMemory) {
    FUZZ_CHECK(fromMemory->sizeInBytes() == size);
    analyzeWith(*fromMemory);
  }
  auto unchecked = ReadingDictionary::fromBytes(std::span<const unsigned char>(data, size),
                                                DictionaryCheck::Sections);
  FUZZ_CHECK(unchecked != nullptr || fromMemory == nullptr);
  // The analysis only, as for an accepted file: the composer's search of a crafted trie for
  // a kanji's compounds can take minutes without ever reading out of bounds.
  if (unchecked && !fromMemory) analyzeWith(*unchecked);
  return 0;
}
