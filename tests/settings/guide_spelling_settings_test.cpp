/*
 * Guide styles and learned spellings are taken through settings text and back, using the program's
 * own romaji table to judge which spellings are valid. A style name picks the spellings for new
 * runs, while finished runs add to the learned list that the learned style reads. Text that cannot
 * be understood falls back to the standard style or loses just the damaged entry.
 */
#include "settings/guide_spelling_settings.h"

#include <gtest/gtest.h>

#include <string>

namespace mirabo {
namespace {

const KanaRomajiTable& table() {
  return programRomajiTable();
}

TEST(GuideSpellingSettingsTest, StyleFromTheFile) {
  struct Case {
    const char* text;
    GuideStyle style;
  } cases[] = {
      {"", GuideStyle::Standard},
      {"guide_spelling=hepburn\n", GuideStyle::Hepburn},
      {"guide_spelling = learned\n", GuideStyle::Learned},
      {"guide_spelling=standard\n", GuideStyle::Standard},
      {"guide_spelling=kunrei\n", GuideStyle::Standard},
      {"guide_spelling\n", GuideStyle::Standard},
  };
  // An unknown name such as kunrei and a line without = both count as no setting.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    EXPECT_EQ(guideStyleOf(AppSettings::parse(c.text)), c.style);
  }
}

TEST(GuideSpellingSettingsTest, StyleAndLearnedSpellingsSurviveTheFile) {
  AppSettings settings = AppSettings::parse("# mine\nother=1\n");
  setGuideStyle(settings, GuideStyle::Learned);
  GuideSpellings learned;
  learned.prefer(u"し", u"shi", table());
  learned.prefer(u"しゃ", u"sha", table());
  setLearnedSpellings(settings, learned);
  // Parsing the composed text again shows that the kana survive as bytes in the file, not just in
  // memory.
  const AppSettings again = AppSettings::parse(settings.compose());
  EXPECT_EQ(guideStyleOf(again), GuideStyle::Learned);
  EXPECT_EQ(again.value("other"), "1");
  const auto spellings = guideSpellingsFor(again, table());
  ASSERT_TRUE(spellings);
  EXPECT_EQ(spellings->preferred(u"し"), u"shi");
  EXPECT_EQ(spellings->preferred(u"しゃ"), u"sha");
  // A kana without a preference gives an empty text, not its standard spelling.
  EXPECT_EQ(spellings->preferred(u"ち"), u"");
}

TEST(GuideSpellingSettingsTest, DamagedLearnedSpellingsAreLeftOut) {
  // Entries are parted by spaces, each a kana, a colon and its spelling. Of the seven here, し:shi
  // and ちゃ:cha are kept; a bad entry between them does not stop the reading.
  const AppSettings settings = AppSettings::parse(
      "guide_spelling=learned\nguide_learned=し:shi つ:qq ::: ち ん:nn \xff\xfe:x ちゃ:cha\n");
  const GuideSpellings learned = learnedSpellingsOf(settings, table());
  EXPECT_EQ(learned.preferred(u"し"), u"shi");
  EXPECT_EQ(learned.preferred(u"ちゃ"), u"cha");
  EXPECT_EQ(learned.choices().size(), 2u);
}

TEST(GuideSpellingSettingsTest, TheStandardStyleChangesNothing) {
  // Callers get null for the standard style and must test for it before asking for a preference.
  EXPECT_EQ(guideSpellingsFor(AppSettings::parse(""), table()), nullptr);
  const auto hepburn = guideSpellingsFor(AppSettings::parse("guide_spelling=hepburn"), table());
  ASSERT_TRUE(hepburn);
  EXPECT_EQ(hepburn->preferred(u"つ"), u"tsu");
}

} // namespace
} // namespace mirabo

namespace mirabo {
namespace {

// The runs a user stores teach the spelling typed last for each kana; nothing new, no change.
TEST(GuideSpellingSettingsTest, LearningFromStoredRuns) {
  FixedClock clock;
  struct Case {
    const char* keys; // typed for しかつ
    bool changed;
    const char* learned;
  } cases[] = {
      {"shikatu", true, "か:ka し:shi つ:tu"},
      {"shikatu", false, "か:ka し:shi つ:tu"},
      {"sikatsu", true, "か:ka し:si つ:tsu"},
  };
  // One settings object serves all cases, so each run is compared with what the runs before it
  // taught. That is why the same keys report a change the first time and none the second.
  AppSettings settings = AppSettings::parse("guide_spelling=learned\n");
  for (const Case& c : cases) {
    SCOPED_TRACE(c.keys);
    TypingRun run(clock);
    run.addLine(u"しかつ", u"しかつ");
    run.addLine(u"", u""); // nothing to type, nothing learned
    run.beginTyping();
    // In the third case si replaces shi and tsu replaces tu, while か:ka stays. The list stands in
    // the order か, し, つ, though し is typed first.
    for (const char* k = c.keys; *k; ++k) run.typeKey(static_cast<char16_t>(*k));
    ASSERT_TRUE(run.finished);
    EXPECT_EQ(learnFromRun(settings, run, table()), c.changed);
    EXPECT_EQ(settings.value(LearnedSpellingsKey), c.learned);
  }
  // The pointer is used without a test because the learned style is set above and spellings have
  // been stored.
  EXPECT_EQ(guideSpellingsFor(settings, table())->preferred(u"つ"), u"tsu");
}

} // namespace
} // namespace mirabo
