#include "reading/reading_composer.h"

#include <string_view>

namespace mirabo {
namespace {

// U+FF66 … U+FF9D as full-width katakana.
constexpr std::u16string_view kHalfWidthKatakana =
    u"ヲァィゥェォャュョッーアイウエオカキクケコサシスセソタチツテトナニヌネノハヒフヘホマミムメモ"
    u"ヤユヨラリルレロワン";
constexpr std::u16string_view kVoiceable = u"カキクケコサシスセソタチツテトハヒフヘホ";
constexpr std::u16string_view kSemiVoiceable = u"ハヒフヘホ";

bool isKanji(char16_t u) {
  return (u >= 0x4E00 && u <= 0x9FFF) || (u >= 0x3400 && u <= 0x4DBF) ||
         (u >= 0xF900 && u <= 0xFAFF) || (u >= 0x3005 && u <= 0x3007) || u == 0x303B;
}

bool isKana(char16_t u) {
  return (u >= 0x3041 && u <= 0x309F) || (u >= 0x30A0 && u <= 0x30FF && u != 0x30FB) ||
         (u >= 0x31F0 && u <= 0x31FF) || (u >= 0xFF66 && u <= 0xFF9F);
}

char16_t katakanaToHiragana(char16_t u) {
  if (u >= 0x30A1 && u <= 0x30F6) return static_cast<char16_t>(u - 0x60);
  if (u == 0x30FD || u == 0x30FE) return static_cast<char16_t>(u - 0x60);
  return u;
}

// One half-width katakana at text[i], with a following voicing mark folded in; i advances.
char16_t fromHalfWidth(std::u16string_view text, std::size_t& i) {
  const char16_t u = text[i++];
  if (u == 0xFF9E) return u'゛';
  if (u == 0xFF9F) return u'゜';
  char16_t k = kHalfWidthKatakana[u - 0xFF66];
  if (i < text.size() && text[i] == 0xFF9E) {
    if (kVoiceable.find(k) != std::u16string_view::npos) {
      ++i;
      k = static_cast<char16_t>(k + 1);
    } else if (k == u'ウ') {
      ++i;
      k = u'ヴ';
    }
  } else if (i < text.size() && text[i] == 0xFF9F &&
             kSemiVoiceable.find(k) != std::u16string_view::npos) {
    ++i;
    k = static_cast<char16_t>(k + 2);
  }
  return k;
}

} // namespace

void appendHiragana(std::u16string_view text, std::u16string& out) {
  for (std::size_t i = 0; i < text.size();) {
    if (text[i] >= 0xFF66 && text[i] <= 0xFF9F)
      out.push_back(katakanaToHiragana(fromHalfWidth(text, i)));
    else
      out.push_back(katakanaToHiragana(text[i++]));
  }
}

std::u16string toHiragana(std::u16string_view text) {
  std::u16string out;
  out.reserve(text.size());
  appendHiragana(text, out);
  return out;
}

bool holdsKanaOrKanji(std::u16string_view text) {
  for (char16_t u : text)
    if (isKana(u) || isKanji(u)) return true;
  return false;
}

void composeReading(std::u16string_view text, const std::vector<Morpheme>& path,
                    const Analyzer& analyzer, std::u16string& out) {
  for (const Morpheme& m : path) {
    out.append(text.substr(m.spaceBegin, m.begin - m.spaceBegin));
    const std::u16string_view surface = text.substr(m.begin, m.end - m.begin);
    if (!holdsKanaOrKanji(surface))
      out.append(surface);
    else if (m.known())
      appendHiragana(analyzer.readingOf(m), out);
    else
      appendHiragana(surface, out);
  }
}

} // namespace mirabo
