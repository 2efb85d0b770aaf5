#pragma once
// Cuts raw text into the sentences that become typing lines: a break after every 。 (after 」
// when it directly follows), a break into lines that grow long, then the text is cut at its
// line ends (CR LF, or a lone LF or CR), every line is trimmed of blanks and the empty ones are
// dropped.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "prep/reading_service.h"

namespace mirabo {

inline constexpr int32_t SentenceHardLimit = 100; // a line is always broken after this unit
inline constexpr int32_t SentenceSoftLimit = 90;  // from here on, after a unit that reads as itself

// The sentences of one text. The list owns the working copy of the text; every sentence is a
// NUL-terminated string inside it, so the list must outlive every use of its sentences (and is
// neither copied nor moved, which would leave them pointing into a freed copy).
class SentenceList {
public:
  SentenceList() = default;
  SentenceList(const SentenceList&) = delete;
  SentenceList& operator=(const SentenceList&) = delete;

  int32_t sentenceCount() const { return static_cast<int32_t>(sentenceTable.size()); }
  std::u16string_view sentence(int32_t i) const {
    return std::u16string_view(sentenceTable[static_cast<size_t>(i)]);
  }

  // The text with its breaks inserted and every separator and trimmed blank overwritten with
  // NUL units.
  std::u16string workText;
  // Each line that was not empty when cut (and the last line), at its first unit after trimming.
  std::vector<const char16_t*> lineTable;
  // The lines that are not empty after trimming, in text order.
  std::vector<const char16_t*> sentenceTable;
};

// Fills list from text (up to its first NUL). readings answers the one-character question of
// the long-line rule; with none, a line is broken only at 100 units.
void splitSentences(SentenceList& list, std::u16string_view text, ReadingService* readings);

} // namespace mirabo
