#pragma once
// A replay on the main window: the logged run played at real speed, or twice or four times as
// fast, from a tick count the window's timer gives, and the screen to go back to at its end.
#include <cstdint>
#include <memory>
#include <string>

#include "replay/run_replay.h"

namespace mirabo {

class ReplayPlayback {
public:
  ReplayPlayback(RunLog log, uint32_t startTick);

  // Moves the run on by the ticks since the last call, at the current speed.
  void advance(uint32_t tick);
  // 1, 2 or 4; anything else is ignored. Takes effect from the tick given.
  void setSpeed(int speed, uint32_t tick);
  int speed() const { return speed_; }
  const RunReplay& replay() const { return replay_; }
  bool ended() const { return replay_.atEnd() && replay_.now() >= replay_.endMs(); }

  // The left box of the replayed typing screen: "再生 ×2  Time: 00:12", the run's own clock.
  std::u16string statusText() const;

  int32_t returnState = 0;
  bool backToHistory = false;
  int32_t historySlot = -1; // the result the history dialog showed

private:
  RunReplay replay_;
  uint32_t lastTick_;
  int speed_ = 1;
};

} // namespace mirabo
