#pragma once
// The program's own preferences beyond the specified ones (the guide's spelling, the input
// method, the display size, ...), kept in Settings.txt beside the executable: UTF-8, one
// "key=value" a line, "#" starting a comment. Each feature owns its keys and reads them with its
// own default; a missing key, a bad value or a damaged file all mean that default. Lines this
// version does not know (a newer program's keys, the user's comments) are kept as they stand
// when the file is written again.
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace mirabo {

inline constexpr int AppSettingsVersion = 1;
// A larger file is not a settings file of ours; it is ignored (and replaced only by a change
// the user makes).
inline constexpr size_t AppSettingsMaxBytes = 256 * 1024;

class AppSettings {
public:
  // Never fails: a line without "=" is kept as text, a byte order mark is skipped.
  static AppSettings parse(std::string_view utf8);
  // The file's text: the version line first, then every kept line, LF line ends.
  std::string compose() const;

  // The value after the first "=" of the key's last line, spaces around both trimmed.
  std::optional<std::string> value(std::string_view key) const;
  // Replaces the key's value (its first line; later duplicates are dropped) or adds a line.
  void set(std::string_view key, std::string_view value);
  void erase(std::string_view key);

  // The value as a whole decimal number within [low, high]; otherwise the fallback.
  int integer(std::string_view key, int fallback, int low, int high) const;
  // "1"/"0", "true"/"false", "on"/"off"; otherwise the fallback.
  bool flag(std::string_view key, bool fallback) const;
  // The value when it is one of the choices; otherwise the fallback.
  std::string choice(std::string_view key, const std::vector<std::string_view>& choices,
                     std::string_view fallback) const;

private:
  struct Line {
    std::string key; // empty for a comment, a blank line or text without "="
    std::string text;
  };
  std::vector<Line> lines_;
};

} // namespace mirabo
