#pragma once
// The guide's spelling in Settings.txt: the style chosen under 設定 → ローマ字の表記, and the
// spellings learned from the user's stored runs for the style that follows them.
//   guide_spelling=standard | hepburn | learned
//   guide_learned=し:shi つ:tsu しゃ:sha ...   (kana, ":", the spelling last typed for it)
#include <memory>

#include "engine/guide_spelling.h"
#include "engine/kana_romaji_table.h"
#include "engine/typing_run.h"
#include "settings/app_settings.h"

namespace mirabo {

inline constexpr char GuideStyleKey[] = "guide_spelling";
inline constexpr char LearnedSpellingsKey[] = "guide_learned";

GuideStyle guideStyleOf(const AppSettings& settings);
void setGuideStyle(AppSettings& settings, GuideStyle style);

// Pairs the table does not accept (a damaged or edited file) are left out.
GuideSpellings learnedSpellingsOf(const AppSettings& settings, const KanaRomajiTable& table);
void setLearnedSpellings(AppSettings& settings, const GuideSpellings& learned);

// Adds what the finished lines of a stored run teach to the learned spellings; true when they
// changed.
bool learnFromRun(AppSettings& settings, const TypingRun& run, const KanaRomajiTable& table);

// What a new run's lines show first: null for the standard style.
std::shared_ptr<const GuideSpellings> guideSpellingsFor(const AppSettings& settings,
                                                        const KanaRomajiTable& table);

} // namespace mirabo
