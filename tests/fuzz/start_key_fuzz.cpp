// The start key's text from any modifier flags and any key name: the modifiers in the order
// Ctrl, Shift, Alt, joined by " + ", then at most nine units of the name.
#include <string>

#include "settings/start_key_text.h"
#include "tests/fuzz/fuzz_support.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  using namespace mirabo;
  FuzzedDataProvider input(data, size);
  const auto flags = input.ConsumeIntegral<uint8_t>();
  const uint32_t modifiers =
      input.ConsumeBool() ? modifiersFromHotKeyFlags(flags) : input.ConsumeIntegral<uint32_t>();
  if (input.ConsumeBool()) {
    const uint32_t fromFlags = modifiersFromHotKeyFlags(flags);
    FUZZ_CHECK((fromFlags & ~(ModAlt | ModControl | ModShift)) == 0);
    FUZZ_CHECK(((fromFlags & ModShift) != 0) == ((flags & 1) != 0));
    FUZZ_CHECK(((fromFlags & ModControl) != 0) == ((flags & 2) != 0));
    FUZZ_CHECK(((fromFlags & ModAlt) != 0) == ((flags & 4) != 0));
  }
  const std::u16string name = fuzz::remainingUnits(input);

  std::u16string expected;
  for (auto [flag, word] :
       {std::pair{ModControl, u"Ctrl"}, std::pair{ModShift, u"Shift"}, std::pair{ModAlt, u"Alt"}}) {
    if (modifiers & flag)
      expected += expected.empty() ? std::u16string(word) : u" + " + std::u16string(word);
  }
  if (!expected.empty()) expected += u" + ";
  expected += std::u16string_view(name).substr(0, StartKeyNameLimit);
  FUZZ_CHECK(startKeyText(modifiers, name) == expected);
  return 0;
}
