#include "engine/line_correction.h"

namespace mirabo {
namespace {

int32_t guideLengthOf(const TypingLine& line) {
  return static_cast<int32_t>(line.guideDisplay().size());
}

TypingLine* lineOf(TypingRun& run, int32_t index) {
  if (index < 0 || index >= run.lineCount()) return nullptr;
  return run.lines[static_cast<size_t>(index)].get();
}

} // namespace

bool correctLineReading(TypingRun& run, int32_t index, std::u16string_view reading) {
  TypingLine* line = lineOf(run, index);
  if (!line || line->finished || run.finished) return false;
  // Checked on a scratch line first, so that a reading with nothing to type changes nothing.
  TypingLine trial(systemClock(), line->romajiTable);
  trial.inputMethod = line->inputMethod;
  trial.build(reading, line->displayText());
  if (trial.finished) return false;
  if (!line->started) {
    const int32_t before = guideLengthOf(*line);
    line->build(reading, line->displayText()); // build copies the text before replacing it
    run.guideTotal += guideLengthOf(*line) - before;
    return true;
  }
  const int32_t typed =
      static_cast<int32_t>(line->typedText().size() + line->pendingRomaji().size());
  const uint32_t startTick = line->startTick;
  line->carriedKeystrokes += typed;
  line->build(reading, line->displayText());
  line->start();
  line->startTick = startTick;
  const int32_t guide = guideLengthOf(*line);
  if (index == run.current) {
    run.guideTotal += guide - run.currentGuideLength;
    run.currentGuideLength = guide;
    // The progress box counts the guide's letters typed: this line's start again from none.
    run.acceptedKeys -= typed;
  }
  return true;
}

void pauseCurrentLine(TypingRun& run, uint32_t milliseconds) {
  TypingLine* line = lineOf(run, run.current);
  if (line && line->started && !line->finished) line->startTick += milliseconds;
}

} // namespace mirabo
