/*
 * Runs drillWords against the real reading dictionary instead of a fixture. General rules are
 * checked on all the words returned, then a few known words are looked up to show what is let in
 * and what is kept out.
 */
#include "drill/drill_words.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <memory>
#include <string>

#include "drill/drill_builder.h"
#include "engine/utf.h"

namespace mirabo {
namespace {

const ReadingDictionary& dictionary() {
  // Loaded on the first call and shared by the tests of this program. The path macro must name a
  // readable dictionary, since the result is dereferenced.
  static const std::unique_ptr<ReadingDictionary> loaded = [] {
    std::FILE* file = std::fopen(MIRABO_READING_DICTIONARY, "rb");
    auto d = file ? ReadingDictionary::fromFile(file) : nullptr;
    if (file) std::fclose(file);
    return d;
  }();
  return *loaded;
}

bool isKanjiOrKana(char16_t c) {
  // ぁ to ヺ spans hiragana and katakana in one range; 々 and ー lie outside it and are named
  // separately.
  return (c >= 0x4E00 && c <= 0x9FFF) || c == u'々' || (c >= u'ぁ' && c <= u'ヺ') || c == u'ー';
}

const DrillWord* find(const std::vector<DrillWord>& words, std::u16string_view surface) {
  auto at = std::find_if(words.begin(), words.end(),
                         [&](const DrillWord& w) { return w.surface == surface; });
  // Points into the vector, so it is valid only while that is alive and unchanged.
  return at == words.end() ? nullptr : &*at;
}

TEST(DrillWordsTest, RealCommonWordsThatHoldTheKana) {
  const KanaRomajiTable& table = programRomajiTable();
  const std::vector<DrillWord> words = drillWords(dictionary(), u"ぬたじ", table);
  // Enough words that the checks in the loop below mean something; an empty list would pass them
  // all.
  ASSERT_GT(words.size(), 100u);
  for (const DrillWord& w : words) {
    SCOPED_TRACE(utf16ToUtf8(w.surface));
    // One of the kana is enough; a word need not hold all three.
    EXPECT_NE(w.reading.find_first_of(u"ぬたじ"), std::u16string::npos);
    EXPECT_GE(w.reading.size(), 2u);
    EXPECT_TRUE(std::all_of(w.surface.begin(), w.surface.end(), isKanjiOrKana));
    EXPECT_TRUE(isTypableReading(w.reading, table));
  }
  EXPECT_TRUE(
      std::is_sorted(words.begin(), words.end(),
                     [](const DrillWord& a, const DrillWord& b) { return a.cost < b.cost; }));
  struct Case {
    std::u16string_view surface, reading; // reading empty: must not be among them
  } cases[] = {
      {u"犬", u"いぬ"},
      {u"布", u"ぬの"},
      {u"勉強", u""} /* no た, ぬ or じ */,
      {u"田中", u""} /* a name */,
      {u"北海道", u""} /* a place */,
      {u"ぬ", u""} /* one kana */,
      {u"た", u""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(utf16ToUtf8(c.surface));
    const DrillWord* w = find(words, c.surface);
    if (c.reading.empty()) {
      EXPECT_EQ(w, nullptr);
    } else {
      ASSERT_NE(w, nullptr);
      EXPECT_EQ(w->reading, c.reading);
    }
  }
}

TEST(DrillWordsTest, NoKanaNoWords) {
  EXPECT_TRUE(drillWords(dictionary(), u"", programRomajiTable()).empty());
}

} // namespace
} // namespace mirabo
