#include "reading/reading_dictionary.h"

#include "reading/reading_engine.h"
#include "tests/reading/reading_test_dictionary.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>

#if defined(__SANITIZE_ADDRESS__)
// From the sanitizer runtime (its header does not come with every compiler).
extern "C" int __sanitizer_install_malloc_and_free_hooks(void (*mallocHook)(const volatile void*,
                                                                            std::size_t),
                                                         void (*freeHook)(const volatile void*));
#endif

namespace mirabo {
namespace {

namespace df = dictionary_format;

class ReadingDictionaryTest : public ::testing::Test {
protected:
  static void SetUpTestSuite() {
    bytes_ = new std::vector<unsigned char>(testing::shippedDictionaryBytes());
  }
  static void TearDownTestSuite() { delete bytes_; }
  static std::vector<unsigned char>& bytes() { return *bytes_; }
  static df::Header header() {
    df::Header h;
    std::memcpy(&h, bytes().data(), sizeof h);
    return h;
  }
  static std::vector<unsigned char>* bytes_;
};
std::vector<unsigned char>* ReadingDictionaryTest::bytes_ = nullptr;

TEST_F(ReadingDictionaryTest, ShippedFileLoadsWithinItsSizeBudget) {
  ASSERT_FALSE(bytes().empty());
  auto d = ReadingDictionary::fromBytes(bytes());
  ASSERT_NE(d, nullptr);
  EXPECT_GT(d->tokens().size(), 300000u);
  EXPECT_LT(bytes().size(), 20u << 20);
}

TEST_F(ReadingDictionaryTest, RefusesTruncatedForeignOrInconsistentFiles) {
  auto refused = [](std::vector<unsigned char> b) {
    return ReadingDictionary::fromBytes(b) == nullptr;
  };
  const std::size_t size = bytes().size();
  EXPECT_TRUE(refused({}));
  EXPECT_TRUE(refused({bytes().begin(), bytes().begin() + 16}));
  EXPECT_TRUE(refused({bytes().begin(), bytes().begin() + size / 2}));
  EXPECT_TRUE(refused({bytes().begin(), bytes().end() - 1}));
  auto longer = bytes();
  longer.push_back(0);
  EXPECT_TRUE(refused(longer));
  EXPECT_TRUE(refused(std::vector<unsigned char>(4096, 'x')));

  auto patched = [&](std::size_t offset, const void* value, std::size_t length) {
    auto b = bytes();
    std::memcpy(b.data() + offset, value, length);
    return b;
  };
  const std::uint32_t version = df::kVersion + 1;
  EXPECT_TRUE(refused(patched(offsetof(df::Header, version), &version, 4)));
  const std::uint32_t beyond = static_cast<std::uint32_t>(size);
  EXPECT_TRUE(refused(patched(offsetof(df::Header, sections) + 8 * df::kTokens, &beyond, 4)));
  // An entry whose context id lies outside the matrix.
  const std::uint16_t badId = 0xFFFF;
  EXPECT_TRUE(refused(patched(header().sections[df::kTokens].offset, &badId, 2)));
  // An entry whose reading runs past the reading table.
  const std::uint32_t badOffset = header().sections[df::kReadings].size;
  EXPECT_TRUE(refused(patched(header().sections[df::kTokens].offset + 8, &badOffset, 4)));
}

#if defined(__SANITIZE_ADDRESS__)
// The largest block asked for while the hooks are installed.
std::size_t largestAllocation = 0;
void noteAllocation(const volatile void*, std::size_t size) {
  if (size > largestAllocation) largestAllocation = size;
}
void noteFree(const volatile void*) {}
#endif

// A header that claims more than the file holds is refused before anything of that size is
// allocated: 96 bytes claiming a gigabyte cost no gigabyte.
TEST_F(ReadingDictionaryTest, AFileClaimingMoreThanItHoldsIsRefusedBeforeAllocating) {
  df::Header h = header();
  h.fileSize = 1u << 30;
  const char* name = "claims-a-gigabyte.dic";
  std::FILE* out = std::fopen(name, "wb");
  ASSERT_NE(out, nullptr);
  ASSERT_EQ(std::fwrite(&h, sizeof h, 1, out), 1u);
  std::fclose(out);
  static_assert(sizeof h == 96);

#if defined(__SANITIZE_ADDRESS__)
  largestAllocation = 0;
  __sanitizer_install_malloc_and_free_hooks(noteAllocation, noteFree);
#endif
  std::FILE* in = std::fopen(name, "rb");
  ASSERT_NE(in, nullptr);
  EXPECT_EQ(ReadingDictionary::fromFile(in), nullptr);
  std::fclose(in);
#if defined(__SANITIZE_ADDRESS__)
  __sanitizer_install_malloc_and_free_hooks(nullptr, nullptr);
  EXPECT_LT(largestAllocation, std::size_t(1) << 20);
#endif
  EXPECT_EQ(loadReadingEngine(name), nullptr);
  std::remove(name);
}

TEST_F(ReadingDictionaryTest, MissingOrForeignFileGivesNoEngine) {
  EXPECT_EQ(loadReadingEngine("no-such-folder/MiraboClient.dic"), nullptr);
  EXPECT_EQ(loadReadingEngineFromBytes(std::vector<unsigned char>(64, 0)), nullptr);
#ifdef _WIN32
  EXPECT_EQ(loadReadingEngine(L"no-such-folder\\MiraboClient.dic"), nullptr);
  EXPECT_NE(loadReadingEngine(L"MiraboClient.dic"), nullptr);
#endif
}

// A damaged trie (any bytes inside a well-formed file) must not lead the analyzer astray.
TEST_F(ReadingDictionaryTest, ScrambledTrieStillAnalyzesSafely) {
  auto b = bytes();
  const df::SectionEntry trie = header().sections[df::kTrie];
  std::uint32_t state = 12345;
  for (std::size_t i = trie.offset; i < trie.offset + trie.size; i += 7) {
    state = state * 1103515245u + 12345u;
    b[i] = static_cast<unsigned char>(state >> 24);
  }
  auto engine = loadReadingEngineFromBytes(b);
  ASSERT_NE(engine, nullptr);
  std::u16string out;
  engine->reading(u"今日はいい天気ですね。東京特許許可局", out);
  EXPECT_FALSE(out.empty());
}

// The program's load checks only the sections; entries that point outside their tables are
// then passed over where they are used, never followed. Each damage is made to every record of
// its section, so that the text meets it.
TEST_F(ReadingDictionaryTest, DamagedEntriesLoadedUncheckedStillAnalyzeSafely) {
  struct Damage {
    const char* what;
    df::Section section;
    std::size_t field;
    std::size_t stride;
    std::uint32_t value;
    std::size_t length;
  } damages[] = {
      {"context ids beyond the matrix", df::kTokens, 0, sizeof(df::Token), 0xFFFF, 2},
      {"readings past the table", df::kTokens, 8, sizeof(df::Token), 0x7FFFFFFF, 4},
      {"template ids beyond the matrix", df::kTemplates, 2, sizeof(df::Template), 0xFFFF, 2},
      {"category templates past the table", df::kCategories, 4, sizeof(df::Category), 0x7FFF, 2},
      {"character categories beyond the table", df::kCharInfo, 0, 4, 0xFFFFFFFF, 4},
  };
  for (const Damage& d : damages) {
    SCOPED_TRACE(d.what);
    auto b = bytes();
    const df::SectionEntry s = header().sections[d.section];
    for (std::size_t at = s.offset + d.field; at + d.length <= s.offset + s.size; at += d.stride)
      std::memcpy(b.data() + at, &d.value, d.length);
    EXPECT_EQ(ReadingDictionary::fromBytes(b), nullptr);
    auto dictionary = ReadingDictionary::fromBytes(b, DictionaryCheck::Sections);
    ASSERT_NE(dictionary, nullptr);
    EXPECT_FALSE(dictionary->entriesValid());
    ReadingEngine damaged(std::move(dictionary));
    std::u16string out;
    // What it reads is anyone's guess (every character may pass for a space); that it reads
    // nothing outside the file is what the sanitizers check.
    damaged.reading(u"今日はいい天気ですね。ＡＢＣ abc 123 ｶﾀｶﾅ", out);
  }
}

// The program maps the file instead of reading it: the same dictionary either way.
TEST_F(ReadingDictionaryTest, AMappedFileReadsAsTheBytesDo) {
  const char* name = "mapped-copy.dic";
  std::FILE* out = std::fopen(name, "wb");
  ASSERT_NE(out, nullptr);
  ASSERT_EQ(std::fwrite(bytes().data(), 1, bytes().size(), out), bytes().size());
  std::fclose(out);
  {
    auto mapped = loadReadingEngine(name);
    auto copied = loadReadingEngineFromBytes(bytes());
    ASSERT_NE(mapped, nullptr);
    ASSERT_NE(copied, nullptr);
    EXPECT_TRUE(mapped->dictionary().entriesValid());
    std::u16string a, b;
    const std::u16string_view text = u"東京特許許可局で三本の鉛筆を買った。";
    mapped->reading(text, a);
    copied->reading(text, b);
    EXPECT_EQ(a, b);
    EXPECT_FALSE(a.empty());
  } // Windows deletes no file while a view of it is open
  std::remove(name);
  EXPECT_EQ(MappedFile::open(name, ReadingDictionary::kLargestFile), nullptr);
  // An empty file is no mapping (and no dictionary).
  std::fclose(std::fopen(name, "wb"));
  EXPECT_EQ(loadReadingEngine(name), nullptr);
  std::remove(name);
}

} // namespace
} // namespace mirabo
