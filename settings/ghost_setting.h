#pragma once
// Whether the ghost of a document's best run is raced while the document is typed again: the key
// "ghost" of Settings.txt, on unless the user turned it off.
#include "settings/app_settings.h"

namespace mirabo {

inline constexpr char GhostSettingKey[] = "ghost";

inline bool racesTheBest(const AppSettings& settings) {
  return settings.flag(GhostSettingKey, true);
}
inline void setRacesTheBest(AppSettings& settings, bool on) {
  settings.set(GhostSettingKey, on ? "on" : "off");
}

} // namespace mirabo
