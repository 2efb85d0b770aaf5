#pragma once
// A logged run typed again, key by key, by the same engine that took it the first time: the run
// as it stood at any moment since its first key is the run after every key logged up to then.
// The screen paints that run exactly as it painted the original.
#include <cstddef>
#include <cstdint>
#include <memory>

#include "engine/clock.h"
#include "engine/typing_run.h"
#include "replay/run_log.h"

namespace mirabo {

// How long a miss stays shown at least, in the run's own milliseconds; a miss the user paused
// after stays shown until the next key.
inline constexpr uint32_t ReplayMissShownMs = 300;

class RunReplay {
public:
  explicit RunReplay(RunLog log);
  RunReplay(const RunReplay&) = delete;
  RunReplay& operator=(const RunReplay&) = delete;

  // The run as it stood ms after its first key. Going back in time types the run again from
  // the start.
  void seek(uint32_t ms);
  const TypingRun& run() const { return *run_; }
  const RunLog& log() const { return log_; }
  uint32_t now() const { return now_; }
  // The time of the last key: the end of the run.
  uint32_t endMs() const { return log_.keys.empty() ? 0 : log_.keys.back().ms; }
  bool atEnd() const { return next_ == log_.keys.size(); }
  size_t keysShown() const { return next_; }
  // A miss within the last ReplayMissShownMs, or the last key shown, as the user saw it then.
  bool showsMiss() const;
  // Where that miss was typed: its line and the letter of the line's guide it was typed
  // against.
  int32_t missLine() const { return missLine_; }
  int32_t missLetter() const { return missLetter_; }

private:
  void restart();
  void noteMiss(uint32_t ms);

  RunLog log_;
  FixedClock clock_;
  std::unique_ptr<TypingRun> run_;
  size_t next_ = 0;
  uint32_t now_ = 0;
  bool hasMiss_ = false;
  uint32_t lastMissMs_ = 0;
  int32_t missLine_ = 0;
  int32_t missLetter_ = 0;
};

} // namespace mirabo
