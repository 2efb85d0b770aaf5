/*
 * Runs small tables and single calls through the functions that write a start key as text, turn a
 * hot key control's flag bits into Mod* bits, decide whether a key counts as extended, and refuse
 * combinations that editing needs. Two sets of bits meet here and must not be mixed: startKeyText
 * and breaksEditing take Mod* bits, while modifiersFromHotKeyFlags and namedAsExtendedKey take the
 * control's flags, where 1 is Shift, 2 Control, 4 Alt and 8 the extended key. The cases share no
 * state, so they can run in any order.
 */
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
    // Names the failing row in the output. Copying char16_t units into char works here because the
    // texts in the table are ASCII.
    SCOPED_TRACE(std::string(c.text.begin(), c.text.end()));
    EXPECT_EQ(startKeyText(c.modifiers, c.name), c.text);
  }
}

TEST(StartKeyText, LongKeyNameIsCutToNineCharacters) {
  // The space counts as a character: "Scroll" is six, the space the seventh, and "Lo" fills up the
  // nine. The modifiers in front are not part of that limit.
  EXPECT_EQ(startKeyText(ModControl, u"Scroll Lock"), u"Ctrl + Scroll Lo");
  // An empty key name still leaves the separator after the modifier.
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

TEST(StartKeyText, ExtendedKeysAreNamedAsSuch) {
  // These are flag bits of the control, not ModControl and its like.
  constexpr uint8_t Ext = 8, Ctrl = 2;
  struct Case {
    const char* name;
    uint32_t key;
    uint8_t flags;
    // True if either source says so, the flag or the key code: Home counts as extended without the
    // flag, and 0x0D counts only because of it.
    bool extended;
  };
  const Case cases[] = {
      {"Home, flagged", 0x24, Ctrl | Ext, true},
      {"Home, not flagged (Wine's control)", 0x24, Ctrl, true},
      {"Delete", 0x2E, Ctrl, true},
      {"Insert", 0x2D, Ctrl, true},
      {"End", 0x23, Ctrl, true},
      {"Page Up", 0x21, Ctrl, true},
      {"Page Down", 0x22, Ctrl, true},
      {"Left", 0x25, Ctrl, true},
      {"Down", 0x28, Ctrl, true},
      {"number pad /", 0x6F, Ctrl, true},
      {"Num Lock", 0x90, Ctrl, true},
      {"any key the control flags", 0x0D, Ext, true},
      {"F3", 0x72, Ctrl, false},
      {"A", 'A', Ctrl, false},
      {"number pad 7", 0x67, Ctrl, false},
      {"number pad *", 0x6A, Ctrl, false},
      {"Scroll Lock", 0x91, Ctrl, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(namedAsExtendedKey(c.key, c.flags), c.extended);
  }
}

TEST(StartKeyText, EditingKeysAreRefusedAndTheirNeighboursAccepted) {
  // Virtual key codes. Letter keys need no constant, as their codes equal the capital ASCII
  // letters used in the table.
  constexpr uint32_t Insert = 0x2D, Delete = 0x2E, F3 = 0x72;
  struct Case {
    const char* name;
    uint32_t modifiers;
    uint32_t key;
    bool refused;
  };
  const Case cases[] = {
      {"Ctrl+C", ModControl, 'C', true},
      {"Ctrl+X", ModControl, 'X', true},
      {"Ctrl+V", ModControl, 'V', true},
      {"Ctrl+A", ModControl, 'A', true},
      {"Ctrl+Z", ModControl, 'Z', true},
      {"Ctrl+Y", ModControl, 'Y', true},
      {"Ctrl+Insert", ModControl, Insert, true},
      {"Shift+Insert", ModShift, Insert, true},
      {"Shift+Delete", ModShift, Delete, true},
      // Another modifier makes another combination, which no program needs for editing.
      {"Ctrl+Shift+C", ModControl | ModShift, 'C', false},
      {"Ctrl+Alt+V", ModControl | ModAlt, 'V', false},
      {"Alt+C", ModAlt, 'C', false},
      {"Shift+Alt+Insert", ModShift | ModAlt, Insert, false},
      {"Ctrl+Delete", ModControl, Delete, false},
      {"Ctrl+B", ModControl, 'B', false},
      {"Ctrl+F3", ModControl, F3, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(breaksEditing(c.modifiers, c.key), c.refused);
  }
}

} // namespace
} // namespace mirabo
