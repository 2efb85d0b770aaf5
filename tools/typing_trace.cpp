// Types keys into one typing line and prints what the engine reports, for golden tests and for
// checking the engine from outside. Each input line is UTF-8 "reading<TAB>keys"; every byte of
// keys is one key. Each output line is one JSON object:
//   {"guide": …, "segments": [[readingIndex, readingCount, guideStart, guideLength], …],
//    "typable": …, "results": [true, …], "displays": [guide display after each key, …],
//    "finished": …, "keystrokes": …, "misses": …, "typedText": …}
#include <cstdint>
#include <iostream>
#include <string>
#include <string_view>

#include "engine/clock.h"
#include "engine/typing_line.h"

namespace {

// Malformed UTF-8 becomes U+FFFD, one per bad byte; characters beyond the BMP become pairs.
std::u16string decodeUtf8(std::string_view in) {
  std::u16string out;
  size_t i = 0;
  while (i < in.size()) {
    const unsigned char lead = static_cast<unsigned char>(in[i]);
    size_t n = lead < 0x80         ? 1
               : (lead >> 5) == 6  ? 2
               : (lead >> 4) == 14 ? 3
               : (lead >> 3) == 30 ? 4
                                   : 0;
    uint32_t cp = n == 1 ? lead : n == 2 ? lead & 0x1F : n == 3 ? lead & 0x0F : lead & 0x07;
    bool good = n != 0 && i + n <= in.size();
    for (size_t k = 1; good && k < n; ++k) {
      const unsigned char b = static_cast<unsigned char>(in[i + k]);
      good = (b & 0xC0) == 0x80;
      cp = (cp << 6) | (b & 0x3F);
    }
    static constexpr uint32_t smallest[] = {0, 0, 0x80, 0x800, 0x10000};
    good = good && cp >= smallest[n] && cp <= 0x10FFFF && (cp < 0xD800 || cp > 0xDFFF);
    if (!good) {
      out.push_back(0xFFFD);
      i += 1;
      continue;
    }
    if (cp >= 0x10000) {
      out.push_back(static_cast<char16_t>(0xD800 + ((cp - 0x10000) >> 10)));
      out.push_back(static_cast<char16_t>(0xDC00 + ((cp - 0x10000) & 0x3FF)));
    } else {
      out.push_back(static_cast<char16_t>(cp));
    }
    i += n;
  }
  return out;
}

void putUtf8(std::string& out, uint32_t cp) {
  if (cp < 0x80) {
    out += static_cast<char>(cp);
  } else if (cp < 0x800) {
    out += static_cast<char>(0xC0 | (cp >> 6));
    out += static_cast<char>(0x80 | (cp & 0x3F));
  } else if (cp < 0x10000) {
    out += static_cast<char>(0xE0 | (cp >> 12));
    out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (cp & 0x3F));
  } else {
    out += static_cast<char>(0xF0 | (cp >> 18));
    out += static_cast<char>(0x80 | ((cp >> 12) & 0x3F));
    out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (cp & 0x3F));
  }
}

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
      putUtf8(out, 0x10000 + ((uint32_t{u} - 0xD800) << 10) + (text[i + 1] - 0xDC00));
      ++i;
    } else if (u >= 0xD800 && u <= 0xDFFF) {
      putEscape(out, u);
    } else {
      putUtf8(out, u);
    }
  }
  return out + "\"";
}

std::string trace(std::string_view input) {
  const size_t tab = input.find('\t');
  const std::u16string reading = decodeUtf8(input.substr(0, tab));
  const std::string_view keys = tab == std::string_view::npos ? "" : input.substr(tab + 1);

  mirabo::FixedClock clock;
  mirabo::TypingLine line(clock);
  line.build(reading, reading);
  std::string out = "{\"guide\": " + jsonString(line.guide) + ", \"segments\": [";
  for (size_t i = 0; i < line.segments.size(); ++i) {
    const mirabo::KanaSegment& s = line.segments[i];
    out += (i ? ", [" : "[") + std::to_string(s.readingIndex) + ", " +
           std::to_string(s.readingCount) + ", " + std::to_string(s.guideStart) + ", " +
           std::to_string(s.guideLength) + "]";
  }
  out += "], \"typable\": " + jsonString(line.typableReading);

  line.start();
  std::string results, displays;
  for (size_t i = 0; i < keys.size(); ++i) {
    // A byte is a signed 8-bit key: 0x80 to 0xFF widen to U+FF80 to U+FFFF.
    const char16_t key = static_cast<char16_t>(static_cast<int8_t>(keys[i]));
    const bool accepted = line.typeKey(key);
    results += (i ? ", " : "") + std::string(accepted ? "true" : "false");
    displays += (i ? ", " : "") + jsonString(line.guideDisplay);
  }
  out += ", \"results\": [" + results + "], \"displays\": [" + displays + "]";
  out += ", \"finished\": " + std::string(line.finished ? "true" : "false");
  out += ", \"keystrokes\": " + std::to_string(line.keystrokes);
  out += ", \"misses\": " + std::to_string(line.misses);
  out += ", \"typedText\": " + jsonString(line.typedText) + "}";
  return out;
}

} // namespace

int main() {
  std::string input;
  while (std::getline(std::cin, input)) {
    if (!input.empty() && input.back() == '\r') input.pop_back();
    std::cout << trace(input) << '\n';
  }
  return std::cout.good() ? 0 : 1;
}
