/*
 * Settings texts are read as an input method and written back, with romaji as the answer for
 * anything but an exact kana. Writing touches the method's own line and no other.
 */
#include "settings/input_method_setting.h"

#include <gtest/gtest.h>

#include <string>

namespace mirabo {
namespace {

TEST(InputMethodSettingTest, ReadsTheKeyWithRomajiAsTheDefault) {
  struct Case {
    const char* file;
    InputMethod method;
  } cases[] = {
      {"", InputMethod::Romaji},
      {"input_method=kana\n", InputMethod::Kana},
      {"input_method = kana \r\n", InputMethod::Kana},
      {"input_method=romaji\n", InputMethod::Romaji},
      {"input_method=KANA\n", InputMethod::Romaji},
      {"input_method=\n", InputMethod::Romaji},
      {"input_method=kana\ninput_method=jis\n", InputMethod::Romaji},
      {"# input_method=kana\n", InputMethod::Romaji},
  };
  // Spaces around the value are ignored but case counts, so KANA is unknown. With two lines the
  // last one decides: jis gives romaji even though kana stands before it.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.file);
    EXPECT_EQ(inputMethodSetting(AppSettings::parse(c.file)), c.method);
  }
}

TEST(InputMethodSettingTest, WritingKeepsTheOtherLines) {
  AppSettings settings = AppSettings::parse("# mine\nguide=x\ninput_method=romaji\n");
  setInputMethodSetting(settings, InputMethod::Kana);
  // The method's line is changed where it stands, not added a second time.
  EXPECT_EQ(settings.compose(), "version=1\n# mine\nguide=x\ninput_method=kana\n");
  setInputMethodSetting(settings, InputMethod::Romaji);
  EXPECT_EQ(inputMethodSetting(AppSettings::parse(settings.compose())), InputMethod::Romaji);
}

} // namespace
} // namespace mirabo
