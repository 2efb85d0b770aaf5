/*
 * Reads the settings file into memory in one piece and hands the bytes to the parser; saving
 * composes the whole text and passes it to a file replacement.
 */
#include "settings/app_settings_win.h"

#include <string>

#include "shell/file_handle.h"
#include "shell/file_replacement.h"
#include "shell/paths.h"

namespace mirabo {

AppSettings loadAppSettings() {
  FileHandle file(CreateFileW(pathBesideExecutable(AppSettingsFileName).c_str(), GENERIC_READ,
                              FILE_SHARE_READ, nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL,
                              nullptr));
  if (!file.valid()) return {};
  LARGE_INTEGER size{};
  if (!GetFileSizeEx(file.get(), &size) || size.QuadPart < 0 ||
      size.QuadPart > static_cast<LONGLONG>(AppSettingsMaxBytes))
    return {};
  // The size check above keeps this allocation within 256 KiB and the later cast to DWORD
  // lossless.
  std::string bytes(static_cast<size_t>(size.QuadPart), '\0');
  DWORD read = 0;
  if (!bytes.empty() &&
      !ReadFile(file.get(), bytes.data(), static_cast<DWORD>(bytes.size()), &read, nullptr))
    return {};
  // Cut to the bytes actually read, so a short read leaves no trailing NULs for the parser.
  bytes.resize(read);
  return AppSettings::parse(bytes);
}

bool saveAppSettings(const AppSettings& settings) {
  const std::string text = settings.compose();
  CFileReplacement replacement(pathBesideExecutable(AppSettingsFileName));
  return replacement.write(text.data(), text.size()) && replacement.commit();
}

} // namespace mirabo
