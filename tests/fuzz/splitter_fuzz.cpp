// The sentence splitter on any text, with no reading service, with the built-in reading engine,
// and with a service whose answers come from the input: every sentence is short, trimmed, free
// of CR LF, and together they hold every character of the text.
#include <string>

#include "engine/utf.h"
#include "prep/sentence_splitter.h"
#include "tests/fuzz/dictionary_support.h"

namespace mirabo {
namespace {

bool isBlank(char16_t unit) {
  return unit == u'\t' || unit == u' ' || unit == u'\u3000';
}

// The text without what the splitter may add or take away: line ends, blanks and NULs.
std::u16string essence(std::u16string_view text) {
  std::u16string out;
  for (char16_t unit : text)
    if (unit != u'\r' && unit != u'\n' && unit != u'\0' && !isBlank(unit)) out.push_back(unit);
  return out;
}

// A service of any answer: none, the text itself, a longer reading or another unit, chosen by
// the question and a seed from the input.
class ScriptedReadings : public ReadingService {
public:
  explicit ScriptedReadings(uint8_t seed) : seed_(seed) {}
  bool readingOf(std::u16string_view text, std::u16string& reading) override {
    reading.clear();
    const unsigned pick = (text.empty() ? 0u : text[0] * 31u + seed_) >> 3;
    switch (pick % 4) {
    case 0:
      return false;
    case 1:
      reading.assign(text);
      return true;
    case 2:
      reading.assign(u"よみ");
      return true;
    default:
      reading.assign(1, static_cast<char16_t>(pick));
      return true;
    }
  }

private:
  uint8_t seed_;
};

// The built-in service's answers, from the one engine this process loads.
class EngineReadings : public ReadingService {
public:
  bool readingOf(std::u16string_view text, std::u16string& reading) override {
    reading.clear();
    return fuzz::realEngine().reading(text, reading);
  }
};

void checkSplit(std::u16string_view text, ReadingService* readings) {
  SentenceList list;
  splitSentences(list, text, readings);
  const std::u16string_view used = text.substr(0, text.find(u'\0'));
  std::u16string joined;
  for (int32_t i = 0; i < list.sentenceCount(); ++i) {
    const std::u16string_view s = list.sentence(i);
    FUZZ_CHECK(!s.empty());
    // Every CR and LF ends a line, alone or as a pair; a 」 may follow the 。 that fills a line.
    FUZZ_CHECK(s.size() <= SentenceHardLimit + 1);
    FUZZ_CHECK(!isBlank(s.front()) && !isBlank(s.back()));
    FUZZ_CHECK(s.find_first_of(u"\r\n") == std::u16string_view::npos);
    FUZZ_CHECK(s.data() >= list.workText.data() &&
               s.data() + s.size() <= list.workText.data() + list.workText.size());
    joined += s;
  }
  FUZZ_CHECK(essence(joined) == essence(used));
  // Without line ends of its own every break is the splitter's: never inside a surrogate pair.
  if (used.find_first_of(u"\r\n") == std::u16string_view::npos) {
    for (int32_t i = 0; i + 1 < list.sentenceCount(); ++i)
      FUZZ_CHECK(!(isHighSurrogate(list.sentence(i).back()) &&
                   isLowSurrogate(list.sentence(i + 1).front())));
  }
  FUZZ_CHECK(list.lineTable.size() >= list.sentenceTable.size());
}

} // namespace
} // namespace mirabo

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  using namespace mirabo;
  // The first byte chooses the reading service (bits 1-2: none, the engine, scripted) and how
  // the rest is read (bit 0: UTF-16LE when clear, else a Japanese alphabet, one byte each).
  if (size == 0) return 0;
  FuzzedDataProvider letters(data + 1, size - 1);
  const std::u16string text = data[0] % 2 == 0
                                  ? fuzz::unitsOf(data + 1, size - 1)
                                  : fuzz::textFrom(letters, fuzz::japaneseAlphabet, 4096);
  const int service = (data[0] >> 1) % 3;
  if (service == 0) {
    checkSplit(text, nullptr);
  } else if (service == 1) {
    EngineReadings readings;
    checkSplit(text, &readings);
  } else {
    ScriptedReadings readings(data[0]);
    checkSplit(text, &readings);
  }
  return 0;
}
