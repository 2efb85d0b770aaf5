#pragma once
// Settings.txt beside the executable: read once at start-up, written whole (the crash-safe way,
// through a temporary file that replaces it) whenever the user changes a preference.
#include <windows.h>

#include "settings/app_settings.h"

namespace mirabo {

inline constexpr wchar_t AppSettingsFileName[] = L"Settings.txt";

// A missing, unreadable, oversized or damaged file gives the defaults (no lines).
AppSettings loadAppSettings();
// False when the file could not be replaced; the old file then stays whole.
bool saveAppSettings(const AppSettings& settings);

} // namespace mirabo
