/*
 * Parses the lines of a tab-separated sentence set and the text of a floor file, and judges
 * readings and tallies against them. parseEvalLine yields the accepted readings that
 * readingMatches later compares with the engine's output, ignoring spaces. The caller counts the
 * outcomes into tallies, and floorBreaches sets those against the floors filled in by parseFloors.
 * No state is kept between calls; errors come back as text for the caller to print.
 */
#include "tools/reading_eval_score.h"

#include "engine/utf.h"

#include <charconv>
#include <cstdio>

namespace mirabo {
namespace {

// Empty fields are kept, so two tabs in a row give an empty one that parseEvalLine can refuse. The
// views point into line and last only as long as its text.
std::vector<std::string_view> splitTabs(std::string_view line) {
  std::vector<std::string_view> fields;
  std::size_t start = 0;
  while (true) {
    const std::size_t tab = line.find('\t', start);
    fields.push_back(line.substr(start, tab == std::string_view::npos ? tab : tab - start));
    if (tab == std::string_view::npos) return fields;
    start = tab + 1;
  }
}

bool isSpace(char16_t u) {
  return u == u' ' || u == u'\t' || u == u'\u3000';
}

// What a guide never holds: kanji, and katakana other than the long-vowel mark and the middle dot.
bool unreadable(char16_t u) {
  if ((u >= 0x4E00 && u <= 0x9FFF) || (u >= 0x3400 && u <= 0x4DBF) || u == 0x3005) return true;
  // The range ends just before the middle dot at 30FB and the long-vowel mark at 30FC, which lets
  // both through.
  if (u >= 0x30A1 && u <= 0x30FA) return true;
  // Half-width katakana.
  return u >= 0xFF66 && u <= 0xFF9D;
}

bool holdsUnreadable(std::u16string_view text) {
  for (char16_t u : text)
    if (unreadable(u)) return true;
  return false;
}

std::string_view trimmed(std::string_view text) {
  while (!text.empty() && (text.front() == ' ' || text.front() == '\t')) text.remove_prefix(1);
  while (!text.empty() && (text.back() == ' ' || text.back() == '\t' || text.back() == '\r'))
    text.remove_suffix(1);
  return text;
}

bool parsePercent(std::string_view text, double& value) {
  const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
  // The whole text must be used up, so "90%" is refused at the percent sign. A NaN fails both
  // comparisons and is refused too.
  return ec == std::errc() && end == text.data() + text.size() && value >= 0 && value <= 100;
}

std::string breach(const std::string& what, const Tally& tally, double floor) {
  char text[160];
  std::snprintf(text, sizeof text, "%s: %.1f%% (%d of %d) is below the floor %.1f%%", what.c_str(),
                tally.percent(), tally.right, tally.total, floor);
  return text;
}

// A rounding margin, so that a floor written as the printed figure is reached by it.
constexpr double kMargin = 0.05;

} // namespace

EvalLine parseEvalLine(std::string_view line, EvalCase& out, std::string& error) {
  // Lines split at the newline keep the carriage return of a CRLF file. Left in place it would end
  // up in the last reading, and isSpace does not drop it when readings are compared.
  if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
  if (trimmed(line).empty() || line.front() == '#') return EvalLine::Skip;
  const std::vector<std::string_view> fields = splitTabs(line);
  if (fields.size() < 3) {
    error = "expected category, sentence and reading separated by tabs";
    return EvalLine::Malformed;
  }
  // A tab at the end of a line also makes an empty field and so a malformed line.
  for (std::string_view field : fields) {
    if (trimmed(field).empty()) {
      error = "empty field";
      return EvalLine::Malformed;
    }
  }
  out.category = std::string(fields[0]);
  out.sentence = utf8ToUtf16(fields[1]);
  // From here on out is overwritten piece by piece, so its content counts only when Case is
  // returned.
  out.readings.clear();
  for (std::size_t i = 2; i < fields.size(); ++i) {
    out.readings.push_back(utf8ToUtf16(fields[i]));
    if (holdsUnreadable(out.readings.back())) {
      // Readings start at field 2, so i - 1 numbers them from 1.
      error = "reading " + std::to_string(i - 1) + " holds kanji or katakana";
      return EvalLine::Malformed;
    }
  }
  return EvalLine::Case;
}

std::u16string withoutSpaces(std::u16string_view text) {
  std::u16string out;
  out.reserve(text.size());
  for (char16_t u : text)
    if (!isSpace(u)) out.push_back(u);
  return out;
}

// Spaces are dropped on both sides, so differences in word division do not count as errors. One
// matching alternative is enough; an empty list never matches.
bool readingMatches(std::u16string_view got, const std::vector<std::u16string>& expected) {
  const std::u16string bare = withoutSpaces(got);
  for (const std::u16string& reading : expected)
    if (withoutSpaces(reading) == bare) return true;
  return false;
}

bool parseFloors(std::string_view text, Floors& floors, std::string& error) {
  int number = 0;
  while (!text.empty()) {
    const std::size_t end = text.find('\n');
    const std::string_view line = trimmed(text.substr(0, end));
    // Only moves the start of text, so line stays valid. A last line without a newline uses up the
    // rest and ends the loop.
    text.remove_prefix(end == std::string_view::npos ? text.size() : end + 1);
    ++number;
    if (line.empty() || line.front() == '#') continue;
    // The name ends at the first blank, so a category with a space in its name cannot be given a
    // floor here.
    const std::size_t gap = line.find_first_of(" \t");
    double value = 0;
    if (gap == std::string_view::npos || !parsePercent(trimmed(line.substr(gap)), value)) {
      error = "line " + std::to_string(number) + ": expected a name and a percentage";
      return false;
    }
    const std::string name(line.substr(0, gap));
    if (name == "overall")
      floors.overall = value;
    else if (name == "*")
      floors.everyCategory = value;
    else
      floors.category[name] = value;
  }
  return true;
}

std::vector<std::string> floorBreaches(const Tally& overall,
                                       const std::map<std::string, Tally>& byCategory,
                                       const Floors& floors) {
  std::vector<std::string> breaches;
  // With a floor of 93.5, a result of 93.46, printed as 93.5, passes because 93.51 is compared;
  // 93.44 gives 93.49 and is a breach.
  if (overall.percent() + kMargin < floors.overall)
    breaches.push_back(breach("overall", overall, floors.overall));
  for (const auto& [name, tally] : byCategory) {
    // A category's own floor replaces the general one even when it is lower.
    double floor = floors.everyCategory;
    if (const auto own = floors.category.find(name); own != floors.category.end())
      floor = own->second;
    if (tally.percent() + kMargin < floor) breaches.push_back(breach(name, tally, floor));
  }
  // A floor whose category has no sentences would otherwise go unchecked, so it counts as a
  // breach.
  for (const auto& [name, floor] : floors.category)
    if (!byCategory.contains(name)) breaches.push_back(name + ": no such category in the set");
  return breaches;
}

} // namespace mirabo
