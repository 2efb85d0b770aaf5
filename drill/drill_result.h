#pragma once
// The line a drill's Result screen adds: the focus kana's miss rate and median time in this run
// against its totals before it, 「ぬ：ミス 12% → 4%、0.41秒 → 0.33秒」 (both truncated, "-" for a
// figure without keys).
#include <string>

#include "engine/kana_romaji_table.h"
#include "engine/key_stats.h"

namespace mirabo {

std::u16string drillResultText(char16_t kana, const KeyStats& before, const KeyStats& run,
                               const KanaRomajiTable& table);

// The notice of the drill command below MinWeakKeyCount counted keys is the weak-key sheet's;
// this one says that no line holds the weakest kana.
std::u16string drillNothingToPractiseText();

} // namespace mirabo
