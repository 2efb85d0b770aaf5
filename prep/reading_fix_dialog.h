#pragma once
// The reading correction dialog (resource 200): the sentence being typed, cut into the words its
// reading came from, each with its reading; the user picks a word or selects any part of the
// sentence, types or picks its reading, and confirms.
#include <windows.h>

#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "reading/word_readings.h"

namespace mirabo {

struct ReadingFixRequest {
  std::u16string_view sentence;
  std::vector<WordReading> words; // may be empty (no engine): the user selects a part
  // The readings offered for a part the user selected that is no word of the list; may be empty.
  std::function<std::vector<std::u16string>(std::u16string_view)> readingsOfPart;
  // Written by the dialog when the user confirmed a reading that differs from the one shown.
  bool corrected = false;
  std::u16string surface;
  std::u16string reading; // hiragana, checked as UserReadings.txt checks its lines
};

void runReadingFixDialog(HWND owner, ReadingFixRequest& request);

} // namespace mirabo
