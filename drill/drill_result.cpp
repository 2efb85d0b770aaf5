/*
 * Builds one line comparing a kana's figures from two sets of key statistics, the earlier ones
 * left of each arrow. Both sides pass through the same helpers, so they truncate alike.
 */
#include "drill/drill_result.h"

#include <cstdio>

#include "drill/weak_focus.h"

namespace mirabo {
namespace {

// Widens byte by byte, so it holds only for ASCII; 秒 is therefore appended as a UTF-16 literal.
std::u16string ascii(const char* text) {
  std::u16string out;
  for (; *text; ++text) out.push_back(static_cast<char16_t>(*text));
  return out;
}

std::u16string percentText(const KanaFigures& f) {
  if (!f.missRate) return u"-";
  char text[16];
  // Widened before multiplying so that misses * 100 cannot wrap; 1 miss in 8 keys gives 12%.
  std::snprintf(text, sizeof text, "%u%%",
                static_cast<unsigned>(uint64_t{f.misses} * 100 / f.keys));
  return ascii(text);
}

std::u16string secondsText(const KanaFigures& f) {
  if (!f.medianMs) return u"-";
  // 1057 ms becomes 105 hundredths, printed as 1.05; %02 keeps the zero.
  const auto hundredths = static_cast<unsigned long long>(*f.medianMs / 10.0);
  char text[32];
  std::snprintf(text, sizeof text, "%llu.%02llu", hundredths / 100, hundredths % 100);
  return ascii(text) + u"秒";
}

} // namespace

std::u16string drillResultText(char16_t kana, const KeyStats& before, const KeyStats& run,
                               const KanaRomajiTable& table) {
  const KanaFigures was = kanaFigures(before, kana, table);
  const KanaFigures now = kanaFigures(run, kana, table);
  return std::u16string(1, kana) + u"：ミス " + percentText(was) + u" → " + percentText(now) +
         u"、" + secondsText(was) + u" → " + secondsText(now);
}

std::u16string drillNothingToPractiseText() {
  return u"苦手なキーを含む文や言葉が見つかりませんでした。";
}

} // namespace mirabo
