#pragma once
// The input method of Settings.txt: "input_method=romaji" (the default) or "input_method=kana"
// (kana input on a JIS keyboard).
#include "engine/kana_layout.h"
#include "settings/app_settings.h"

namespace mirabo {

inline constexpr char InputMethodKey[] = "input_method";

InputMethod inputMethodSetting(const AppSettings& settings);
void setInputMethodSetting(AppSettings& settings, InputMethod method);

} // namespace mirabo
