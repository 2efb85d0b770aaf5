/*
 * Keeps settings text as an ordered list of lines, each with its key, so that comments, blank
 * lines and unknown keys survive a round from parse to compose. Lookups read the text of a line
 * afresh each time; integer, flag and choice all go through value and answer the fallback for
 * anything they cannot accept. A key may occur twice after parsing, and then the last line counts.
 */
#include "settings/app_settings.h"

#include <algorithm>
#include <charconv>

namespace mirabo {
namespace {

constexpr std::string_view VersionKey = "version";

std::string_view trimmed(std::string_view text) {
  const auto blank = [](char c) { return c == ' ' || c == '\t' || c == '\r'; };
  while (!text.empty() && blank(text.front())) text.remove_prefix(1);
  while (!text.empty() && blank(text.back())) text.remove_suffix(1);
  return text;
}

// A key is what stands before the first "=" of a line that is not a comment.
std::string keyOf(std::string_view line) {
  const std::string_view text = trimmed(line);
  // Comments, blank lines and lines without "=" get an empty key, which marks them as text to be
  // kept only.
  if (text.empty() || text.front() == '#') return {};
  const size_t equals = text.find('=');
  if (equals == std::string_view::npos) return {};
  return std::string(trimmed(text.substr(0, equals)));
}

} // namespace

AppSettings AppSettings::parse(std::string_view utf8) {
  // The UTF-8 byte order mark would otherwise become part of the first line's key.
  if (utf8.substr(0, 3) == "\xEF\xBB\xBF") utf8.remove_prefix(3);
  AppSettings settings;
  while (!utf8.empty()) {
    // A last line without a line break ends at the text's end. The prefix removed below is limited
    // too, since removing more than is left is undefined: "a=1\nb=2" takes 4 bytes, then 3.
    const size_t end = std::min(utf8.find('\n'), utf8.size());
    std::string_view line = utf8.substr(0, end);
    // Line ends are stored bare, so text read with "\r\n" is composed with "\n".
    if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
    utf8.remove_prefix(std::min(end + 1, utf8.size()));
    std::string key = keyOf(line);
    // The version line is written anew by compose.
    if (key == VersionKey) continue;
    settings.lines_.push_back({std::move(key), std::string(line)});
  }
  return settings;
}

std::string AppSettings::compose() const {
  std::string text = std::string(VersionKey) + "=" + std::to_string(AppSettingsVersion) + "\n";
  for (const Line& line : lines_) text += line.text + "\n";
  return text;
}

std::optional<std::string> AppSettings::value(std::string_view key) const {
  for (auto line = lines_.rbegin(); line != lines_.rend(); ++line) {
    if (line->key != key) continue;
    const std::string_view text = line->text;
    // Only the first "=" separates: "a=b=c" has the value "b=c".
    return std::string(trimmed(text.substr(text.find('=') + 1)));
  }
  return std::nullopt;
}

void AppSettings::set(std::string_view key, std::string_view value) {
  // The value must not contain a line break, because parse would read the rest as a line of its
  // own.
  std::string text = std::string(key) + "=" + std::string(value);
  auto first =
      std::find_if(lines_.begin(), lines_.end(), [&](const Line& line) { return line.key == key; });
  if (first == lines_.end()) {
    lines_.push_back({std::string(key), std::move(text)});
    return;
  }
  // The first line keeps its place among the comments around it. Later lines with the key must go,
  // or value, searching from the end, would still find the old setting.
  first->text = std::move(text);
  lines_.erase(
      std::remove_if(first + 1, lines_.end(), [&](const Line& line) { return line.key == key; }),
      lines_.end());
}

void AppSettings::erase(std::string_view key) {
  // Removes all lines with the key; one left behind would come into force again.
  lines_.erase(std::remove_if(lines_.begin(), lines_.end(),
                              [&](const Line& line) { return line.key == key; }),
               lines_.end());
}

int AppSettings::integer(std::string_view key, int fallback, int low, int high) const {
  const std::optional<std::string> text = value(key);
  if (!text || text->empty()) return fallback;
  int number = 0;
  const char* end = text->data() + text->size();
  const auto [stop, error] = std::from_chars(text->data(), end, number);
  // The whole text must be a number within low and high, both included. "12px" or a number out of
  // range gives the fallback and is not moved to the nearest limit.
  if (error != std::errc{} || stop != end || number < low || number > high) return fallback;
  return number;
}

bool AppSettings::flag(std::string_view key, bool fallback) const {
  const std::optional<std::string> text = value(key);
  if (!text) return fallback;
  // Spelling is exact, so "True" gives the fallback.
  if (*text == "1" || *text == "true" || *text == "on") return true;
  if (*text == "0" || *text == "false" || *text == "off") return false;
  return fallback;
}

std::string AppSettings::choice(std::string_view key, const std::vector<std::string_view>& choices,
                                std::string_view fallback) const {
  const std::optional<std::string> text = value(key);
  if (text && std::find(choices.begin(), choices.end(), *text) != choices.end()) return *text;
  // The fallback is returned as it is, without being looked up among the choices.
  return std::string(fallback);
}

} // namespace mirabo
