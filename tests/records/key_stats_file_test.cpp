/*
 * Checks the binary image of the per-key totals: its layout, its round trip and the reader's
 * refusal of inconsistent input. The tests build totals in memory, turn them into bytes with
 * keyStatsImage, sometimes alter those bytes, and hand them to readKeyStatsImage. A body change
 * needs a fresh checksum before a rule behind the checksum can be reached, so the damage cases
 * patch first and resign afterwards. The last test adds a merge between two round trips to show
 * that counts at the 32-bit limit still give a readable image.
 */
#include "records/key_stats_file.h"

#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <memory>
#include <string>

namespace mirabo {
namespace {

// One letter's record: three 4-byte counts (keys, misses, timed), an 8-byte time sum and 50 time
// buckets of 4 bytes, 12 + 8 + 200.
constexpr size_t LetterBytes = 220;
// Letters are written even when their counts are zero, so the smallest image is 24 + 95 * 220 =
// 20924 bytes.
constexpr size_t EmptyImageSize = KeyStatsHeaderSize + LetterCount * LetterBytes;

// The result of letterIndex is dereferenced unchecked, so c must be one of the 95 letters.
size_t letterAt(char16_t c) {
  return static_cast<size_t>(*letterIndex(c));
}

// Totals as several runs leave them: letters with times, kana, confusions (one to a key outside
// the letters).
std::unique_ptr<KeyStats> sampleStats() {
  auto s = std::make_unique<KeyStats>();
  LetterStats& k = s->letters[letterAt(u'k')];
  k.keys = 120;
  k.misses = 7;
  k.timed = 110;
  k.timeSumMs = 110 * 190;
  k.times[static_cast<size_t>(timeBucketOf(180))] = 60;
  k.times[static_cast<size_t>(timeBucketOf(2500))] = 50;
  s->confusions[letterAt(u'k')][static_cast<size_t>(typedIndex(u'l'))] = 5;
  s->confusions[letterAt(u'k')][static_cast<size_t>(typedIndex(OtherKey))] = 2;
  LetterStats& a = s->letters[letterAt(u'a')];
  a.keys = 300;
  a.timed = 299;
  a.timeSumMs = 299 * 120;
  a.times[static_cast<size_t>(timeBucketOf(120))] = 299;
  s->kana[static_cast<size_t>(*kanaSlotOf(u'か'))] = {240, 7};
  s->kana[static_cast<size_t>(*kanaSlotOf(u'、'))] = {3, 0};
  s->kana[static_cast<size_t>(*kanaSlotOf(u'A'))] = {1, 0};
  return s;
}

// 32-bit FNV-1a: the byte is XORed in before the multiplication, and the product wraps modulo
// 2^32. Computing it here keeps the expected checksum independent of the code under test.
uint32_t fnv1a(const uint8_t* bytes, size_t size) {
  uint32_t hash = 2166136261u;
  for (size_t i = 0; i < size; ++i) hash = (hash ^ bytes[i]) * 16777619u;
  return hash;
}

// Writes the checksum that the changed body needs, so only the rule under test can refuse it.
void resign(std::vector<uint8_t>& image) {
  // The sum covers the bytes after the header alone, so a changed header field needs no new
  // checksum. The image must be at least a header long, or the subtraction wraps.
  const uint32_t sum = fnv1a(image.data() + KeyStatsHeaderSize, image.size() - KeyStatsHeaderSize);
  // The checksum sits at header offset 20, lowest byte first.
  for (int i = 0; i < 4; ++i) image[20 + i] = static_cast<uint8_t>(sum >> (8 * i));
}

void putU32(std::vector<uint8_t>& image, size_t offset, uint32_t v) {
  for (int i = 0; i < 4; ++i) image[offset + i] = static_cast<uint8_t>(v >> (8 * i));
}

// Compares the written images, so two totals are equal when they would produce the same file.
bool equal(const KeyStats& a, const KeyStats& b) {
  return keyStatsImage(a) == keyStatsImage(b);
}

TEST(KeyStatsFileTest, EmptyTotalsHaveHeaderAndLettersOnly) {
  auto empty = std::make_unique<KeyStats>();
  const std::vector<uint8_t> image = keyStatsImage(*empty);
  ASSERT_EQ(image.size(), EmptyImageSize);
  EXPECT_EQ(std::string(image.begin(), image.begin() + 4), "MRBK");
  // The shift binds tighter than the OR, so this reads a little-endian 16-bit value.
  EXPECT_EQ(image[4] | image[5] << 8, 1);  // version
  EXPECT_EQ(image[6] | image[7] << 8, 24); // header size
  EXPECT_EQ(image[8] | image[9] << 8, 95); // letters
  EXPECT_EQ(image[10] | image[11] << 8, 50);
}

TEST(KeyStatsFileTest, RoundTripKeepsEveryCount) {
  auto stats = sampleStats();
  const std::vector<uint8_t> image = keyStatsImage(*stats);
  // Kana and confusions take space only when they have counts: three kana records of 12 bytes and
  // two confusion records of 8 add 52 bytes.
  EXPECT_EQ(image.size(), EmptyImageSize + 3 * 12 + 2 * 8);
  auto read = std::make_unique<KeyStats>();
  ASSERT_TRUE(readKeyStatsImage(*read, image.data(), image.size()));
  EXPECT_TRUE(equal(*read, *stats));
  EXPECT_EQ(read->letters[letterAt(u'k')].timeSumMs, 110u * 190u);
  EXPECT_EQ(read->confusions[letterAt(u'k')][static_cast<size_t>(typedIndex(OtherKey))], 2u);
  EXPECT_EQ(read->kana[static_cast<size_t>(*kanaSlotOf(u'か'))].misses, 7u);
}

// Places in the sample image: the records after the letters.
constexpr size_t KanaStart = EmptyImageSize;
constexpr size_t ConfusionStart = EmptyImageSize + 3 * 12;
// Letters are stored in code order from the space (0x20), so "k" (0x6B) is record 75 and starts at
// 24 + 75 * 220 = 16524.
constexpr size_t LetterK = KeyStatsHeaderSize + ('k' - 0x20) * LetterBytes;

struct DamageCase {
  const char* name;
  std::function<void(std::vector<uint8_t>&)> damage;
};

// GoogleTest finds this by argument-dependent lookup and prints the case name instead of the
// object's raw bytes.
void PrintTo(const DamageCase& c, std::ostream* os) {
  *os << c.name;
}

class KeyStatsDamageTest : public ::testing::TestWithParam<DamageCase> {};

TEST_P(KeyStatsDamageTest, IsRefusedAndLeavesTheTotalsAlone) {
  std::vector<uint8_t> image = keyStatsImage(*sampleStats());
  GetParam().damage(image);
  auto stats = sampleStats();
  // The image has 0 here, so a reader that fills the target before it has finished checking would
  // show up in the comparison below.
  stats->letters[0].keys = 9; // what the program held before
  const std::vector<uint8_t> before = keyStatsImage(*stats);
  EXPECT_FALSE(readKeyStatsImage(*stats, image.data(), image.size()));
  EXPECT_EQ(keyStatsImage(*stats), before);
}

// Cases without resign change the length or a header field, except FlippedCount: it turns the 120
// keys of "k" into 121, which still fits the other counts, and so relies on the checksum. The
// resigned cases break one relation by a small step, such as 121 misses against 120 keys or 109
// timed keys against buckets holding 110.
const DamageCase damageCases[] = {
    {"Empty", [](auto& i) { i.clear(); }},
    {"HeaderOnly", [](auto& i) { i.resize(KeyStatsHeaderSize); }},
    {"CutShort", [](auto& i) { i.pop_back(); }},
    {"TrailingByte", [](auto& i) { i.push_back(0); }},
    {"ForeignMagic", [](auto& i) { i[0] = 'X'; }},
    {"LaterVersion", [](auto& i) { i[4] = 2; }},
    {"OtherBucketCount", [](auto& i) { i[10] = 40; }},
    {"FlippedCount", [](auto& i) { i[LetterK] ^= 1; }},
    {"MoreKanaThanBytes", [](auto& i) { putU32(i, 12, 4); }},
    {"MissesAboveKeys",
     [](auto& i) {
       putU32(i, LetterK + 4, 121);
       resign(i);
     }},
    {"BucketsDisagreeWithTimed",
     [](auto& i) {
       putU32(i, LetterK + 8, 109);
       resign(i);
     }},
    {"ConfusionsDisagreeWithMisses",
     [](auto& i) {
       // The first confusion record holds 5 or 2; with 4 in its place the sum is 6 or 9, not the 7
       // misses.
       putU32(i, ConfusionStart + 4, 4);
       resign(i);
     }},
    {"KanaOutOfOrder",
     [](auto& i) {
       std::swap_ranges(i.begin() + KanaStart, i.begin() + KanaStart + 12,
                        i.begin() + KanaStart + 12);
       resign(i);
     }},
    {"KanaOutsideTheRanges",
     [](auto& i) {
       i[KanaStart + 24] = 0x22; // 漢 (U+6F22)
       i[KanaStart + 25] = 0x6F;
       resign(i);
     }},
    {"TypedKeyOutsideTheKinds",
     [](auto& i) {
       i[ConfusionStart + 2] = 0x42; // U+3042 あ is no letter and not the other-key mark
       i[ConfusionStart + 3] = 0x30;
       resign(i);
     }},
};

// The case name becomes part of the test name, so it must be unique and made of letters, digits or
// underscores.
INSTANTIATE_TEST_SUITE_P(Images, KeyStatsDamageTest, ::testing::ValuesIn(damageCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(KeyStatsFileTest, OversizedImageIsRefusedBeforeItIsRead) {
  std::vector<uint8_t> image(KeyStatsMaxImage + 1, 0);
  auto stats = std::make_unique<KeyStats>();
  EXPECT_FALSE(readKeyStatsImage(*stats, image.data(), image.size()));
  EXPECT_FALSE(readKeyStatsImage(*stats, nullptr, 0));
}

TEST(KeyStatsFileTest, FullTotalsFitTheLargestImage) {
  auto full = std::make_unique<KeyStats>();
  // A count of 1 is enough to make a slot take a record in the image.
  for (auto& k : full->kana) k = {1, 0};
  for (size_t e = 0; e < full->letters.size(); ++e) {
    // One confusion of each kind adds up to TypedKinds, so misses must equal that, and keys may
    // not be lower than misses.
    full->letters[e].keys = TypedKinds;
    full->letters[e].misses = TypedKinds;
    for (auto& n : full->confusions[e]) n = 1;
  }
  const std::vector<uint8_t> image = keyStatsImage(*full);
  EXPECT_LE(image.size(), KeyStatsMaxImage);
  auto read = std::make_unique<KeyStats>();
  EXPECT_TRUE(readKeyStatsImage(*read, image.data(), image.size()));
  EXPECT_TRUE(equal(*read, *full));
}

// A file the reader accepts, whose counts are near 2^32, plus any run gives a file the reader
// accepts again: a letter whose keys would pass the maximum stops counting as a whole.
TEST(KeyStatsFileTest, TotalsNearTheMaximumStayReadableAfterARun) {
  struct Case {
    const char* name;
    uint32_t keys, misses, timed;
  };
  // Misses and timed keys together stay within keys in each case. In the second, 2147483647 +
  // 2147483646 = 4294967293, one below its keys.
  const Case cases[] = {
      {"keys at the maximum, misses and timed keys below", UINT32_MAX, 10, 20},
      {"every count near the maximum", UINT32_MAX - 1, UINT32_MAX / 2, UINT32_MAX / 2 - 1},
      {"misses alone near the maximum", UINT32_MAX - 3, UINT32_MAX - 4, 0},
  };
  const size_t a = letterAt(u'a');
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    auto totals = std::make_unique<KeyStats>();
    LetterStats& letter = totals->letters[a];
    letter.keys = c.keys;
    letter.misses = c.misses;
    letter.timed = c.timed;
    // The bucket and the confusion below repeat the timed and missed counts; without them the
    // first read would already refuse the image.
    letter.times[3] = c.timed;
    totals->confusions[a][static_cast<size_t>(typedIndex(u's'))] = c.misses;
    const std::vector<uint8_t> file = keyStatsImage(*totals);
    auto read = std::make_unique<KeyStats>();
    ASSERT_TRUE(readKeyStatsImage(*read, file.data(), file.size()));

    auto run = std::make_unique<KeyStats>();
    // Seven keys pass the limit from each starting value: UINT32_MAX - 3 plus 7 would wrap to 3.
    // The run is consistent in itself, with 5 timed keys in one bucket and 2 misses in one
    // confusion.
    run->letters[a] = {7, 2, 5, 500, {}};
    run->letters[a].times[4] = 5;
    run->confusions[a][static_cast<size_t>(typedIndex(u'q'))] = 2;
    mergeKeyStats(*read, *run);
    const std::vector<uint8_t> written = keyStatsImage(*read);
    auto again = std::make_unique<KeyStats>();
    EXPECT_TRUE(readKeyStatsImage(*again, written.data(), written.size()));
    EXPECT_EQ(again->letters[a].keys, UINT32_MAX);
  }
}

} // namespace
} // namespace mirabo
