// A keystroke log of any bytes, taken as it is and again with its checksum made right (so that
// the counts and texts behind it are reached): an accepted log is written back byte for byte,
// and its replay, ghost and measures stay sound.
#include <cmath>
#include <cstring>
#include <vector>

#include "replay/ghost_track.h"
#include "replay/run_log.h"
#include "replay/run_measures.h"
#include "replay/run_replay.h"
#include "tests/fuzz/fuzz_support.h"

namespace mirabo {
namespace {

// The checksum as the README gives it: FNV-1a over little-endian 32-bit words, the last one
// filled up with zeros.
uint32_t wordFnv(const uint8_t* bytes, size_t size) {
  uint32_t h = 2166136261u;
  for (size_t i = 0; i < size; i += 4) {
    uint32_t word = 0;
    for (size_t k = 0; k < 4 && i + k < size; ++k)
      word |= static_cast<uint32_t>(bytes[i + k]) << (8 * k);
    h = (h ^ word) * 16777619u;
  }
  return h;
}

void checkLog(const RunLog& log, const uint8_t* data, size_t size) {
  const std::vector<uint8_t> again = runLogImage(log);
  FUZZ_CHECK(again.size() == size && std::memcmp(again.data(), data, size) == 0);
  // Runs of a million keys are not what a fuzzer should spend its seconds on.
  if (log.keys.size() > 4096 || log.lines.size() > 4096) return;
  const RunMeasures m = measureRun(log);
  FUZZ_CHECK(m.keystrokes >= 0 && m.misses >= 0);
  FUZZ_CHECK(std::isfinite(m.keysPerSecond) && std::isfinite(m.speedWithoutDelays));
  FUZZ_CHECK(m.efficiency >= 0 && m.accuracy >= 0 && m.accuracy <= 1);
  FUZZ_CHECK(m.delaySumMs <= m.elapsedMs);
  FUZZ_CHECK(m.chart.size() <= static_cast<size_t>(ChartParts));
  FUZZ_CHECK(!measureTexts(m).efficiency.empty());
  const GhostTrack ghost(log);
  RunReplay replay{RunLog(log)};
  const uint32_t end = log.keys.empty() ? 0 : log.keys.back().ms;
  for (uint32_t ms : {end, end / 2, 0u, end}) {
    replay.seek(ms);
    const GhostPosition p = ghost.positionAt(ms);
    FUZZ_CHECK(p.line >= 0 && p.line <= static_cast<int32_t>(log.lines.size()));
    FUZZ_CHECK(replay.run().acceptedKeys <= static_cast<int32_t>(replay.keysShown()));
  }
  FUZZ_CHECK(replay.atEnd());
}

void tryImage(const uint8_t* data, size_t size) {
  if (const std::optional<RunLog> log = readRunLogImage(data, size)) checkLog(*log, data, size);
}

} // namespace
} // namespace mirabo

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  using namespace mirabo;
  tryImage(data, size);
  if (size < RunLogHeaderSize) return 0;
  std::vector<uint8_t> sealed(data, data + size);
  const uint32_t sum = wordFnv(sealed.data() + RunLogHeaderSize, size - RunLogHeaderSize);
  for (int i = 0; i < 4; ++i)
    sealed[36 + static_cast<size_t>(i)] = static_cast<uint8_t>(sum >> (8 * i));
  tryImage(sealed.data(), sealed.size());
  return 0;
}
