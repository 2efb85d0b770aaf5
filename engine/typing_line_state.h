#pragma once
// What a typing line holds while it is typed; shared by the romaji and the kana matching.
#include <string>
#include <vector>

#include "engine/typing_line.h"

namespace mirabo {

// The capacities hold everything that can be typed on the line, so typing never allocates.
struct TypingLine::Typing {
  std::u16string typedText;
  // The letters (kana input: key legends) of the character in progress.
  std::u16string pendingRomaji;
  std::u16string guideDisplay;
  std::u16string spelling; // currentSpelling's output while typing, reused from key to key
  std::vector<KanaSegment> segments;
};

} // namespace mirabo
