#include "engine/typing_run.h"

#include <algorithm>

namespace mirabo {
namespace {

int32_t displayLength(const TypingLine& line) {
  return static_cast<int32_t>(line.guideDisplay().size());
}

int32_t clampedSum(int64_t sum) {
  return static_cast<int32_t>(std::min<int64_t>(sum, INT32_MAX));
}

} // namespace

TypingRun::TypingRun(const Clock& clock) : clock_(&clock) {}

void TypingRun::dispose() {
  lines.clear();
}

bool TypingRun::addLine(std::u16string_view displayText, std::u16string_view reading) {
  auto line = std::make_unique<TypingLine>(*clock_);
  line->inputMethod = inputMethod;
  line->setGuideSpellings(guideSpellings);
  line->build(reading, displayText);
  guideTotal += displayLength(*line);
  lines.push_back(std::move(line));
  return true;
}

const TypingLine* TypingRun::lineAt(int32_t i) const {
  if (i < 0 || i >= lineCount()) return nullptr;
  return lines[static_cast<size_t>(i)].get();
}

bool TypingRun::beginTyping() {
  // A run without lines has nothing to start; its first key finishes it.
  if (current < 0 || current >= lineCount()) return true;
  TypingLine& line = *lines[static_cast<size_t>(current)];
  currentGuideLength = displayLength(line);
  line.start();
  return true;
}

bool TypingRun::typeKey(char16_t key) {
  if (finished) return true;
  lineCompleted = false;
  if (current < 0 || current >= lineCount()) {
    // Nothing to type at all (a text that gave no sentence): the key ends the run at zero.
    finishRun();
    ++acceptedKeys;
    return true;
  }
  TypingLine& line = *lines[static_cast<size_t>(current)];
  const bool accepted = line.typeKey(key);
  if (line.finished) {
    lineCompleted = true;
    moveToNextLine();
  }
  if (finished) {
    finishRun();
  } else {
    const int32_t g = displayLength(*lines[static_cast<size_t>(current)]);
    if (!lineCompleted) guideTotal += g - currentGuideLength;
    currentGuideLength = g;
  }
  if (accepted) ++acceptedKeys;
  return accepted;
}

// Starts the next line that has something to type; lines with an empty guide are started and
// passed over in the same key.
void TypingRun::moveToNextLine() {
  if (current == lineCount() - 1) {
    finished = true;
    return;
  }
  for (;;) {
    ++current;
    if (current == lineCount()) {
      finished = true;
      return;
    }
    TypingLine& next = *lines[static_cast<size_t>(current)];
    next.start();
    if (!next.finished) return;
  }
}

void TypingRun::finishRun() {
  finished = true;
  int64_t keystrokes = 0;
  int64_t misses = 0;
  uint32_t elapsedMs = 0;
  for (const auto& line : lines) {
    keystrokes += line->keystrokes;
    misses += line->misses;
    elapsedMs += line->elapsedMs;
  }
  totals = RunTotals{};
  totals.keystrokes = clampedSum(keystrokes);
  totals.misses = clampedSum(misses);
  totals.elapsedMs = elapsedMs;
  if (totals.elapsedMs != 0) totals.speed = totals.keystrokes / (totals.elapsedMs / 60000.0);
  const int64_t strokes = int64_t{totals.keystrokes} + totals.misses;
  if (strokes > 0) totals.accuracy = static_cast<double>(totals.keystrokes) / strokes;
}

} // namespace mirabo
