#pragma once
// One exercise: the lines prepared from one text, typed from the first key to the last.
#include <cstdint>
#include <memory>
#include <string_view>
#include <vector>

#include "engine/clock.h"
#include "engine/run_totals.h"
#include "engine/typing_line.h"

namespace mirabo {

class TypingRun {
public:
  explicit TypingRun(const Clock& clock = systemClock());

  void dispose();
  bool addLine(std::u16string_view displayText, std::u16string_view reading);
  const TypingLine* lineAt(int32_t i) const;
  int32_t lineCount() const { return static_cast<int32_t>(lines.size()); }
  bool beginTyping();
  // key: the typed character as one UTF-16 unit. Anything but printable ASCII is a miss.
  bool typeKey(char16_t key);

  // Set before the first line is added; every line is matched the same way.
  InputMethod inputMethod = InputMethod::Romaji;
  // The spellings the guide of every line added shows first; none: the table's first ones.
  std::shared_ptr<const GuideSpellings> guideSpellings;
  std::vector<std::unique_ptr<TypingLine>> lines;
  int32_t current = 0;
  bool finished = false;
  bool lineCompleted = false;
  RunTotals totals;
  int32_t guideTotal = 0;
  int32_t currentGuideLength = 0;
  int32_t acceptedKeys = 0;

private:
  void moveToNextLine();
  void finishRun();

  const Clock* clock_;
};

} // namespace mirabo
