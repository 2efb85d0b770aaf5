#include "settings/start_key_text.h"

#include <gtest/gtest.h>

namespace mirabo {
namespace {

TEST(StartKeyText, ModifiersStandInFixedOrder) {
  struct Case {
    uint32_t modifiers;
    std::u16string_view name;
    std::u16string_view text;
  };
  const Case cases[] = {
      {ModControl, u"F3", u"Ctrl + F3"},
      {ModControl | ModShift, u"A", u"Ctrl + Shift + A"},
      {ModShift | ModAlt, u"K", u"Shift + Alt + K"},
      {ModAlt | ModControl, u"X", u"Ctrl + Alt + X"},
      {ModAlt, u"F3", u"Alt + F3"},
      {ModControl | ModShift | ModAlt, u"Z", u"Ctrl + Shift + Alt + Z"},
      {0, u"F12", u"F12"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.text.begin(), c.text.end()));
    EXPECT_EQ(startKeyText(c.modifiers, c.name), c.text);
  }
}

TEST(StartKeyText, LongKeyNameIsCutToNineCharacters) {
  EXPECT_EQ(startKeyText(ModControl, u"Scroll Lock"), u"Ctrl + Scroll Lo");
  EXPECT_EQ(startKeyText(ModAlt, u""), u"Alt + ");
}

TEST(StartKeyText, HotKeyFlagsBecomeRegistrationModifiers) {
  EXPECT_EQ(modifiersFromHotKeyFlags(1), ModShift);
  EXPECT_EQ(modifiersFromHotKeyFlags(2), ModControl);
  EXPECT_EQ(modifiersFromHotKeyFlags(4), ModAlt);
  // The extended-key flag (8) is dropped.
  EXPECT_EQ(modifiersFromHotKeyFlags(2 | 1 | 8), ModControl | ModShift);
  EXPECT_EQ(modifiersFromHotKeyFlags(8), 0u);
}

} // namespace
} // namespace mirabo
