/*
 * Drives a logged run from the window's tick count, scaling the time passed by the chosen speed
 * and seeking the replay to the result.
 */
#include "replay/replay_playback.h"

#include <algorithm>
#include <cstdio>
#include <utility>

namespace mirabo {

ReplayPlayback::ReplayPlayback(RunLog log, uint32_t startTick)
    : replay_(std::move(log)), lastTick_(startTick) {
  replay_.seek(0);
}

void ReplayPlayback::advance(uint32_t tick) {
  // Unsigned subtraction stays right when the tick count wraps; widening before the multiplication
  // keeps the product from overflowing.
  const uint64_t passed = static_cast<uint64_t>(tick - lastTick_) * static_cast<uint64_t>(speed_);
  lastTick_ = tick;
  // Past the end the clock stops at the run's last key.
  const uint64_t target = std::min<uint64_t>(replay_.now() + passed, replay_.endMs());
  replay_.seek(static_cast<uint32_t>(target));
}

void ReplayPlayback::setSpeed(int speed, uint32_t tick) {
  if (speed != 1 && speed != 2 && speed != 4) return;
  // Time already passed is counted at the old speed: 1000 ticks at 1 add 1000 ms, even if the new
  // speed is 4.
  advance(tick);
  speed_ = speed;
}

std::u16string ReplayPlayback::statusText() const {
  const uint32_t s = replay_.now() / 1000;
  char text[64];
  std::snprintf(text, sizeof text, "  Time: %02u:%02u", s / 60, s % 60);
  std::u16string out = ended() ? u"再生終了(Esc)" : u"再生";
  if (speed_ != 1) out += speed_ == 2 ? u" ×2" : u" ×4";
  for (const char* p = text; *p; ++p) out.push_back(static_cast<char16_t>(*p));
  return out;
}

} // namespace mirabo
