#include "reading/word_readings.h"

#include "engine/utf.h"
#include "reading_test_dictionary.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace mirabo {
namespace {

// A word as "surface=reading", with ? for a word the dictionary lacks, ~ for a close call and
// ! for the user's own reading.
std::string describe(std::u16string_view sentence, const WordReading& w) {
  std::string s =
      utf16ToUtf8(sentence.substr(w.begin, w.end - w.begin)) + "=" + utf16ToUtf8(w.reading);
  if (w.doubt == WordDoubt::Unknown) s += "?";
  if (w.doubt == WordDoubt::CloseCall) s += "~";
  if (w.fromUser) s += "!";
  return s;
}

std::string describe(std::u16string_view sentence, const std::vector<WordReading>& words) {
  std::string s;
  for (const WordReading& w : words) {
    if (!s.empty()) s += ' ';
    s += describe(sentence, w);
  }
  return s;
}

CorrectedReadings userWords(const char* file) {
  return CorrectedReadings(parseUserReadings(file), nullptr);
}

struct WordsCase {
  const char* sentence;
  const char* userFile; // UserReadings.txt
  const char* words;
};

const WordsCase kWordsCases[] = {
    {"今日は晴れ。", "", "今日=きょう は=は 晴れ=はれ 。=。"},
    {"風車が回る。", "", "風車=かざぐるま~ が=が 回る=まわる 。=。"},
    {"寒気がする。", "", "寒気=さむけ~ が=が する=する 。=。"},
    // Read from its kanji, not from the dictionary.
    {"檸檬を買う。", "", "檸檬=檸檬? を=を 買う=かう 。=。"},
    // A number and its counter are one word: its reading is not the sum of theirs.
    {"鉛筆を3本買った。", "", "鉛筆=えんぴつ を=を 3本=3ぼん 買っ=かっ た=た 。=。"},
    {"一本の木", "", "一本=いっぽん の=の 木=き"},
    // A reading a rule chose over the dictionary's (なに) is not in doubt.
    {"何の話ですか。", "", "何=なん の=の 話=はなし です=です か=か 。=。"},
    // The user's words come first and are never in doubt; spaces belong to no word.
    {"今日は 辛い", "今日\tこんにち\n辛い\tからい\n", "今日=こんにち! は=は 辛い=からい!"},
    {"あの方が来た。", "# mine\n方が\tかたが\n", "あの=あの 方が=かたが! 来=き た=た 。=。"},
    // Letters and digits are typed as they are written, never doubted.
    {"ＣＤを2枚買う。", "", "ＣＤ=ＣＤ を=を 2枚=2まい 買う=かう 。=。"},
    {"", "", ""},
};

TEST(SentenceWords, CutsTheSentenceIntoItsWordsWithTheirReadingsAndDoubts) {
  for (const WordsCase& c : kWordsCases) {
    SCOPED_TRACE(c.sentence);
    const CorrectedReadings user = userWords(c.userFile);
    const std::u16string sentence = utf8ToUtf16(c.sentence);
    EXPECT_EQ(describe(sentence, sentenceWords(&testing::shippedEngine(), &user, sentence)),
              c.words);
  }
}

TEST(SentenceWords, TheWordsReadTogetherAreTheLinesReading) {
  for (const char* text : {"あの方が来た。", "四月一日に3本買った。", "ＡＩと２０２４年",
                           "今日は 辛い", "一行目\n二行目\r\n三"}) {
    SCOPED_TRACE(text);
    const std::u16string sentence = utf8ToUtf16(text);
    std::u16string whole;
    testing::shippedEngine().reading(sentence, whole);
    std::u16string joined;
    std::uint32_t previousEnd = 0;
    for (const WordReading& w : sentenceWords(&testing::shippedEngine(), nullptr, sentence)) {
      joined += sentence.substr(previousEnd, w.begin - previousEnd); // spaces, line breaks
      joined += w.reading;
      previousEnd = w.end;
    }
    EXPECT_EQ(utf16ToUtf8(joined), utf16ToUtf8(whole));
  }
}

struct AlternativesCase {
  const char* sentence;
  const char* word;
  const char* alternative; // the likeliest of the word's alternatives
};

const AlternativesCase kAlternativesCases[] = {
    {"風車が回る。", "風車", "ふうしゃ"}, {"今日は晴れ。", "今日", "こんにち"},
    {"工場に行く。", "工場", "こうば"},   {"寒気がする。", "寒気", "かんき"},
    {"上手に話す。", "上手", "うわて"},
};

TEST(SentenceWords, OffersTheOtherReadingsTheDictionaryHoldsLikeliestFirst) {
  for (const AlternativesCase& c : kAlternativesCases) {
    SCOPED_TRACE(c.sentence);
    const std::u16string sentence = utf8ToUtf16(c.sentence);
    const auto words = sentenceWords(&testing::shippedEngine(), nullptr, sentence);
    const auto word = std::find_if(words.begin(), words.end(), [&](const WordReading& w) {
      return utf16ToUtf8(sentence.substr(w.begin, w.end - w.begin)) == c.word;
    });
    ASSERT_NE(word, words.end());
    const auto& alternatives = word->alternatives;
    ASSERT_FALSE(alternatives.empty());
    EXPECT_EQ(utf16ToUtf8(alternatives.front()), c.alternative);
    EXPECT_EQ(std::find(alternatives.begin(), alternatives.end(), word->reading),
              alternatives.end())
        << "the reading shown is no alternative to itself";
    std::vector<std::u16string> unique = alternatives;
    std::sort(unique.begin(), unique.end());
    EXPECT_EQ(std::unique(unique.begin(), unique.end()), unique.end()) << "each reading once";
  }
}

TEST(ReadingsOfSurface, AreTheDictionarysReadingsOfExactlyThatSurface) {
  const struct {
    const char* surface;
    const char* readings; // the likeliest first
  } cases[] = {
      {"工場", "こうじょう こうば"}, // each reading once
      {"車風", ""},                  // no such word: its kanji are not asked
      {"方が", ""},                  // a word and a particle are no entry
      {"", ""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.surface);
    std::string readings;
    for (const std::u16string& r :
         testing::shippedEngine().readingsOfSurface(utf8ToUtf16(c.surface))) {
      if (!readings.empty()) readings += ' ';
      readings += utf16ToUtf8(r);
    }
    EXPECT_EQ(readings, c.readings);
  }
}

TEST(SentenceWords, WithoutTheEngineOnlyTheUsersWordsAreKnown) {
  const CorrectedReadings user = userWords("辛い\tからい\n");
  const std::u16string sentence = u"人生は辛い。";
  EXPECT_EQ(describe(sentence, sentenceWords(nullptr, &user, sentence)), "辛い=からい!");
  EXPECT_TRUE(sentenceWords(nullptr, nullptr, sentence).empty());
}

TEST(SentenceWords, TheDialogOpensOnTheFirstDoubtfulWord) {
  const std::u16string doubtful = u"今日はあの風車が回る。";
  const auto words = sentenceWords(&testing::shippedEngine(), nullptr, doubtful);
  const std::size_t first = firstDoubtfulWord(words);
  ASSERT_LT(first, words.size());
  EXPECT_EQ(describe(doubtful, words[first]), "風車=かざぐるま~");
  EXPECT_EQ(firstDoubtfulWord(sentenceWords(&testing::shippedEngine(), nullptr, u"今日は晴れ。")),
            0u);
  EXPECT_EQ(firstDoubtfulWord({}), 0u);
}

} // namespace
} // namespace mirabo
