#pragma once
// A run typed by a script: lines of display text and reading, then keys at chosen milliseconds,
// passed through the weak-key tally as the main window passes them. The log is made from what
// the tally noted, as when a run is stored.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/clock.h"
#include "engine/key_stats.h"
#include "engine/typing_run.h"
#include "replay/run_log.h"

namespace mirabo::script {

// keys typed from `at`, one every `gap` ms.
struct KeyBurst {
  uint32_t at;
  std::u16string keys;
  uint32_t gap = 100;
};

struct ScriptedRun {
  FixedClock clock;
  std::unique_ptr<TypingRun> run;
  KeyTally tally;

  // The lines' readings double as their display texts unless given.
  explicit ScriptedRun(const std::vector<std::u16string>& readings, uint32_t firstTick = 5000)
      : base(firstTick) {
    clock.tick = firstTick;
    run = std::make_unique<TypingRun>(clock);
    for (const std::u16string& r : readings) run->addLine(r, r);
    tally.reset(64);
  }

  // Types the bursts; their times count from firstTick, across calls. The first key begins the
  // run. Answers the accepted flags in order.
  std::vector<bool> type(const std::vector<KeyBurst>& bursts) {
    std::vector<bool> accepted;
    for (const KeyBurst& b : bursts) {
      for (size_t i = 0; i < b.keys.size(); ++i) {
        clock.tick = base + b.at + static_cast<uint32_t>(i) * b.gap;
        if (!begun) run->beginTyping();
        begun = true;
        if (run->finished) continue;
        accepted.push_back(typeCountedKey(*run, tally, b.keys[i], clock.tick));
      }
    }
    return accepted;
  }

  uint32_t base;
  bool begun = false;

  RunLog log(const SystemTime& time = {2026, 12, 6, 26, 5, 40, 12, 123},
             std::u16string_view document = u"") const {
    return runLogOf(*run, tally, time, document);
  }
};

} // namespace mirabo::script
