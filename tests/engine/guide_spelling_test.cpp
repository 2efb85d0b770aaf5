/*
 * Checks how chosen romaji spellings change the guide of a typing line and how they are learned
 * back from what was typed. Choices are collected in a GuideSpellings, checked against the
 * program's table, and handed to a line, which is then built, started and fed keys. Learning runs
 * the other way: a finished line is read and its spellings land in a fresh GuideSpellings.
 */
#include "engine/guide_spelling.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/clock.h"
#include "engine/typing_line.h"
#include "tests/engine/test_text.h"

namespace mirabo {
namespace {

const KanaRomajiTable& table() {
  return programRomajiTable();
}

std::shared_ptr<const GuideSpellings> shared(GuideSpellings spellings) {
  return std::make_shared<const GuideSpellings>(std::move(spellings));
}

// The result of prefer is ignored, so a pair that the table refuses would leave no choice behind
// and show up only as a wrong guide.
GuideSpellings
learnedFrom(std::initializer_list<std::pair<std::u16string_view, std::u16string_view>> pairs) {
  GuideSpellings spellings;
  for (const auto& [kana, spelling] : pairs) spellings.prefer(kana, spelling, table());
  return spellings;
}

// The clock is declared before the line because members are initialised in that order and the line
// is constructed from it. The display text is the same for every reading, so the expected guides
// depend on the reading alone.
struct LineFixture {
  FixedClock clock;
  TypingLine line{clock};
  LineFixture(std::shared_ptr<const GuideSpellings> spellings, std::u16string_view reading) {
    line.setGuideSpellings(std::move(spellings));
    line.build(reading, u"表示");
    line.start();
  }
  std::u16string shown() const { return std::u16string(line.guideDisplay()); }
  // A failed assertion leaves only this function, not the test that called it; the checks after
  // the call still run.
  void type(std::u16string_view keys) {
    for (char16_t k : keys) ASSERT_TRUE(line.typeKey(k)) << static_cast<char>(k);
  }
};

TEST(GuideSpellingTest, TheGuideShowsTheChosenSpellingFirst) {
  const auto hepburn = shared(GuideSpellings::hepburn(table()));
  // Only these two kana have a choice; in the learned case つ falls back to the table, so しちゃつ
  // gives ci + tya + tu.
  const auto learned = shared(learnedFrom({{u"し", u"ci"}, {u"ちゃ", u"tya"}}));
  struct Case {
    const char* name;
    std::shared_ptr<const GuideSpellings> spellings;
    std::u16string_view reading, guide;
  } cases[] = {
      {"standard", nullptr, u"しちつふじ", u"sitituhuji"},
      {"standard pairs", nullptr, u"しゃちゅじゃ", u"syachuja"},
      {"hepburn", hepburn, u"しちつふじ", u"shichitsufuji"},
      {"hepburn pairs", hepburn, u"しゃしゅしょちゃちょじゅ", u"shashushochachoju"},
      {"hepburn small tsu doubles the chosen spelling", hepburn, u"まっちゃ", u"maccha"},
      {"hepburn before a single-n", hepburn, u"しんぶん", u"shinbunn"},
      {"hepburn leaves the rest", hepburn, u"かきくけこ", u"kakikukeko"},
      {"learned", learned, u"しちゃつ", u"cityatu"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    LineFixture f(c.spellings, c.reading);
    // Before a key is typed the whole guide and the displayed one must agree. For まっちゃ with
    // Hepburn the small tsu repeats the first letter of the chosen cha: ma + c + cha.
    EXPECT_EQ(f.line.guide(), c.guide);
    EXPECT_EQ(f.shown(), c.guide);
  }
}

// Every spelling is still accepted, and the guide follows what is typed.
TEST(GuideSpellingTest, TheGuideFollowsWhatIsTyped) {
  const auto hepburn = shared(GuideSpellings::hepburn(table()));
  struct Case {
    const char* name;
    std::shared_ptr<const GuideSpellings> spellings;
    std::u16string_view reading, keys, shown;
  } cases[] = {
      {"chosen spelling begun", hepburn, u"しか", u"sh", u"shika"},
      {"another spelling typed", hepburn, u"しか", u"si", u"sika"},
      {"standard spelling typed with the standard guide", nullptr, u"しか", u"sh", u"shika"},
      {"the table's spelling once the chosen no longer fits", hepburn, u"つき", u"tu", u"tuki"},
      {"a pair typed as two", hepburn, u"しゃく", u"shixy", u"shixyaku"},
  };
  // The displayed guide keeps the typed keys and completes them. For つき the t still fits the
  // chosen tsu, but the u does not, so the guide turns to tu and goes on with ki. After shixy the
  // pair is split, and what remains is the a of xya and then ku.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    LineFixture f(c.spellings, c.reading);
    f.type(c.keys);
    EXPECT_EQ(f.shown(), c.shown);
  }
  // A line guided by Hepburn can be typed to its end in other spellings, and the closing ん takes
  // both n.
  LineFixture whole(hepburn, u"しゃしん");
  whole.type(u"syasinn");
  EXPECT_TRUE(whole.line.finished);
}

// A refused call returns false: the spelling is not one for that kana, the kana is ん or っ, or the
// reading is longer than one unit of the table, as しかく is.
TEST(GuideSpellingTest, OnlySpellingsTheTableAcceptsAreChosen) {
  GuideSpellings s;
  EXPECT_FALSE(s.prefer(u"し", u"xx", table()));
  EXPECT_FALSE(s.prefer(u"ん", u"nn", table())); // ん and っ keep their own rules
  EXPECT_FALSE(s.prefer(u"っ", u"xtu", table()));
  EXPECT_FALSE(s.prefer(u"しかく", u"sikaku", table()));
  EXPECT_TRUE(s.prefer(u"し", u"shi", table()));
  EXPECT_TRUE(s.prefer(u"し", u"ci", table())); // the last one chosen holds
  EXPECT_EQ(s.preferred(u"し"), u"ci");
  // A kana without a choice gives an empty text, which the learning test below relies on to tell
  // that nothing was learned.
  EXPECT_EQ(s.preferred(u"ち"), u"");
}

// What a finished line teaches: per kana the spelling typed for it.
TEST(GuideSpellingTest, LearningFromTypedLines) {
  struct Case {
    const char* name;
    std::u16string_view reading, keys;
    std::u16string_view kana, learned; // learned empty: nothing learned for kana
  } cases[] = {
      {"one kana", u"しか", u"shika", u"し", u"shi"},
      {"standard spelling typed", u"しか", u"sika", u"し", u"si"},
      {"a pair as one", u"しゃしん", u"shashinn", u"しゃ", u"sha"},
      {"after a doubled consonant", u"まっちゃ", u"mattya", u"ちゃ", u"tya"},
      {"a pair typed as two", u"きゃく", u"kixyaku", u"ゃ", u"xya"},
      {"after a single-n", u"かんじ", u"kanzi", u"じ", u"zi"},
      {"a single-n's second n", u"かんじ", u"kannji", u"じ", u"ji"},
      {"never ん", u"かんじ", u"kannji", u"ん", u""},
      {"never っ", u"あっち", u"axtuchi", u"っ", u""},
  };
  // The lines are typed without chosen spellings, so what is learned comes from the keys alone. In
  // kannji the second n still belongs to ん, so じ learns ji; in kixyaku the small ゃ is typed by
  // itself and learns xya.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    LineFixture f(nullptr, c.reading);
    f.type(c.keys);
    ASSERT_TRUE(f.line.finished);
    GuideSpellings learned;
    learnSpellings(f.line, table(), learned);
    EXPECT_EQ(learned.preferred(c.kana), c.learned);
  }
}

// The keys complete し and か but not the last し. Although shi was typed in full for the first kana,
// nothing is taken from the line.
TEST(GuideSpellingTest, AnUnfinishedLineTeachesNothing) {
  LineFixture f(nullptr, u"しかし");
  f.type(u"shika");
  GuideSpellings learned;
  learnSpellings(f.line, table(), learned);
  EXPECT_TRUE(learned.empty());
}

} // namespace
} // namespace mirabo
