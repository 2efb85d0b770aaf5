// Types keys into one typing line and prints what the engine reports, for golden tests and for
// checking the engine from outside. Each input line is UTF-8 "reading<TAB>keys"; every byte of
// keys is one key. With --kana the line is typed in kana input and keys are JIS key positions
// separated by spaces, "S-" before a shifted key ("D05 D11" is が, "S-E07" ゃ; see
// engine/kana_layout.h). Each output line is one JSON object:
//   {"guide": …, "segments": [[readingIndex, readingCount, guideStart, guideLength], …],
//    "typable": …, "results": [true, …], "displays": [guide display after each key, …],
//    "finished": …, "keystrokes": …, "misses": …, "typedText": …}
#include <cstdint>
#include <iostream>
#include <string>
#include <string_view>

#include "engine/clock.h"
#include "engine/kana_layout.h"
#include "engine/typing_line.h"
#include "engine/utf.h"

namespace {

void putEscape(std::string& out, char16_t unit) {
  static constexpr char hex[] = "0123456789abcdef";
  out += "\\u";
  for (int shift = 12; shift >= 0; shift -= 4) out += hex[(unit >> shift) & 0xF];
}

// A JSON string; a lone surrogate, which UTF-8 cannot carry, is written as its \u escape.
std::string jsonString(std::u16string_view text) {
  std::string out = "\"";
  for (size_t i = 0; i < text.size(); ++i) {
    const char16_t u = text[i];
    if (u == u'"' || u == u'\\') {
      out += '\\';
      out += static_cast<char>(u);
    } else if (u < 0x20 || u == 0x7F) {
      putEscape(out, u);
    } else if (u >= 0xD800 && u <= 0xDBFF && i + 1 < text.size() && text[i + 1] >= 0xDC00 &&
               text[i + 1] <= 0xDFFF) {
      out += mirabo::utf16ToUtf8(text.substr(i, 2));
      ++i;
    } else if (u >= 0xD800 && u <= 0xDFFF) {
      putEscape(out, u);
    } else {
      out += mirabo::utf16ToUtf8(text.substr(i, 1));
    }
  }
  return out + "\"";
}

// The keys of an input line: one a byte, or in kana input the codes of the positions given.
bool keyCodes(std::string_view keys, mirabo::InputMethod method, std::u16string* codes) {
  if (method == mirabo::InputMethod::Kana) return mirabo::parseKanaKeys(keys, codes);
  codes->clear();
  // A byte is a signed 8-bit key: 0x80 to 0xFF widen to U+FF80 to U+FFFF.
  for (char byte : keys) codes->push_back(static_cast<char16_t>(static_cast<int8_t>(byte)));
  return true;
}

std::string trace(std::string_view input, const std::u16string& keys, mirabo::InputMethod method) {
  const size_t tab = input.find('\t');
  const std::u16string reading = mirabo::utf8ToUtf16(input.substr(0, tab));

  mirabo::FixedClock clock;
  mirabo::TypingLine line(clock);
  line.inputMethod = method;
  line.build(reading, reading);
  std::string out = "{\"guide\": " + jsonString(line.guide()) + ", \"segments\": [";
  const std::vector<mirabo::KanaSegment> segments = line.segments();
  for (size_t i = 0; i < segments.size(); ++i) {
    const mirabo::KanaSegment& s = segments[i];
    out += (i ? ", [" : "[") + std::to_string(s.readingIndex) + ", " +
           std::to_string(s.readingCount) + ", " + std::to_string(s.guideStart) + ", " +
           std::to_string(s.guideLength) + "]";
  }
  out += "], \"typable\": " + jsonString(line.typableReading());

  line.start();
  std::string results, displays;
  for (size_t i = 0; i < keys.size(); ++i) {
    const bool accepted = line.typeKey(keys[i]);
    const char* separator = i ? ", " : "";
    // Appended piece by piece: GCC 12 at -O3 warns (-Wrestrict) on "..." + std::string(...).
    results.append(separator).append(accepted ? "true" : "false");
    displays.append(separator).append(jsonString(line.guideDisplay()));
  }
  out += ", \"results\": [" + results + "], \"displays\": [" + displays + "]";
  out += ", \"finished\": " + std::string(line.finished ? "true" : "false");
  out += ", \"keystrokes\": " + std::to_string(line.keystrokes);
  out += ", \"misses\": " + std::to_string(line.misses);
  out += ", \"typedText\": " + jsonString(line.typedText()) + "}";
  return out;
}

} // namespace

int main(int argc, char** argv) {
  const bool kana = argc == 2 && std::string_view(argv[1]) == "--kana";
  if (argc > 2 || (argc == 2 && !kana)) {
    std::cerr << "usage: typing-trace [--kana] < lines\n";
    return 2;
  }
  const mirabo::InputMethod method = kana ? mirabo::InputMethod::Kana : mirabo::InputMethod::Romaji;
  std::string input;
  std::u16string keys;
  int status = 0;
  for (int number = 1; std::getline(std::cin, input); ++number) {
    if (!input.empty() && input.back() == '\r') input.pop_back();
    const size_t tab = input.find('\t');
    const std::string_view keyText =
        tab == std::string::npos ? std::string_view{} : std::string_view(input).substr(tab + 1);
    if (!keyCodes(keyText, method, &keys)) {
      std::cerr << "line " << number << ": a key is not a JIS key position\n";
      status = 2;
      continue;
    }
    std::cout << trace(input, keys, method) << '\n';
  }
  return std::cout.good() ? status : 1;
}
