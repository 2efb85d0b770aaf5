// yomi: reads UTF-8 lines on standard input and prints each line's reading.
//   yomi [--raw] [--dict PATH]
// --raw prints what a line analyzer prints (katakana readings of known words, surfaces of
// unknown ones); without it, the hiragana reading the program uses.
#include "reading/reading_engine.h"
#include "engine/utf.h"

#include <cstdio>
#include <cstring>
#include <iostream>
#include <iterator>
#include <string>

#ifndef MIRABO_DEFAULT_DICTIONARY
#define MIRABO_DEFAULT_DICTIONARY "MiraboClient.dic"
#endif

int main(int argc, char** argv) {
  bool raw = false;
  std::string dictionary = MIRABO_DEFAULT_DICTIONARY;
  for (int i = 1; i < argc; ++i) {
    if (std::strcmp(argv[i], "--raw") == 0) {
      raw = true;
    } else if (std::strcmp(argv[i], "--dict") == 0 && i + 1 < argc) {
      dictionary = argv[++i];
    } else {
      std::fprintf(stderr, "usage: yomi [--raw] [--dict PATH]\n");
      return 2;
    }
  }
  auto engine = mirabo::loadReadingEngine(dictionary);
  if (!engine) {
    std::fprintf(stderr, "yomi: %s is not a usable dictionary\n", dictionary.c_str());
    return 1;
  }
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
    if (raw)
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
