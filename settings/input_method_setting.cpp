/*
 * Maps the input method to and from its word in the settings: an absent or unknown word reads as
 * romaji, and any method other than Kana is written as romaji.
 */
#include "settings/input_method_setting.h"

namespace mirabo {
namespace {

constexpr std::string_view RomajiValue = "romaji";
constexpr std::string_view KanaValue = "kana";

} // namespace

InputMethod inputMethodSetting(const AppSettings& settings) {
  return settings.choice(InputMethodKey, {RomajiValue, KanaValue}, RomajiValue) == KanaValue
             ? InputMethod::Kana
             : InputMethod::Romaji;
}

void setInputMethodSetting(AppSettings& settings, InputMethod method) {
  settings.set(InputMethodKey, method == InputMethod::Kana ? KanaValue : RomajiValue);
}

} // namespace mirabo
