/*
 * Translates between two text values in AppSettings and the style and spellings the guide works
 * with. Learning from a run parses the stored pairs, lets the run's lines add to them and stores
 * the list again if it differs. guideSpellingsFor then picks the built-in Hepburn set, the learned
 * set or none by the stored style. Only the settings in memory change here; the caller has to save
 * them.
 */
#include "settings/guide_spelling_settings.h"

#include <algorithm>
#include <string>
#include <string_view>
#include <vector>

#include "engine/utf.h"

namespace mirabo {
namespace {

// The position of a name is the numeric value of its GuideStyle, because reading casts the index
// and writing indexes with the style. Reordering these alone would make stored names select other
// styles.
constexpr std::string_view StyleNames[] = {"standard", "hepburn", "learned"};

} // namespace

GuideStyle guideStyleOf(const AppSettings& settings) {
  const std::string name = settings.choice(
      GuideStyleKey, std::vector<std::string_view>(std::begin(StyleNames), std::end(StyleNames)),
      StyleNames[0]);
  for (size_t i = 0; i < std::size(StyleNames); ++i)
    if (name == StyleNames[i]) return static_cast<GuideStyle>(i);
  return GuideStyle::Standard;
}

void setGuideStyle(AppSettings& settings, GuideStyle style) {
  const size_t index = static_cast<size_t>(style);
  // A style outside the table is stored as "standard" instead of reading past its end.
  settings.set(GuideStyleKey, StyleNames[index < std::size(StyleNames) ? index : 0]);
}

GuideSpellings learnedSpellingsOf(const AppSettings& settings, const KanaRomajiTable& table) {
  GuideSpellings learned;
  const std::string value = settings.value(LearnedSpellingsKey).value_or("");
  std::string_view rest = value;
  while (!rest.empty()) {
    // Offsets are UTF-8 bytes: in "し:shi つ:tsu" the first space is at 7, so the pair is bytes 0 to
    // 6 and the rest starts at 8. Without a space the pair takes all that is left, and the clamp
    // below keeps the removal within the view.
    const size_t space = std::min(rest.find(' '), rest.size());
    const std::string_view pair = rest.substr(0, space);
    rest.remove_prefix(std::min(space + 1, rest.size()));
    const size_t colon = pair.find(':');
    // Doubled spaces give an empty pair, which ends here too.
    if (colon == std::string_view::npos) continue;
    learned.prefer(utf8ToUtf16(pair.substr(0, colon)), utf8ToUtf16(pair.substr(colon + 1)), table);
  }
  return learned;
}

void setLearnedSpellings(AppSettings& settings, const GuideSpellings& learned) {
  std::u16string value;
  for (const GuideSpellings::Choice& choice : learned.choices()) {
    if (!value.empty()) value.push_back(u' ');
    value += choice.kana + u":" + choice.spelling;
  }
  settings.set(LearnedSpellingsKey, utf16ToUtf8(value));
}

bool learnFromRun(AppSettings& settings, const TypingRun& run, const KanaRomajiTable& table) {
  GuideSpellings learned = learnedSpellingsOf(settings, table);
  const std::vector<GuideSpellings::Choice> before = learned.choices();
  for (const auto& line : run.lines) learnSpellings(*line, table, learned);
  const std::vector<GuideSpellings::Choice> after = learned.choices();
  // Both ends are passed for each list, so a different length counts as a change as well as a
  // different spelling or order.
  const bool changed =
      !std::equal(before.begin(), before.end(), after.begin(), after.end(),
                  [](const GuideSpellings::Choice& a, const GuideSpellings::Choice& b) {
                    return a.kana == b.kana && a.spelling == b.spelling;
                  });
  if (changed) setLearnedSpellings(settings, learned);
  return changed;
}

std::shared_ptr<const GuideSpellings> guideSpellingsFor(const AppSettings& settings,
                                                        const KanaRomajiTable& table) {
  switch (guideStyleOf(settings)) {
  case GuideStyle::Hepburn:
    return std::make_shared<const GuideSpellings>(GuideSpellings::hepburn(table));
  case GuideStyle::Learned:
    return std::make_shared<const GuideSpellings>(learnedSpellingsOf(settings, table));
  default:
    return nullptr;
  }
}

} // namespace mirabo
