// Kana input: the line is typed key by key on the JIS kana layout. A kana is the keys of its
// legends (が is か then ゛); letters, digits and symbols of the text are the ASCII characters
// of the keys, as the romaji table spells them.
#include <string>

#include "engine/kana_layout.h"
#include "engine/single_byte.h"
#include "engine/typing_line.h"
#include "engine/typing_line_state.h"

namespace mirabo {

void TypingLine::buildKanaGuide(std::u16string_view f, std::u16string& guide,
                                std::vector<KanaSegment>* segments) const {
  guide.clear();
  if (segments) segments->assign(f.size(), KanaSegment{0, 0, 0, 0});
  for (size_t d = 0; d < f.size(); ++d) {
    const int32_t start = static_cast<int32_t>(guide.size());
    const std::u16string_view keys = kanaKeysOf(f[d]);
    if (!keys.empty()) {
      guide.append(keys);
    } else if (isSingleByte(f[d])) {
      guide.push_back(f[d]);
    } else {
      guide.append(romajiTable.firstSpelling(f.substr(d, 1)));
    }
    if (segments)
      (*segments)[d] = {static_cast<int32_t>(d), 1, start,
                        static_cast<int32_t>(guide.size()) - start};
  }
}

void TypingLine::currentKanaSpelling(int32_t p, std::u16string_view typed,
                                     std::u16string* out) const {
  const std::u16string_view f = typableReading();
  const char16_t c = f[static_cast<size_t>(p)];
  const std::u16string_view keys = kanaKeysOf(c);
  if (!keys.empty()) {
    out->assign(keys);
  } else if (isSingleByte(c)) {
    out->push_back(c);
  } else {
    char16_t found[5];
    if (romajiTable.matchPrefix(f.substr(static_cast<size_t>(p), 1), typed, found))
      out->assign(found);
  }
}

bool TypingLine::typeKanaKey(char16_t code) {
  if (!acceptKanaKey(code)) {
    ++misses;
    return false;
  }
  if (position < length) {
    rebuildDisplay();
  } else {
    finish();
  }
  return true;
}

// The key must be the next of the character's kana keys, or type the next letter of its
// spelling; a miss leaves the line as it was.
bool TypingLine::acceptKanaKey(char16_t code) {
  const char16_t c = typableReading()[static_cast<size_t>(position)];
  std::u16string& pending = typing_->pendingRomaji;
  const std::u16string_view keys = kanaKeysOf(c);
  if (!keys.empty()) {
    const char16_t next = keys[pending.size()];
    if (kanaOfCode(code) != next) return false;
    pending.push_back(next);
    if (pending.size() == keys.size()) {
      typing_->typedText.append(pending);
      pending.clear();
      ++position;
    }
    return true;
  }
  const char16_t ascii = asciiOfCode(code);
  if (ascii == 0) return false;
  if (isSingleByte(c)) {
    if (ascii != c) return false;
    typing_->typedText.push_back(c);
    ++position;
    return true;
  }
  return typeSpelling(c, {&ascii, 1});
}

} // namespace mirabo
