/*
 * Takes one TypingLine at a time through its life in romaji. Build turns a reading into the
 * typable reading, a guide and segments; start opens the line; typeKey then accepts or misses
 * letters until the line finishes. The displayed guide changes on the way to whatever spelling
 * fits the letters typed, so many checks compare it after a given key. Tables pin exact spellings
 * first, and later tests type what the display asks for over generated, very long or arbitrary
 * readings. Times come from a clock set by hand.
 */
#include "engine/typing_line.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "tests/engine/test_text.h"

namespace mirabo {
namespace {

using namespace std::literals;
using Segments = std::vector<std::vector<int32_t>>;

// Flattens each segment to four numbers, so that a table row can state it. For きゃく with the guide
// "kyaku", {0, 2, 0, 3} means that 2 kana from index 0 take the 3 letters from 0, "kya".
Segments segmentsOf(const TypingLine& line) {
  Segments out;
  for (const KanaSegment& s : line.segments())
    out.push_back({s.readingIndex, s.readingCount, s.guideStart, s.guideLength});
  return out;
}

// The letter the display asks for next: what a user reading the guide would type.
char16_t nextShownLetter(const TypingLine& line) {
  TypingLineView view;
  line.view(&view);
  // Typed letters lead the display, so their count is also the index of the next one. After "kix"
  // the display is "kixyaku" and the answer is y; past the end it is a zero unit.
  const auto next = static_cast<size_t>(view.typedLength);
  return next < view.guideDisplay.size() ? view.guideDisplay[next] : u'\0';
}

class TypingLineTest : public ::testing::Test {
protected:
  // Builds without starting, for tests of the guide alone. The line of an earlier call is
  // destroyed, so references to it end here.
  TypingLine& built(std::u16string_view reading) {
    line = std::make_unique<TypingLine>(clock);
    line->build(reading, u"表示");
    return *line;
  }
  TypingLine& startedLine(std::u16string_view reading) {
    built(reading).start();
    return *line;
  }

