// yomi: reads UTF-8 lines on standard input and prints each line's reading.
//   yomi [--raw | --words] [--dict PATH]
// --raw prints what a line analyzer prints (katakana readings of known words, surfaces of
// unknown ones); --words prints each word as its surface, U+001E and its --raw reading, the
// words separated by U+001F; without either, the hiragana reading the program uses.
#include "reading/reading_engine.h"
#include "engine/utf.h"

#include <cstdio>
#include <cstring>
#include <iostream>
#include <iterator>
#include <string>
#include <vector>

#ifndef MIRABO_DEFAULT_DICTIONARY
#define MIRABO_DEFAULT_DICTIONARY "MiraboClient.dic"
#endif

namespace {

void appendWords(mirabo::Analyzer& analyzer, std::u16string_view line,
                 std::vector<mirabo::Morpheme>& path, std::u16string& out) {
  out.clear();
  analyzer.analyze(line, path);
  for (const mirabo::Morpheme& m : path) {
    if (!out.empty()) out.push_back(u'\x1F');
    const std::u16string_view surface = line.substr(m.begin, m.end - m.begin);
    out.append(surface);
    out.push_back(u'\x1E');
    out.append(m.known() ? analyzer.readingOf(m) : surface);
  }
}

} // namespace

int main(int argc, char** argv) {
  bool raw = false;
  bool words = false;
  std::string dictionary = MIRABO_DEFAULT_DICTIONARY;
  for (int i = 1; i < argc; ++i) {
    if (std::strcmp(argv[i], "--raw") == 0) {
      raw = true;
    } else if (std::strcmp(argv[i], "--words") == 0) {
      words = true;
    } else if (std::strcmp(argv[i], "--dict") == 0 && i + 1 < argc) {
      dictionary = argv[++i];
    } else {
      std::fprintf(stderr, "usage: yomi [--raw | --words] [--dict PATH]\n");
      return 2;
    }
  }
  auto engine = mirabo::loadReadingEngine(dictionary);
  if (!engine) {
    std::fprintf(stderr, "yomi: %s is not a usable dictionary\n", dictionary.c_str());
    return 1;
  }
  mirabo::Analyzer analyzer(engine->dictionary());
  std::vector<mirabo::Morpheme> path;
  std::ios::sync_with_stdio(false);
  const std::string input{std::istreambuf_iterator<char>(std::cin), {}};
  std::string output;
  std::u16string reading;
  std::size_t start = 0;
  while (start < input.size()) {
    std::size_t end = input.find('\n', start);
    if (end == std::string::npos) end = input.size();
    const std::u16string line =
        mirabo::utf8ToUtf16(std::string_view(input).substr(start, end - start));
    if (words)
      appendWords(analyzer, line, path, reading);
    else if (raw)
      engine->rawReading(line, reading);
    else
      engine->reading(line, reading);
    output += mirabo::utf16ToUtf8(reading);
    output += '\n';
    start = end + 1;
  }
  std::fwrite(output.data(), 1, output.size(), stdout);
  return std::fflush(stdout) == 0 ? 0 : 1;
}
