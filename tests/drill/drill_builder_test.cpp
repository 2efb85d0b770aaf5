/*
 * Checks how buildDrill makes practice lines for a list of focus kana out of the user's sentences
 * and dictionary words. The parameterised test runs the same rules over different mixes of
 * sources: lines come from the sources, can be typed, hold the first focus kana often enough and
 * repeat for the same seed. The other tests cover order, seeds and empty results, and the reading
 * of sentences from a document file. They share one fixture, whose texts are chosen for the kana
 * they hold, so changing a word there can upset several tests.
 */
#include "drill/drill_builder.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>
#include <vector>

#include "docs/document.h"
#include "engine/utf.h"

namespace mirabo {
namespace {

const KanaRomajiTable& table() {
  return programRomajiTable();
}

// Two documents' sentences (one of them untypable, one too long to be a line) and a few words.
DrillSources fixtureSources() {
  DrillSources s;
  s.sentences = {
      {u"犬が走る。", u"いぬがはしる。"},
      {u"布を縫う。", u"ぬのをぬう。"},
      {u"今日は晴れ。", u"きょうははれ。"},
      {u"沼のほとり。", u"ぬまのほとり。"},
      {u"☃ぬ", u"☃ぬ"},
      {u"長い文", std::u16string(90, u'ぬ')},
      {u"船に乗る。", u"ふねにのる。"},
  };
  // Each reading holds ぬ, ね or ふ, so any of these words serves the widest focus used below.
  s.words = {
      {u"犬", u"いぬ", 100},       {u"布", u"ぬの", 200},       {u"沼", u"ぬま", 300},
      {u"絹", u"きぬ", 400},       {u"狐", u"きつね", 450},     {u"船", u"ふね", 500},
      {u"風船", u"ふうせん", 600}, {u"古本", u"ふるほん", 700}, {u"羽", u"はね", 800},
      {u"骨", u"ほね", 900},
  };
  return s;
}

// Looks at the reading, since kanji in the display text hide the kana: 犬 has ぬ only in いぬ.
bool holds(const DrillLine& line, char16_t kana) {
  return line.reading.find(kana) != std::u16string::npos;
}

struct DrillCase {
  const char* name;
  // Must not be empty: the test takes the first kana as the one to count.
  std::vector<char16_t> focus;
  bool withSentences;
  bool withWords;
};

class DrillBuilderTest : public ::testing::TestWithParam<DrillCase> {};

TEST_P(DrillBuilderTest, LinesOfTheUsersTextsThatTrainTheFocus) {
  const DrillCase& c = GetParam();
  DrillSources sources = fixtureSources();
  if (!c.withSentences) sources.sentences.clear();
  if (!c.withWords) sources.words.clear();
  const Drill drill = buildDrill(c.focus, sources, 20261226, table());
  ASSERT_FALSE(drill.lines.empty());
  EXPECT_EQ(drill.focus, c.focus);

  std::set<std::u16string> sentences, words;
  // The tab binds a text to its own reading, so a line with the right text but another line's
  // reading is not found.
  for (const DrillLine& s : sources.sentences) sentences.insert(s.displayText + u"\t" + s.reading);
  for (const DrillWord& w : sources.words) words.insert(w.surface + u"\t" + w.reading);
  int32_t letters = 0;
  int withFocus = 0;
  for (const DrillLine& line : drill.lines) {
    SCOPED_TRACE(utf16ToUtf8(line.reading));
    EXPECT_TRUE(isTypableReading(line.reading, table()));
    letters += guideLetters(line.reading, table());
    if (holds(line, c.focus[0])) ++withFocus;
    if (sentences.count(line.displayText + u"\t" + line.reading)) continue;
    // Otherwise words of the dictionary joined with spaces, in display text and reading alike.
    size_t d = 0, r = 0;
    // After the last word the end is the size, so the index becomes size + 1 and the loop stops.
    // An index equal to the size means a trailing space, which gives an empty word and fails.
    while (d <= line.displayText.size() && r <= line.reading.size()) {
      const size_t dEnd = std::min(line.displayText.find(u' ', d), line.displayText.size());
      const size_t rEnd = std::min(line.reading.find(u' ', r), line.reading.size());
      EXPECT_TRUE(words.count(line.displayText.substr(d, dEnd - d) + u"\t" +
                              line.reading.substr(r, rEnd - r)));
      d = dEnd + 1;
      r = rEnd + 1;
    }
  }
  EXPECT_GE(withFocus * 10, static_cast<int>(drill.lines.size()) * 6);
  // The few sentences of the fixture are not expected to fill a drill alone, so the minimum length
  // applies only with words.
  if (c.withWords) {
    EXPECT_GE(letters, MinDrillKeystrokes);
    EXPECT_GE(drill.lines.size(), 8u);
  }
  // The same totals and texts give the same drill for the same seed.
  const Drill again = buildDrill(c.focus, sources, 20261226, table());
  ASSERT_EQ(again.lines.size(), drill.lines.size());
  for (size_t i = 0; i < drill.lines.size(); ++i) {
    EXPECT_EQ(again.lines[i].displayText, drill.lines[i].displayText);
    EXPECT_EQ(again.lines[i].reading, drill.lines[i].reading);
  }
}

INSTANTIATE_TEST_SUITE_P(
    Sources, DrillBuilderTest,
    ::testing::Values(DrillCase{"sentences_and_words", {u'ぬ', u'ね', u'ふ'}, true, true},
                      DrillCase{"words_only", {u'ぬ', u'ね', u'ふ'}, false, true},
                      DrillCase{"sentences_only", {u'ぬ', u'ね'}, true, false},
                      DrillCase{"one_focus", {u'ぬ'}, true, true}),
    [](const ::testing::TestParamInfo<DrillCase>& info) { return std::string(info.param.name); });

TEST(DrillBuilderTest, TheUsersSentencesComeFirst) {
  const Drill drill = buildDrill({u'ぬ', u'ね', u'ふ'}, fixtureSources(), 7, table());
  std::set<std::u16string> focusSentences{u"犬が走る。", u"布を縫う。", u"沼のほとり。"};
  // The three typable sentences with ぬ, before any line of words with it.
  std::vector<std::u16string> firstFocusLines;
  for (const DrillLine& line : drill.lines)
    if (holds(line, u'ぬ') && firstFocusLines.size() < 3)
      firstFocusLines.push_back(line.displayText);
  // Compared as sets because the seed may shuffle the three sentences among themselves. A word
  // line coming earlier would take one of the three places and show up here.
  EXPECT_EQ(std::set<std::u16string>(firstFocusLines.begin(), firstFocusLines.end()),
            focusSentences);
  // Both hold ぬ, so only the rules on typing and length keep them out.
  for (const DrillLine& line : drill.lines) {
    EXPECT_NE(line.displayText, u"☃ぬ");
    EXPECT_NE(line.displayText, u"長い文");
  }
}

TEST(DrillBuilderTest, AnotherSeedAnotherOrder) {
  std::set<std::u16string> firstLines;
  for (uint64_t seed : {1, 2, 3, 4, 5, 6})
    firstLines.insert(buildDrill({u'ぬ'}, fixtureSources(), seed, table()).lines[0].displayText);
  // Two seeds may well agree on the first line, so it is enough that the six do not all agree.
  EXPECT_GT(firstLines.size(), 1u);
}

TEST(DrillBuilderTest, NoFocusOrNothingWithItGivesNoLines) {
  EXPECT_TRUE(buildDrill({}, fixtureSources(), 1, table()).lines.empty());
  // No fixture reading holds ゐ, and a drill that cannot train its focus must be empty rather than
  // filled with other lines.
  EXPECT_TRUE(buildDrill({u'ゐ'}, fixtureSources(), 1, table()).lines.empty());
}

TEST(DrillBuilderTest, SentencesOfADocumentFile) {
  const std::vector<DocumentLine> lines = {{u"犬が走る。", u"いぬがはしる。"},
                                           {u"布。", u"ぬの。"}};
  const std::vector<unsigned char> file = composeDocument(u"題", lines, nullptr);
  const std::vector<DrillLine> sentences = documentSentences(file.data(), file.size());
  ASSERT_EQ(sentences.size(), 2u);
  EXPECT_EQ(sentences[1].displayText, u"布。");
  EXPECT_EQ(sentences[1].reading, u"ぬの。");
  // Longer than the 360-byte head, so it is refused for its magic and not for its size; the 100
  // bytes below are refused for their size.
  const unsigned char foreign[400] = {'X'};
  EXPECT_TRUE(documentSentences(foreign, sizeof foreign).empty());
  EXPECT_TRUE(documentSentences(file.data(), 100).empty());
}

} // namespace
} // namespace mirabo
