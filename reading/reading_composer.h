#pragma once
// Turns an analysis into the reading the typing lines use: hiragana for words written with
// kanji or kana, the surface itself for digits, Latin letters and symbols (full-width or not),
// so that "２０２４年" reads "２０２４ねん" and "ＡＩ" stays "ＡＩ".
#include "reading/analyzer.h"

#include <string>
#include <string_view>
#include <vector>

namespace mirabo {

// Katakana (full- and half-width) become hiragana; ー stays, and so do the katakana that have no
// hiragana (ヷ…ヺ); everything else is kept as it is.
std::u16string toHiragana(std::u16string_view text);
void appendHiragana(std::u16string_view text, std::u16string& out);

bool holdsKanaOrKanji(std::u16string_view text);

void composeReading(std::u16string_view text, const std::vector<Morpheme>& path,
                    const Analyzer& analyzer, std::u16string& out);

} // namespace mirabo
