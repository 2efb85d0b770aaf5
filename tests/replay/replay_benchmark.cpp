// What logging costs per key: a run typed with the weak-key tally, as the program types every
// run, against the same run whose log is then composed into its file image, as the program does
// when it stores the run. Compare the two per_key figures.
#include <benchmark/benchmark.h>

#include <memory>
#include <string>

#include "engine/clock.h"
#include "engine/key_stats.h"
#include "engine/typing_run.h"
#include "replay/run_log.h"

namespace {

using mirabo::FixedClock;
using mirabo::TypingRun;

struct Chunk {
  std::u16string_view reading, keys;
};

// The mix of the engine's benchmark: small kana, ん, っ, symbols and ASCII.
constexpr Chunk chunks[] = {
    {u"きゃく", u"kixyaku"},
    {u"漢字", u""},
    {u"しゃしん", u"shasin"},
    {u"がっこう", u"gaccou"},
    {u"、", u","},
    {u"ちょっと", u"tyotto"},
    {u"しんぶん", u"sinnbunn"},
    {u"ABC ", u"ABC "},
    {u"ふぁいる", u"fairu"},
    {u"まっちゃ", u"mattya"},
    {u"きんえん", u"kixnenn"},
    {u"じゅう", u"jyuu"},
    {u"あっ", u"altu"},
    {u"。", u"."},
    {u"！？", u"!?"},
    {u"でぃすく", u"dhisuku"},
};

struct Typing {
  std::u16string reading;
  std::u16string keys;
};

Typing mixedTyping(size_t characters) {
  Typing t;
  for (size_t i = 0; t.reading.size() < characters; ++i) {
    const Chunk& c = chunks[i % std::size(chunks)];
    t.reading += c.reading;
    t.keys += c.keys;
  }
  return t;
}

enum class Logging { Off, On };

void typeRun(benchmark::State& state, int lines, Logging logging) {
  const Typing t = mixedTyping(40);
  FixedClock clock;
  auto tally = std::make_unique<mirabo::KeyTally>();
  uint32_t tick = 0;
  size_t keys = 0;
  for (auto _ : state) {
    state.PauseTiming();
    TypingRun run(clock);
    for (int i = 0; i < lines; ++i) run.addLine(t.reading, t.reading);
    run.beginTyping();
    tally->reset(static_cast<size_t>(run.guideTotal) * 3 / 2 + 64);
    state.ResumeTiming();
    for (int i = 0; i < lines; ++i)
      for (char16_t key : t.keys) mirabo::typeCountedKey(run, *tally, key, tick += 97);
    if (logging == Logging::On) {
      // What the program writes when it stores the run.
      benchmark::DoNotOptimize(
          mirabo::runLogImage(run, *tally, {2026, 12, 6, 26, 5, 40, 12, 0}, u"").data());
    }
    state.PauseTiming();
    if (!run.finished) state.SkipWithError("the run did not finish");
    keys = tally->keysNoted();
    run.dispose();
    state.ResumeTiming();
  }
  state.counters["per_key"] =
      benchmark::Counter(static_cast<double>(keys) * static_cast<double>(state.iterations()),
                         benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}

} // namespace

BENCHMARK_CAPTURE(typeRun, run100_counted, 100, Logging::Off);
BENCHMARK_CAPTURE(typeRun, run100_counted_logged, 100, Logging::On);
BENCHMARK_CAPTURE(typeRun, run1000_counted, 1000, Logging::Off);
BENCHMARK_CAPTURE(typeRun, run1000_counted_logged, 1000, Logging::On);
BENCHMARK_MAIN();
