// A typing line of kana input built from any reading, then any key codes: the position never
// passes the length, the line is finished exactly when the position reaches it, an accepted key
// adds exactly one unit to what the display shows as typed and a miss changes nothing, and a
// user who presses the key of the legend the display asks for next never misses and finishes.
#include <algorithm>
#include <string>

#include "engine/clock.h"
#include "engine/kana_layout.h"
#include "engine/typing_line.h"
#include "tests/fuzz/fuzz_support.h"

namespace mirabo {
namespace {

std::u16string tableAlphabet() {
  const KanaRomajiTable table = loadFromResource();
  std::u16string alphabet = u"abcA!? 0\\_";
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

void type(TypingLine& line, char16_t code, std::u16string& typed) {
  const int32_t misses = line.misses;
  const bool wasFinished = line.finished;
  const bool accepted = line.typeKey(code);
  FUZZ_CHECK(accepted == (line.misses == misses));
  FUZZ_CHECK(line.position >= 0 && line.position <= line.length);
  FUZZ_CHECK(line.finished == (line.position == line.length));
  const std::u16string_view now = shownTyped(line);
  if (!accepted || wasFinished) {
    FUZZ_CHECK(now == typed);
    return;
  }
  FUZZ_CHECK(now.size() == typed.size() + 1 && now.substr(0, typed.size()) == typed);
  const char16_t added = now.back();
  FUZZ_CHECK(added == kanaOfCode(code) || added == asciiOfCode(code));
  typed.assign(now);
}

// The key code that types a unit the display shows: a kana legend or an ASCII character.
char16_t codeOf(char16_t unit) {
  for (const JisKey& key : jisKeys()) {
    if (unit == key.kana || unit == key.ascii) return kanaKeyCode(key.scanCode, false);
    if (unit == key.shiftedKana || unit == key.shiftedAscii) return kanaKeyCode(key.scanCode, true);
  }
  return unit;
}

char16_t shownKey(const TypingLine& line) {
  TypingLineView view;
  line.view(&view);
  const auto next = static_cast<size_t>(view.typedLength);
  return next < view.guideDisplay.size() ? codeOf(view.guideDisplay[next]) : u'\0';
}

} // namespace
} // namespace mirabo

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  using namespace mirabo;
  static const FixedClock clock;
  static const std::u16string alphabet = tableAlphabet();

  // As the romaji target: byte 0 chooses how the reading is given, byte 1 its length.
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
  line.inputMethod = InputMethod::Kana;
  FUZZ_CHECK(line.build(reading, u"表示"));
  line.start();
  std::u16string typed;
  FUZZ_CHECK(shownTyped(line).empty());

  // Keys: the one asked for, any key of the layout with or without Shift, or any unit.
  const auto keys = jisKeys();
  while (!line.finished && input.remaining_bytes() > 0) {
    const auto choice = input.ConsumeIntegral<uint8_t>();
    char16_t code;
    if (choice < 128) {
      code = shownKey(line);
    } else if (choice < 240) {
      const JisKey& key = keys[input.ConsumeIntegral<uint8_t>() % keys.size()];
      code = kanaKeyCode(key.scanCode, choice % 2 == 1);
    } else {
      code = input.ConsumeIntegral<char16_t>();
    }
    type(line, code, typed);
  }
  for (int32_t keysLeft = 2 * line.length + 2; !line.finished; --keysLeft) {
    FUZZ_CHECK(keysLeft > 0);
    const int32_t misses = line.misses;
    type(line, shownKey(line), typed);
    FUZZ_CHECK(line.misses == misses);
  }
  return 0;
}
