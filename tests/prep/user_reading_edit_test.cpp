/*
 * Checks the two operations behind a user's reading correction: checkUserReading judges a typed
 * reading and returns it as hiragana, and withUserReading writes a word and its reading into the
 * text of the file. Both run from tables of cases. Edited texts are also read back with
 * parseUserReadings, so that writer and reader must agree on the format.
 */
#include "prep/user_reading_edit.h"

#include "engine/utf.h"
#include "prep/user_readings.h"

#include <gtest/gtest.h>

namespace mirabo {
namespace {

struct CheckCase {
  const char* surface;
  const char* typed;
  UserReadingCheck expected;
  const char* hiragana;
};

// Blanks around the typed reading, including the ideographic space, are trimmed, but one inside it
// makes it NotKana. Katakana come back as hiragana. Every refused case expects an empty result.
const CheckCase kCheckCases[] = {
    {"方", "かた", UserReadingCheck::Accepted, "かた"},
    {"山手線", " ヤマノテセン　", UserReadingCheck::Accepted, "やまのてせん"},
    {"ラーメン", "らーめん", UserReadingCheck::Accepted, "らーめん"},
    {"方", "", UserReadingCheck::NotKana, ""},
    {"方", "kata", UserReadingCheck::NotKana, ""},
    {"方", "か た", UserReadingCheck::NotKana, ""},
    {"方", "方", UserReadingCheck::NotKana, ""},
    {"方", "ゕた", UserReadingCheck::NotTypable, ""},
    {"方", "ゟ", UserReadingCheck::NotKana, ""},
    {"", "かた", UserReadingCheck::NoWord, ""},
    {"は", "わ", UserReadingCheck::NoWord, ""},
    {"。", "まる", UserReadingCheck::NoWord, ""},
    {"あの 方", "あのかた", UserReadingCheck::WordHasSpace, ""},
    {"#1", "いち", UserReadingCheck::CommentMark, ""},
};

TEST(UserReadingEdit, ChecksTheCorrectionAsTheFileIsRead) {
  for (const CheckCase& c : kCheckCases) {
    SCOPED_TRACE(std::string(c.surface) + " " + c.typed);
    // Starting from old content shows that a refusal empties the output instead of leaving it as
    // it was.
    std::u16string hiragana = u"stale";
    EXPECT_EQ(checkUserReading(utf8ToUtf16(c.surface), utf8ToUtf16(c.typed), programRomajiTable(),
                               hiragana),
              c.expected);
    EXPECT_EQ(utf16ToUtf8(hiragana), c.hiragana);
  }
}

struct EditCase {
  const char* what;
  const char* before;
  const char* surface;
  const char* after;
};

// An empty file gets a BOM and CR LF, while an existing file keeps its own style and gains no BOM.
// A last line without an end is closed first, so that the new entry does not run into it. When a
// word occurs twice only its last line is replaced, because the reader lets later lines win.
const EditCase kEditCases[] = {
    {"a new file", "", "方", "\xEF\xBB\xBF方\tかた\r\n"},
    {"added after the user's lines and comments, in their line ends", "# mine\n今日\tこんにち\n",
     "方", "# mine\n今日\tこんにち\n方\tかた\n"},
    {"Windows line ends", "# mine\r\n今日 こんにち\r\n", "方",
     "# mine\r\n今日 こんにち\r\n方\tかた\r\n"},
    {"a last line without its end", "今日\tこんにち", "方", "今日\tこんにち\r\n方\tかた\r\n"},
    {"the word's line replaced in place", "# a\n方\tほう\r\n# b\n", "方", "# a\n方\tかた\r\n# b\n"},
    {"only the last line of the word, the one that counts", "方 ほう\n方 がた\n", "方",
     "方 ほう\n方\tかた\n"},
    {"a BOM before the replaced line kept", "\xEF\xBB\xBF方\tほう\n", "方",
     "\xEF\xBB\xBF方\tかた\n"},
    {"a comment or a bad line naming the word left alone", "#方\tほう\n方\t方\n", "方",
     "#方\tほう\n方\t方\n方\tかた\n"},
    {"a longer word starting alike left alone", "方々\tかたがた\n", "方",
     "方々\tかたがた\n方\tかた\n"},
};

TEST(UserReadingEdit, PutsTheCorrectionIntoTheFileKeepingEverythingElse) {
  for (const EditCase& c : kEditCases) {
    SCOPED_TRACE(c.what);
    const std::string after = withUserReading(c.before, utf8ToUtf16(c.surface), u"かた");
    EXPECT_EQ(after, c.after);
    // Read back, the word has the new reading and every other word kept its own.
    const UserReadings before = parseUserReadings(c.before);
    const UserReadings read = parseUserReadings(after);
    std::size_t others = 0;
    for (const UserReading& w : read.words) {
      if (w.surface == utf8ToUtf16(c.surface)) {
        EXPECT_EQ(utf16ToUtf8(w.reading), "かた");
      } else {
        ++others;
      }
    }
    std::size_t othersBefore = 0;
    // Each comparison adds 0 or 1. The corrected word is left out on both sides because it may be
    // new: with 今日 in the file and 方 added, the words go from one to two but the others stay at
    // one.
    for (const UserReading& w : before.words) othersBefore += w.surface != utf8ToUtf16(c.surface);
    EXPECT_EQ(others, othersBefore);
    // A bad line such as 方 with a kanji reading is neither repaired nor dropped, so its count must
    // survive the edit.
    EXPECT_EQ(read.badLines, before.badLines);
  }
}

} // namespace
} // namespace mirabo