  FixedClock clock;
  std::unique_ptr<TypingLine> line;
};

TEST_F(TypingLineTest, BuildMakesTheGuideAndItsSegments) {
  // The rows pin how neighbours change a spelling. ん is "n" before ぶ or a Latin letter, but "nn"
  // at the end and before a vowel, や or な. っ borrows the first letter of the next kana, "c" in
  // "maccha", and is spelled out as "xtu" where there is nothing to borrow from. A small kana
  // spelled together with the kana before it keeps a segment of its own with no guide letters.
  struct Case {
    std::u16string_view reading, typable, guide;
    Segments segments; // empty: not checked
  } cases[] = {
      {u"きゃく", u"きゃく", u"kyaku", {{0, 2, 0, 3}, {1, 1, 0, 0}, {2, 1, 3, 2}}},
      {u"がっこう",
       u"がっこう",
       u"gakkou",
       {{0, 1, 0, 2}, {1, 1, 2, 1}, {2, 1, 3, 2}, {3, 1, 5, 1}}},
      {u"まっちゃ",
       u"まっちゃ",
       u"maccha",
       {{0, 1, 0, 2}, {1, 1, 2, 1}, {2, 2, 3, 3}, {3, 1, 2, 0}}},
      {u"っきゃ", u"っきゃ", u"kkya", {{0, 1, 0, 1}, {1, 2, 1, 3}, {2, 1, 0, 0}}},
      {u"ちょっと", u"ちょっと", u"chotto", {}},
      {u"にっき", u"にっき", u"nikki", {}},
      {u"ばっぐ", u"ばっぐ", u"baggu", {}},
      {u"しんぶん",
       u"しんぶん",
       u"sinbunn",
       {{0, 1, 0, 2}, {1, 1, 2, 1}, {2, 1, 3, 2}, {3, 1, 5, 2}}},
      {u"きんえん", u"きんえん", u"kinnenn", {}},
      {u"ほんや", u"ほんや", u"honnya", {}},
      {u"おんな", u"おんな", u"onnna", {}},
      {u"さんぽ", u"さんぽ", u"sanpo", {}},
      {u"あっ", u"あっ", u"axtu", {{0, 1, 0, 1}, {1, 1, 1, 3}}},
      {u"っっ", u"っっ", u"xxtu", {{0, 1, 0, 1}, {1, 1, 1, 3}}},
      {u"っa", u"っa", u"xtua", {{0, 1, 0, 3}, {1, 1, 3, 1}}},
      {u"ほんa", u"ほんa", u"hona", {}},
      {u"ふぁいる", u"ふぁいる", u"fairu", {}},
      {u"でぃすく", u"でぃすく", u"dhisuku", {}},
      {u"ぎゅうにゅう", u"ぎゅうにゅう", u"gyuunyuu", {}},
      {u"漢字です", u"です", u"desu", {{0, 1, 0, 2}, {1, 1, 2, 2}}},
      {u"カタカナ", u"", u"", {}},
      {u"", u"", u"", {}},
      {u"Abc xyz!", u"Abc xyz!", u"Abc xyz!", {}},
      {u"ＡＢＣ、。", u"ＡＢＣ、。", u"ABC,.", {}},
      // Single-byte characters that no key produces are dropped like any untypable one.
      {u"ｱあ\nい\tゔé", u"あい", u"ai", {}},
      {u"\U0001F600a\xD800\xDC00\xDFFFう", u"aう", u"au", {{0, 1, 0, 1}, {1, 1, 1, 1}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(test::utf8(c.reading));
    const TypingLine& l = built(c.reading);
    EXPECT_EQ(l.reading(), c.reading);
    EXPECT_EQ(l.displayText(), u"表示");
    EXPECT_EQ(l.typableReading(), c.typable);
    // Counts typable units only: 漢字です has length 2.
    EXPECT_EQ(l.length, static_cast<int32_t>(c.typable.size()));
    EXPECT_EQ(l.guide(), c.guide);
    EXPECT_EQ(l.guideLength, static_cast<int32_t>(c.guide.size()));
    EXPECT_EQ(l.guideDisplay(), c.guide);
    // A line with nothing to type is finished as soon as it is built.
    EXPECT_EQ(l.finished, c.typable.empty());
    EXPECT_EQ(l.segments().size(), c.typable.size());
    const Segments beforeStart = segmentsOf(l);
    if (!c.segments.empty()) {
      EXPECT_EQ(beforeStart, c.segments);
    }
    line->start(); // typing makes its own segments when the line starts: the same ones
    EXPECT_EQ(segmentsOf(l), beforeStart);
  }
}

TEST_F(TypingLineTest, KeysAdvanceTheLine) {
  // For しゃ, the display is still "sya" after s, and h switches it to "sha". A key that fits no
  // spelling is a miss and changes nothing. In "gaakou" the second a misses, k is taken for っ, and
  // o and u miss because こ still needs its own consonant, which leaves "gak". The last row is an
  // sv literal so that its zero unit counts as a key instead of ending the text.
  struct Case {
    std::u16string_view reading, keys;
    std::string results; // '+' accepted, '-' missed, one per key
    std::vector<std::pair<int, std::u16string_view>> displays; // after that many keys
    bool finished;
    std::u16string_view typedText;
  } cases[] = {
      {u"きゃく", u"kyaku", "+++++", {{1, u"kyaku"}}, true, u"kyaku"},
      {u"きゃく", u"kixyaku", "+++++++", {{1, u"kyaku"}, {2, u"kixyaku"}}, true, u"kixyaku"},
      {u"きゃく", u"kilyaku", "+++++++", {{3, u"kilyaku"}}, true, u"kilyaku"},
      {u"きゃ", u"kyxa", "++-+", {{3, u"kya"}}, true, u"kya"},
      {u"しゃ", u"sha", "+++", {{1, u"sya"}, {2, u"sha"}}, true, u"sha"},
      {u"しゃ", u"sya", "+++", {}, true, u"sya"},
      {u"しゃ", u"shixya", "++++++", {{3, u"shixya"}}, true, u"shixya"},
      {u"がっこう", u"gaccou", "++++++", {{3, u"gackou"}}, true, u"gaccou"},
      {u"がっこう",
       u"gaxtsukou",
       "+++++++++",
       {{3, u"gaxtukou"}, {5, u"gaxtsukou"}},
       true,
       u"gaxtsukou"},
      {u"がっこう", u"gaakou", "++-+--", {}, false, u"gak"},
      {u"まっちゃ", u"mattya", "++++++", {{3, u"matcha"}, {4, u"mattya"}}, true, u"mattya"},
      {u"あっ", u"axtu", "++++", {{1, u"axtu"}}, true, u"axtu"},
      {u"あっ", u"akltu", "+-+++", {{3, u"altu"}}, true, u"altu"},
      {u"しんぶん", u"sinbunn", "+++++++", {}, true, u"sinbunn"},
      {u"しんぶん", u"sinnbunn", "++++++++", {{4, u"sinnbunn"}}, true, u"sinnbunn"},
      {u"しんぶん", u"sixnbunn", "++++++++", {}, true, u"sixnbunn"},
      {u"しんぶん", u"sinbun", "++++++", {{6, u"sinbunn"}}, false, u"sinbu"},
      {u"きんえん", u"kine", "+++-", {{4, u"kinnenn"}}, false, u"ki"},
      {u"きんえん", u"kinnenn", "+++++++", {}, true, u"kinnenn"},
      {u"きんえん", u"kixnexn", "+++++++", {}, true, u"kixnexn"},
      {u"ほんa", u"honna", "+++++", {{4, u"honna"}}, true, u"honna"},
      {u"うんんと", u"unnto", "+++++", {{3, u"unnnto"}}, true, u"unnnto"},
      // xn for the second ん: its "n" completes it instead of being taken as the first ん's.
      {u"うんんと", u"unxnto", "++++++", {{3, u"unxnto"}}, true, u"unxnto"},
      {u"か", u"Kka", "-++", {}, true, u"ka"},
      {u"Ab", u"aAb", "-++", {}, true, u"Ab"},
      {u"っっ", u"xtuxtu", "++++++", {{1, u"xtuxtu"}}, true, u"xtuxtu"},
      // Keys beyond ASCII, such as a kana from an input method, fit no spelling.
      {u"かa", u"\u304B\0k\uFF8Baa"sv, "--+-++", {}, true, u"kaa"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(test::utf8(c.reading) + " " + test::utf8(c.keys));
    TypingLine& l = startedLine(c.reading);
    std::string results;
    for (size_t i = 0; i < c.keys.size(); ++i) {
      results += l.typeKey(c.keys[i]) ? '+' : '-';
      for (const auto& [after, display] : c.displays) {
        // Displays are keyed by the number of keys typed so far, so 1 means after the first key.
        if (after == static_cast<int>(i + 1)) {
          EXPECT_EQ(l.guideDisplay(), display) << after;
        }
      }
      // The typed letters always lead the display.
      TypingLineView view;
      ASSERT_TRUE(l.view(&view));
      // Letters of a kana not yet complete are pending and are not in the typed text. After
      // "sinbun" the typed text is "sinbu" and the pending letter n, since a final ん needs "nn".
      EXPECT_EQ(view.guideDisplay.substr(0, static_cast<size_t>(view.typedLength)),
                std::u16string(l.typedText()) + std::u16string(l.pendingRomaji()));
    }
    EXPECT_EQ(results, c.results);
    EXPECT_EQ(l.finished, c.finished);
    EXPECT_EQ(l.typedText(), c.typedText);
    EXPECT_EQ(l.misses, static_cast<int32_t>(std::count(results.begin(), results.end(), '-')));
    // Counts the letters of the typed text, which can differ from the keys pressed: "unnto" is
    // five keys, but うんんと is recorded as "unnnto", six. Before the line finishes the count is 0.
    EXPECT_EQ(l.keystrokes, c.finished ? static_cast<int32_t>(c.typedText.size()) : 0);
    if (c.finished) {
      EXPECT_EQ(l.guideDisplay(), c.typedText);
    }
  }
}

TEST_F(TypingLineTest, KeysOutsideTypingChangeNothing) {
  TypingLine& l = built(u"かき");
  // Before the start and after the finish, typeKey returns true without any effect, so a caller
  // does not take the key for a miss.
  EXPECT_TRUE(l.typeKey(u'x'));
  EXPECT_EQ(l.misses, 0);
  EXPECT_EQ(l.guideDisplay(), u"kaki");
  l.start();
  // The sv suffix keeps the literal's closing zero out of the loop, which would otherwise be typed
  // as a key.
  for (char16_t key : u"kaki"sv) l.typeKey(key);
  ASSERT_TRUE(l.finished);
  EXPECT_TRUE(l.typeKey(u'x'));
  EXPECT_TRUE(l.typeKey(u'k'));
  EXPECT_EQ(l.misses, 0);
  EXPECT_EQ(l.keystrokes, 4);
  EXPECT_EQ(l.typedText(), u"kaki");
}

TEST_F(TypingLineTest, FinishingRecordsTheTimeSinceTheStart) {
  // The second case runs across the wrap of the 32-bit tick: 0x100 up to the wrap and 0x100 after
  // it make 0x200.
  struct Case {
    uint32_t start, end, elapsed;
  } cases[] = {{1000, 4500, 3500}, {0xFFFFFF00u, 0x100, 0x200}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.start);
    // Set before the line starts, because the start reads the clock.
    clock.tick = c.start;
    TypingLine& l = startedLine(u"ka");
    EXPECT_EQ(l.startTick, c.start);
    l.typeKey(u'k');
    clock.tick = c.end;
    l.typeKey(u'a');
    EXPECT_TRUE(l.finished);
    EXPECT_EQ(l.elapsedMs, c.elapsed);
  }
}

TEST_F(TypingLineTest, ViewShowsWhatIsTyped) {
  TypingLine& l = startedLine(u"きゃく");
  EXPECT_FALSE(l.view(nullptr));
  TypingLineView view;
  ASSERT_TRUE(l.view(&view));
  EXPECT_EQ(view.displayText, u"表示");
  EXPECT_EQ(view.reading, u"きゃく");
  EXPECT_EQ(view.guideDisplay, u"kyaku");
  EXPECT_EQ(view.guideDisplayLength, 5);
  EXPECT_EQ(view.typedLength, 0);
  // The x cannot continue "kya", so き is taken as "ki" and ゃ gets its own "xya". The display grows
  // from 5 to 7 letters, and the typed length includes the pending x.
  for (char16_t key : u"kix"sv) l.typeKey(key);
  ASSERT_TRUE(l.view(&view));
  EXPECT_EQ(view.guideDisplay, u"kixyaku");
  EXPECT_EQ(view.guideDisplayLength, 7);
  EXPECT_EQ(view.typedLength, 3);
}

TEST_F(TypingLineTest, ReadingQueriesStayInsideTheTypableReading) {
  // Indexes count in the typable reading "aきゃ", so the dropped 漢 does not shift them and index 0
  // is a.
  const TypingLine& l = built(u"漢aきゃ");
  char16_t out[3] = {u'?', u'?', u'?'};
  EXPECT_TRUE(l.readingSlice(1, 2, out));
  EXPECT_EQ(std::u16string(out), u"きゃ");
  EXPECT_TRUE(l.readingSlice(0, 1, out));
  EXPECT_EQ(std::u16string(out), u"a");
  // {2, 2} runs past the end and {3, 1} starts there. {0, 3} lies inside the reading, but three
  // units and a closing zero would not fit into out.
  for (auto [i, n] : {std::pair{2, 2}, {3, 1}, {-1, 1}, {0, 3}, {0, 0}}) {
    SCOPED_TRACE(i * 10 + n);
    // Marked again before each call, so that a refused call that still wrote something would show.
    out[0] = u'?';
    EXPECT_FALSE(l.readingSlice(i, n, out));
    EXPECT_EQ(out[0], u'?');
  }
  EXPECT_TRUE(l.isSingleByteAt(0));
  EXPECT_FALSE(l.isSingleByteAt(1));
  EXPECT_FALSE(l.isSingleByteAt(-1));
  EXPECT_FALSE(l.isSingleByteAt(3));
}

TEST_F(TypingLineTest, CurrentSpellingShowsTheSpellingInProgress) {
  // p is an index into the typable reading and typed holds the letters given so far for the kana
  // there. An index outside the reading, or letters that fit no spelling such as q for か, give an
  // empty text.
  struct Case {
    std::u16string_view reading;
    int32_t p;
    std::u16string_view typed, shown;
  } cases[] = {
      {u"しゃ", 0, u"", u"sya"},  {u"しゃ", 0, u"sh", u"sha"}, {u"しゃ", 1, u"", u"xya"},
      {u"しゃ", 1, u"l", u"lya"}, {u"しゃ", 2, u"", u""},      {u"しゃ", -1, u"", u""},
      {u"ほんa", 1, u"", u"n"},   {u"ほん", 1, u"", u"nn"},    {u"ほんや", 1, u"", u"nn"},
      {u"ほん", 1, u"x", u"xn"},  {u"あっ", 1, u"", u"xtu"},   {u"っきゃ", 0, u"", u"k"},
      {u"っこ", 0, u"", u"k"},    {u"っa", 0, u"", u"xtu"},    {u"っこ", 0, u"xts", u"xtsu"},
      {u"Ab", 0, u"", u"A"},      {u"か", 0, u"q", u""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(test::utf8(c.reading) + " " + std::to_string(c.p) + " " + test::utf8(c.typed));
    // Starts with other content to prove that an empty result really replaces it.
    std::u16string shown = u"old";
    EXPECT_TRUE(built(c.reading).currentSpelling(c.p, c.typed, &shown));
    EXPECT_EQ(shown, c.shown);
  }
}

// Readings made of every table kana, small kana, ん, っ, symbols and ASCII in a fixed
// pseudo-random order: typing what the display shows next always finishes without a miss.
TEST_F(TypingLineTest, FollowingTheDisplayFinishesEveryLine) {
  // っ stands three times in the alphabet, so that it turns up more often beside the other
  // characters.
  const std::u16string alphabet =
      u"あいうえおかきくしちつてとなにのはふまやゆよらりわをんっっっゃゅょぁぃぅぇぉ"
      u"がじぢでどびぴーー、。１！ＡｚＺ　「」・／ab Z,.-x";
  uint32_t seed = 12345;
  for (int round = 0; round < 300; ++round) {
    std::u16string reading;
    // Sizes run from 1 to 12, so 300 rounds give each size 25 times.
    const int size = 1 + round % 12;
    for (int i = 0; i < size; ++i) {
      seed = seed * 1664525u + 1013904223u;
      // The lowest bits of such a generator repeat quickly, so the index is taken from the bits
      // above them.
      reading.push_back(alphabet[(seed >> 8) % alphabet.size()]);
    }
    SCOPED_TRACE(test::utf8(reading));
    TypingLine& l = startedLine(reading);
    // The limit of 8 keys per unit ends a line that stops advancing, which then fails the check
    // below.
    for (int keys = 0; !l.finished && keys < 8 * size; ++keys) l.typeKey(nextShownLetter(l));
    EXPECT_TRUE(l.finished);
    EXPECT_EQ(l.misses, 0);
  }
}

// The longest spellings there are: typing them must fit the buffers sized when the line starts.
TEST_F(TypingLineTest, TypingStaysInsideTheBuffersOfBuild) {
  // Room must follow the longest spellings, not the guide: っきゃっきゃ is guided as "kkyakkya", 8
  // letters, but these keys type 18.
  struct Case {
    std::u16string_view reading, keys;
  } cases[] = {
      {u"っっっっ", u"ltsultsultsultsu"},
      {u"っきゃっきゃ", u"ltsukilyaltsukilya"},
      {u"んんんんと", u"xnxnxnxnto"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(test::utf8(c.reading));
    TypingLine& l = startedLine(c.reading);
    // A buffer that grew would have moved: the new block is taken before the old one is freed.
    const char16_t* typed = l.typedText().data();
    const char16_t* display = l.guideDisplay().data();
    for (char16_t key : c.keys) {
      EXPECT_TRUE(l.typeKey(key));
      EXPECT_EQ(l.typedText().data(), typed);
      EXPECT_EQ(l.guideDisplay().data(), display);
    }
    EXPECT_TRUE(l.finished);
  }
}

TEST_F(TypingLineTest, HostileInputStaysInBounds) {
  // 10,000 units of everything, lone surrogates and zero units included.
  std::u16string reading;
  uint32_t seed = 7;
  for (int i = 0; i < 10000; ++i) {
    seed = seed * 1664525u + 1013904223u;
    // Every third unit comes from the 7 fixed ones, which bring in kana, a letter and the two
    // surrogates; the others are the upper half of the seed.
    reading.push_back(static_cast<char16_t>(i % 3 ? seed >> 16 : u"あっんゃa\xD800\xDC00"[i % 7]));
  }
  TypingLine& l = startedLine(reading);
  EXPECT_EQ(l.reading().size(), 10000u);
  // Each possible unit arrives once as a key. Few can fit what is due at that moment, hence more
  // than 60000 misses, and the line must still be typable to its end afterwards.
  for (uint32_t key = 0; key <= 0xFFFF; ++key) l.typeKey(static_cast<char16_t>(key));
  EXPECT_GT(l.misses, 60000);
  for (int keys = 0; !l.finished && keys < 80000; ++keys) l.typeKey(nextShownLetter(l));
  EXPECT_TRUE(l.finished);
  EXPECT_EQ(l.guideDisplay(), l.typedText());
}

// Longer than what build keeps of its working space between lines.
TEST_F(TypingLineTest, AVeryLongReadingKeepsAllOfItsGuide) {
  const std::u16string reading(100000, u'か');
  const TypingLine& l = built(reading);
  EXPECT_EQ(l.length, 100000);
  EXPECT_EQ(l.guideLength, 200000);
  EXPECT_EQ(l.guide().size(), 200000u);
  EXPECT_EQ(l.typableReading(), reading);
  // This destroys the line that l refers to, so it has to stay the last check.
  EXPECT_EQ(built(u"かき").guide(), u"kaki") << "the next line is built as ever";
}

TEST_F(TypingLineTest, ALongLineIsTypedToTheEnd) {
  std::u16string reading;
  while (reading.size() < 10000) reading += u"きゃっかんてきにみてがっこうはshinbunだ。";
  TypingLine& l = startedLine(reading);
  // Stops at 40000 keys even if the line stalls, so a fault shows as a failed check and not as an
  // endless loop.
  for (int keys = 0; !l.finished && keys < 40000; ++keys) l.typeKey(nextShownLetter(l));
  EXPECT_TRUE(l.finished);
  EXPECT_EQ(l.misses, 0);
  EXPECT_EQ(l.keystrokes, static_cast<int32_t>(l.typedText().size()));
}

} // namespace
} // namespace mirabo
