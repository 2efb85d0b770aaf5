// A typing line built from any reading, then any keys: the position never passes the length,
// the line is finished exactly when the position reaches it, the display starts with what was
// typed, and a user who types the letter the display asks for next never misses and finishes.
#include <algorithm>
#include <string>

#include "engine/clock.h"
#include "engine/typing_line.h"
#include "tests/fuzz/fuzz_support.h"

namespace mirabo {
namespace {

// Every kana and symbol the table spells, and letters that are typable as themselves.
std::u16string tableAlphabet(const KanaRomajiTable& table) {
  std::u16string alphabet = u"abcnxl-,.!? 0";
  for (const KanaRomajiEntry& entry : table.entries())
    if (entry.kana[1] == 0 && alphabet.find(entry.kana[0]) == std::u16string::npos)
      alphabet.push_back(entry.kana[0]);
  return alphabet;
}

void checkState(const TypingLine& line) {
  FUZZ_CHECK(line.position >= 0 && line.position <= line.length);
  if (line.started) FUZZ_CHECK(line.finished == (line.position == line.length));
  TypingLineView view;
  FUZZ_CHECK(line.view(&view));
  FUZZ_CHECK(view.typedLength >= 0 && view.typedLength <= view.guideDisplayLength);
  const std::u16string typed = line.typedText + line.pendingRomaji;
  FUZZ_CHECK(view.guideDisplay.substr(0, typed.size()) == typed);
}

char16_t shownLetter(const TypingLine& line) {
  TypingLineView view;
  line.view(&view);
  const auto next = static_cast<size_t>(view.typedLength);
  return next < view.guideDisplay.size() ? view.guideDisplay[next] : u'\0';
}

// Types what the display asks for until the line is finished.
void followGuide(TypingLine& line) {
  for (int32_t keys = 0; !line.finished; ++keys) {
    FUZZ_CHECK(keys <= 4 * line.length + 4);
    const char16_t letter = shownLetter(line);
    FUZZ_CHECK(letter != u'\0');
    const int32_t misses = line.misses;
    FUZZ_CHECK(line.typeKey(letter));
    FUZZ_CHECK(line.misses == misses);
    checkState(line);
  }
}

} // namespace
} // namespace mirabo

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  using namespace mirabo;
  static const FixedClock clock;
  static const std::u16string alphabet = tableAlphabet(TypingLine(clock).romajiTable);

  // Byte 0 chooses how the reading is given (even: UTF-16LE units, odd: one character of the
  // table's alphabet per byte), byte 1 its length; the keys follow.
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
  FUZZ_CHECK(line.build(reading, u"表示"));
  checkState(line);
  line.start();
  checkState(line);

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
    line.typeKey(key);
    checkState(line);
  }
  followGuide(line);
  return 0;
}
