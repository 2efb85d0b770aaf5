#include "replay/replay_playback.h"

#include <gtest/gtest.h>

#include "engine/utf.h"
#include "scripted_run.h"

namespace mirabo {
namespace {

using script::ScriptedRun;

RunLog threeSecondRun() {
  ScriptedRun s({u"かき", u"くけ"});
  s.type({{0, u"kaki"}, {2700, u"kuke"}}); // the last key at 3000 ms
  return s.log();
}

TEST(ReplayPlayback, RealSpeedTwiceAndFourTimesAsFast) {
  ReplayPlayback p(threeSecondRun(), 0xFFFFFF00u); // the tick count wraps on the way
  struct Step {
    uint32_t tickAfterStart;
    int speed; // set before moving on; 0 keeps it
    uint32_t runMs;
    const char* status;
  };
  const Step steps[] = {
      {200, 0, 200, "再生  Time: 00:00"},
      {700, 2, 1200, "再生 ×2  Time: 00:01"},
      {900, 4, 2000, "再生 ×4  Time: 00:02"},
      {1000, 1, 2100, "再生  Time: 00:02"},
      {5000, 0, 3000, "再生終了(Esc)  Time: 00:03"}, // stops at the last key
  };
  uint32_t previous = 0;
  for (const Step& s : steps) {
    SCOPED_TRACE(s.tickAfterStart);
    if (s.speed) p.setSpeed(s.speed, 0xFFFFFF00u + previous);
    p.advance(0xFFFFFF00u + s.tickAfterStart);
    previous = s.tickAfterStart;
    EXPECT_EQ(p.replay().now(), s.runMs);
    EXPECT_EQ(utf16ToUtf8(p.statusText()), s.status);
  }
  EXPECT_TRUE(p.ended());
  p.setSpeed(3, 0);
  EXPECT_EQ(p.speed(), 1);
}

} // namespace
} // namespace mirabo
