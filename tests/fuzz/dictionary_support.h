#pragma once
// The real reading dictionary for the targets that need one, read once per process: the file
// the fuzz build compiled (MIRABO_FUZZ_DICTIONARY), or the one named by $MIRABO_DICTIONARY.
#include <cstdlib>
#include <fstream>
#include <memory>
#include <vector>

#include "reading/analyzer.h"
#include "reading/reading_engine.h"
#include "tests/fuzz/fuzz_support.h"

namespace mirabo::fuzz {

inline const std::vector<unsigned char>& realDictionaryBytes() {
  static const std::vector<unsigned char> bytes = [] {
    const char* path = std::getenv("MIRABO_DICTIONARY");
    // In one read: byte by byte, the 15 MB took a second of every run under the sanitizers.
    std::ifstream in(path ? path : MIRABO_FUZZ_DICTIONARY, std::ios::binary | std::ios::ate);
    std::vector<unsigned char> read(in ? std::size_t(in.tellg()) : 0);
    in.seekg(0);
    if (!in.read(reinterpret_cast<char*>(read.data()), std::streamsize(read.size()))) read.clear();
    if (read.empty()) {
      std::fprintf(stderr, "no dictionary at %s\n", path ? path : MIRABO_FUZZ_DICTIONARY);
      std::abort();
    }
    return read;
  }();
  return bytes;
}

inline ReadingEngine& realEngine() {
  static const std::unique_ptr<ReadingEngine> engine = [] {
    auto loaded = loadReadingEngineFromBytes(realDictionaryBytes());
    FUZZ_CHECK(loaded != nullptr);
    return loaded;
  }();
  return *engine;
}

// The analysis covers the text with words in order, each naming an entry of its dictionary.
inline void checkPath(const ReadingDictionary& dictionary, std::u16string_view text,
                      const std::vector<Morpheme>& path) {
  std::uint32_t at = 0;
  for (const Morpheme& m : path) {
    FUZZ_CHECK(m.spaceBegin == at);
    FUZZ_CHECK(m.spaceBegin <= m.begin && m.begin < m.end && m.end <= text.size());
    if (m.known()) {
      FUZZ_CHECK(static_cast<std::size_t>(m.entry) < dictionary.tokens().size());
    } else {
      FUZZ_CHECK(static_cast<std::size_t>(-1 - m.entry) < dictionary.templates().size());
    }
    at = m.end;
  }
}

// Every character class the dictionary knows about, for texts that reach its words quickly.
inline constexpr std::u16string_view japaneseAlphabet =
    u"あいうえおかきくけこがぎぐげごさしすせそたちつてとなにぬねのはひふへほまみむめもやゆよらりる"
    u"れろわをん"
    u"ゃゅょっぁぃぅぇぉーアイウカキクサシタチテトナニハヒマミヤラリルレロワンッャュョヴ"
    u"日本語文章東京大学学校先生今年月火水木金土人入出上下中何私時間会社電話漢字読書"
    u"、。「」（）！？・　 \t\r\nAZaz09０９ＡＺｱｲｳｶﾞﾟ々〆ヶ𠮷";

} // namespace mirabo::fuzz
