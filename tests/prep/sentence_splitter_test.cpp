/*
 * Runs splitSentences over tables of texts and compares the resulting sentences, then checks the
 * working copy behind them. The helpers turn a SentenceList into plain strings, and two fake
 * reading services stand in for the real one, to steer the breaks of long lines and to record what
 * was asked. The last test generates random texts and compares the splitter's working copy, unit
 * by unit, with that of a slow and simple reference, breaksByInsertion.
 */
#include "prep/sentence_splitter.h"

#include "engine/utf.h"

#include <gtest/gtest.h>

#include <initializer_list>
#include <random>
#include <string>
#include <vector>

namespace mirabo {
namespace {

using Sentences = std::vector<std::u16string>;

// Hiragana and punctuation read as themselves, anything else as something longer; counts calls.
class FakeReadings : public ReadingService {
public:
  bool readingOf(std::u16string_view text, std::u16string& reading) override {
    ++calls;
    reading.clear();
    if (!answers) {
      return false;
    }
    // Only a single unit can read as itself here. Longer text gets the fixed answer, which differs
    // from any kana or mark asked about, so the splitter finds no place to break there.
    bool kana = text.size() == 1 && ((text[0] >= u'\u3041' && text[0] <= u'\u3096') ||
                                     text[0] == u'、' || text[0] == u'。');
    reading = kana ? std::u16string(text) : u"かんじ";
    return true;
  }
  bool answers = true;
  int calls = 0;
};

// Copies each sentence out, because the sentences point into the list's working copy and split()
// destroys its list on return.
Sentences sentencesOf(const SentenceList& list) {
  Sentences out;
  for (int32_t i = 0; i < list.sentenceCount(); ++i) {
    out.emplace_back(list.sentence(i));
  }
  return out;
}

Sentences split(std::u16string_view text, ReadingService* readings = nullptr) {
  SentenceList list;
  splitSentences(list, text, readings);
  return sentencesOf(list);
}

std::u16string times(int n, std::u16string_view unit) {
  std::u16string s;
  for (int i = 0; i < n; ++i) {
    s += unit;
  }
  return s;
}

// Concatenation by appending to one string (chains of + trip a false warning of some compilers).
std::u16string join(std::initializer_list<std::u16string_view> parts) {
  std::u16string s;
  for (std::u16string_view part : parts) {
    s += part;
  }
  return s;
}

// No reading service is passed, so breaks come from stops, source line ends and the limit of 100
// units alone. The NUL case needs the s suffix: built from a plain literal, the string would
// already end at the NUL and the rest would never reach the splitter. In the last case nine source
// lines of 11 units make 99, so the digit 1 of the tenth line is unit 100 and is cut from the
// digits after it.
TEST(SplitSentences, BreaksTrimsAndDropsEmptyLines) {
  using namespace std::string_literals;
  struct Case {
    const char* name;
    std::u16string text;
    Sentences sentences;
  } cases[] = {
      {"full stop", u"あ。い", {u"あ。", u"い"}},
      {"bracket after the stop", u"あ。」い", {u"あ。」", u"い"}},
      {"only the first bracket", u"あ。」」", {u"あ。」", u"」"}},
      {"bracket without a stop", u"「あ」い", {u"「あ」い"}},
      {"stop already followed by CR LF", u"あ。\r\nい。\r\n", {u"あ。", u"い。"}},
      {"a run of stops", u"。。。", {u"。", u"。", u"。"}},
      {"other marks end nothing", u"あ！い？う.え，お", {u"あ！い？う.え，お"}},
      {"blanks at both ends", u" \tあ い\u3000 \r\n\u3000う\t", {u"あ い", u"う"}},
      {"empty text", u"", {}},
      {"blank and empty lines", u"\r\n\r\n \t\u3000\r\n\r\n", {}},
      {"lone CR and LF end lines", u"あ\rい\nう\n\rえ", {u"あ", u"い", u"う", u"え"}},
      {"CR before a CR LF", u"あ\r\r\nい", {u"あ", u"い"}},
      {"LF after every sentence", u"あ。\nい。\n", {u"あ。", u"い。"}},
      {"LF inside a sentence", u"今日は\n晴れ。\n", {u"今日は", u"晴れ。"}},
      {"CR after the last sentence", u"あ。\r", {u"あ。"}},
      {"text ends at its NUL", u"あ。い\0う。"s, {u"あ。", u"い"}},
      {"150 units", times(150, u"漢"), {times(100, u"漢"), times(50, u"漢")}},
      {"source line ends count toward the length",
       times(10, u"123456789\r\n"),
       {u"123456789", u"123456789", u"123456789", u"123456789", u"123456789", u"123456789",
        u"123456789", u"123456789", u"123456789", u"1", u"23456789"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(split(c.text), c.sentences);
  }
}

// From unit 90 on, a line may end early after a unit whose reading equals itself; at unit 100 it
// ends regardless. Kana at unit 96 therefore gives lines of 96 and 10 units. Kana at unit 89 comes
// before the window, so the line runs on to 88 + 1 + 11 = 100 units and leaves 9. A service that
// fails counts as no match: 95 + 2 + 3 = 100, with 7 left.
TEST(SplitSentences, LongLinesBreakAfterAUnitThatReadsAsItself) {
  struct Case {
    const char* name;
    std::u16string text;
    bool answers;
    Sentences sentences;
  } cases[] = {
      {"kana at unit 96",
       join({times(95, u"漢"), u"あ", times(10, u"漢")}),
       true,
       {join({times(95, u"漢"), u"あ"}), times(10, u"漢")}},
      {"kana at unit 90",
       join({times(89, u"漢"), u"あい", times(5, u"漢")}),
       true,
       {join({times(89, u"漢"), u"あ"}), join({u"い", times(5, u"漢")})}},
      {"kana at unit 89 is too early",
       join({times(88, u"漢"), u"あ", times(20, u"漢")}),
       true,
       {join({times(88, u"漢"), u"あ", times(11, u"漢")}), times(9, u"漢")}},
      {"no kana up to 100", times(120, u"漢"), true, {times(100, u"漢"), times(20, u"漢")}},
      {"a service without answers",
       join({times(95, u"漢"), u"ああ", times(10, u"漢")}),
       false,
       {join({times(95, u"漢"), u"ああ", times(3, u"漢")}), times(7, u"漢")}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    FakeReadings readings;
    readings.answers = c.answers;
    EXPECT_EQ(split(c.text, &readings), c.sentences);
  }
}

// Remembers every question: the service must never be asked about half a character.
class RecordingReadings : public ReadingService {
public:
  bool readingOf(std::u16string_view text, std::u16string& reading) override {
    asked.emplace_back(text);
    // Echoing the text makes every question a match, so a line ends at the first place the
    // splitter asks about.
    reading.assign(text);
    return true;
  }
  std::vector<std::u16string> asked;
};

TEST(SplitSentences, LinesAreNeverCutInsideASurrogatePair) {
  // The limit counts units, not characters. After 99 letters the pair would fill units 100 and
  // 101, so the line ends one unit short and the pair moves on whole. After 98 letters it fills
  // units 99 and 100 and still fits. Sixty pairs are 120 units, split into 50 pairs and 10.
  const std::u16string_view yoshi = u"\U00020BB7"; // 𠮷, two units
  struct Case {
    const char* name;
    std::u16string text;
    bool withReadings;
    Sentences sentences;
  } cases[] = {
      {"pair at units 100 and 101 goes to the next line",
       join({times(99, u"a"), yoshi, u"b"}),
       false,
       {times(99, u"a"), join({yoshi, u"b"})}},
      {"pair at units 99 and 100 stays",
       join({times(98, u"a"), yoshi, u"b"}),
       false,
       {join({times(98, u"a"), yoshi}), u"b"}},
      {"pairs only", times(60, yoshi), false, {times(50, yoshi), times(10, yoshi)}},
      {"the soft rule breaks after the whole pair",
       join({times(89, u"漢"), yoshi, u"漢"}),
       true,
       {join({times(89, u"漢"), yoshi}), u"漢"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    RecordingReadings readings;
    EXPECT_EQ(split(c.text, c.withReadings ? &readings : nullptr), c.sentences);
    // Without a service nothing was recorded, so this loop has work only in the soft rule case,
    // where the pair at units 90 and 91 has to be asked about as one text.
    for (const std::u16string& question : readings.asked) {
      EXPECT_FALSE(question.size() == 1 && isSurrogate(question[0]));
    }
  }
}

TEST(SplitSentences, AsksAtMostTenTimesPerLineAndNeverForShortSentences) {
  FakeReadings readings;
  // 300 units in all, but each stop starts a new line after 6 units, so no line comes near unit
  // 90.
  split(times(50, u"あいうえお。"), &readings);
  EXPECT_EQ(readings.calls, 0);
  // The counter still stands at 0, so the next check sees this text alone. Each sentence has 151
  // units: no kanji matches, the line is cut at unit 100, and 50 kanji and the stop remain.
  split(times(3, join({times(150, u"漢"), u"。"})), &readings);
  EXPECT_EQ(readings.calls, 3 * 10) << "units 90 to 99 of each; the 51 after the break are short";
}

TEST(SplitSentences, SentencesAreTerminatedStringsInsideTheWorkingCopy) {
  SentenceList list;
  splitSentences(list, u"  あ。」\r\nい  ", nullptr);
  ASSERT_EQ(list.sentenceCount(), 2);
  // Take the pointers only after splitting, since filling the working copy may move its storage.
  const char16_t* begin = list.workText.data();
  const char16_t* end = begin + list.workText.size();
  for (const char16_t* s : list.sentenceTable) {
    EXPECT_TRUE(s >= begin && s < end);
  }
  // Building a string from the bare pointer reads up to the first NUL, which shows that the
  // trailing blanks were cut off inside the copy.
  EXPECT_EQ(std::u16string(list.sentenceTable[1]), u"い");
  EXPECT_EQ(list.lineTable.size(), 2u) << "the empty line after the inserted break is no entry";
}

// Every break adds two units, so 100,000 stops make a working copy of 300,000. In the second case
// the bracket stays with its stop, giving one sentence per pair instead of two.
TEST(SplitSentences, ManyBreaksGrowTheCopy) {
  struct Case {
    const char* name;
    std::u16string text;
    size_t sentences;
  } cases[] = {
      {"100,000 stops", std::u16string(100000, u'。'), 100000},
      {"stop and bracket pairs", times(50000, u"。」"), 50000},
      {"100,000 units of text", times(10000, u"今日は晴れ、あ。"), 10000},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    SentenceList list;
    splitSentences(list, c.text, nullptr);
    EXPECT_EQ(static_cast<size_t>(list.sentenceCount()), c.sentences);
  }
}

// The breaks as first written down: insert each one into the working copy, moving its tail.
std::u16string breaksByInsertion(std::u16string_view text, ReadingService* readings) {
  // A lone LF or CR stands for CR LF.
  std::u16string work;
  for (size_t i = 0; i < text.size(); ++i) {
    // A CR LF pair passes through unchanged. In CR CR LF the first CR is lone and gets its own LF,
    // while in LF CR both are lone and become two line ends.
    const bool loneLf = text[i] == u'\n' && (i == 0 || text[i - 1] != u'\r');
    const bool loneCr = text[i] == u'\r' && (i + 1 == text.size() || text[i + 1] != u'\n');
    work += loneLf || loneCr ? std::u16string(u"\r\n") : std::u16string(1, text[i]);
  }
  size_t lineStart = 0;
  // k is the last unit of the line. The inserted CR LF takes k + 1 and k + 2, so the next line and
  // the scan both go on at k + 3.
  auto insertAfter = [&](size_t k) {
    work.insert(k + 1, u"\r\n");
    lineStart = k + 3;
    return k + 3;
  };
  // The size is read anew each round because insertions lengthen the text, and every branch moves
  // i forward itself.
  for (size_t i = 0; i < work.size();) {
    char16_t u = work[i];
    if (u == u'\r' || u == u'\n') {
      // Source line ends are stepped over without resetting lineStart, so they count toward the
      // length but are never a place to break. That is why the limits below use >=: if unit 100 is
      // a CR, the break comes after the next ordinary unit.
      ++i;
    } else if (u == u'。') {
      i = insertAfter(i + 1 < work.size() && work[i + 1] == u'」' ? i + 1 : i);
    } else if (i - lineStart + 1 >= 100) {
      i = insertAfter(i);
    } else if (i - lineStart + 1 >= 90 && readings) {
      // Asking about one unit is enough because the random texts hold no surrogate pairs. Adding
      // some to the alphabet would make this reference ask about halves.
      std::u16string reading;
      bool same = readings->readingOf(std::u16string_view(&work[i], 1), reading) &&
                  reading == std::u16string(1, u);
      i = same ? insertAfter(i) : i + 1;
    } else {
      ++i;
    }
  }
  return work;
}

TEST(SplitSentences, OnePassGivesTheBreaksOfInsertionInPlace) {
  const std::u16string alphabet = u"漢漢漢漢あa。」\r\n \t\u3000";
  // The fixed seed gives the same texts on every run, so a failing round can be repeated.
  std::mt19937 random(20261222);
  for (int round = 0; round < 300; ++round) {
    std::u16string text;
    size_t length = random() % 400;
    for (size_t i = 0; i < length; ++i) {
      // Mostly kanji, so that long lines occur.
      text += random() % 3 ? u'漢' : alphabet[random() % alphabet.size()];
    }
    SCOPED_TRACE(round);
    FakeReadings readings;
    // Both sides can share the service, as its answers depend only on the text asked about and not
    // on earlier calls.
    std::u16string expected = breaksByInsertion(text, &readings);
    SentenceList list;
    splitSentences(list, text, &readings);
    // Equal sizes must be established first, because the loop indexes both strings up to the
    // expected length.
    ASSERT_EQ(list.workText.size(), expected.size());
    for (size_t i = 0; i < expected.size(); ++i) {
      // Separators and trimmed blanks became NUL units; everything else is where it was.
      if (list.workText[i] != u'\0') {
        ASSERT_EQ(list.workText[i], expected[i]) << i;
      }
    }
  }
}

} // namespace
} // namespace mirabo
