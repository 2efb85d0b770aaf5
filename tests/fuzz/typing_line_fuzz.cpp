// A typing line built from any reading, then any keys: the position never passes the length,
// the line is finished exactly when the position reaches it, the display starts with what was
// typed, and a user who types the letter the display asks for next never misses and finishes.
#include <algorithm>
#include <memory>
#include <string>

#include "engine/clock.h"
#include "engine/typing_line.h"
#include "tests/fuzz/fuzz_support.h"

namespace mirabo {
namespace {

// Every kana and symbol the table spells, and letters that are typable as themselves.
std::u16string tableAlphabet() {
  const KanaRomajiTable table = loadFromResource();
  std::u16string alphabet = u"abcnxl-,.!? 0";
  for (const KanaRomajiEntry& entry : table.entries())
    if (entry.kana[1] == 0 && alphabet.find(entry.kana[0]) == std::u16string::npos)
      alphabet.push_back(entry.kana[0]);
  return alphabet;
}

std::u16string_view shownTyped(const TypingLine& line) {
  TypingLineView view;
  FUZZ_CHECK(line.view(&view));
  FUZZ_CHECK(view.typedLength >= 0 && view.typedLength <= view.guideDisplayLength);
  return view.guideDisplay.substr(0, static_cast<size_t>(view.typedLength));
}

void checkState(const TypingLine& line) {
  FUZZ_CHECK(line.position >= 0 && line.position <= line.length);
  if (line.started) FUZZ_CHECK(line.finished == (line.position == line.length));
  shownTyped(line);
}

// Types key; typed is what the display showed as typed before it. The display keeps showing
// that and adds the key if accepted (one "n" may come twice: it completes a ん typed with a
// single "n" and is also the next letter).
void type(TypingLine& line, char16_t key, std::u16string& typed) {
  const int32_t misses = line.misses;
  const bool wasFinished = line.finished;
  const bool accepted = line.typeKey(key);
  FUZZ_CHECK(accepted == (line.misses == misses));
  checkState(line);
  const std::u16string_view now = shownTyped(line);
  if (!accepted || wasFinished) {
    FUZZ_CHECK(now == typed);
    return;
  }
  FUZZ_CHECK(now.substr(0, typed.size()) == typed);
  const std::u16string_view added = now.substr(std::min(typed.size(), now.size()));
  FUZZ_CHECK(added == std::u16string_view(&key, 1) || (key == u'n' && added == u"nn"));
  typed.assign(now);
}

char16_t shownLetter(const TypingLine& line) {
  TypingLineView view;
  line.view(&view);
  const auto next = static_cast<size_t>(view.typedLength);
  return next < view.guideDisplay.size() ? view.guideDisplay[next] : u'\0';
}

// Types what the display asks for until the line is finished.
void followGuide(TypingLine& line, std::u16string& typed) {
  for (int32_t keys = 0; !line.finished; ++keys) {
    FUZZ_CHECK(keys <= 4 * line.length + 4);
    const char16_t letter = shownLetter(line);
    FUZZ_CHECK(letter != u'\0');
    const int32_t misses = line.misses;
    type(line, letter, typed);
    FUZZ_CHECK(line.misses == misses);
  }
}

} // namespace
} // namespace mirabo

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  using namespace mirabo;
  static const FixedClock clock;
  static const std::u16string alphabet = tableAlphabet();
  static const auto hepburn =
      std::make_shared<const GuideSpellings>(GuideSpellings::hepburn(loadFromResource()));

  // Byte 0 chooses how the reading is given (bit 0 clear: UTF-16LE units, set: one character of
  // the table's alphabet per byte) and the guide (bit 1 set: Hepburn's spellings shown first),
  // byte 1 the reading's length; the keys follow.
  if (size < 2) return 0;
  const bool fromAlphabet = data[0] % 2 == 1;
  const size_t units = std::min<size_t>(data[1] % 65, (size - 2) / (fromAlphabet ? 1 : 2));
  std::u16string reading;
  if (fromAlphabet) {
    for (size_t i = 0; i < units; ++i) reading.push_back(alphabet[data[2 + i] % alphabet.size()]);
  } else {
    reading = fuzz::unitsOf(data + 2, 2 * units);
  }
  const size_t used = 2 + units * (fromAlphabet ? 1 : 2);
  FuzzedDataProvider input(data + used, size - used);
  TypingLine line(clock);
  if (data[0] & 2) line.setGuideSpellings(hepburn);
  std::u16string typed;
  FUZZ_CHECK(line.build(reading, u"表示"));
  checkState(line);
  line.start();
  checkState(line);
  FUZZ_CHECK(shownTyped(line).empty());

  // Keys: the letter asked for, a letter near it, or any unit; the rest of the line by the guide.
  while (!line.finished && input.remaining_bytes() > 0) {
    const auto choice = input.ConsumeIntegral<uint8_t>();
    char16_t key;
    if (choice < 128)
      key = shownLetter(line);
    else if (choice < 240)
      key = static_cast<char16_t>(u'a' + choice % 26);
    else
      key = input.ConsumeIntegral<char16_t>();
    type(line, key, typed);
  }
  followGuide(line, typed);
  return 0;
}
