#include "replay/run_replay.h"

#include <utility>

namespace mirabo {

RunReplay::RunReplay(RunLog log) : log_(std::move(log)) {
  restart();
}

void RunReplay::restart() {
  clock_.tick = 0;
  run_ = std::make_unique<TypingRun>(clock_);
  for (const LoggedLine& line : log_.lines) run_->addLine(line.displayText, line.reading);
  next_ = 0;
  now_ = 0;
  hasMiss_ = false;
  lastMissMs_ = 0;
}

void RunReplay::seek(uint32_t ms) {
  if (ms < now_) restart();
  while (next_ < log_.keys.size() && log_.keys[next_].ms <= ms) {
    const LoggedKey& key = log_.keys[next_];
    clock_.tick = key.ms;
    // The first key started the run and was its first typed key, as on the Ready screen.
    if (next_ == 0) run_->beginTyping();
    if (!run_->typeKey(key.key)) noteMiss(key.ms);
    ++next_;
  }
  now_ = ms;
}

// A miss leaves the line as it was: the letter it was typed against is the line's next one.
void RunReplay::noteMiss(uint32_t ms) {
  hasMiss_ = true;
  lastMissMs_ = ms;
  missLine_ = run_->current;
  TypingLineView view;
  const TypingLine* line = run_->lineAt(run_->current);
  missLetter_ = line && line->view(&view) ? view.typedLength : 0;
}

bool RunReplay::showsMiss() const {
  if (!hasMiss_) return false;
  const bool lastKey = next_ > 0 && !log_.keys[next_ - 1].accepted;
  return lastKey || now_ - lastMissMs_ < ReplayMissShownMs;
}

} // namespace mirabo
