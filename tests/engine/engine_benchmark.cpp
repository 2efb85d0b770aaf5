// Typing engine speed: per key while a line is typed with a mix of spellings, per line built,
// and per key through a whole run. Keys cost must not grow with the position in the line or
// the size of the run.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <memory>
#include <string>
#include <vector>

#include "engine/clock.h"
#include "engine/guide_spelling.h"
#include "engine/key_stats.h"
#include "engine/typing_run.h"

namespace {

using mirabo::FixedClock;
using mirabo::TypingLine;
using mirabo::TypingRun;

struct Chunk {
  std::u16string_view reading, keys;
};

// Kanji (dropped), small kana typed alone and together, ん with one and two letters, っ doubled
// and spelled out, symbols and ASCII.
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

// Time per key, shown by the library as seconds with a unit prefix (ns).
benchmark::Counter perKey(size_t keysPerIteration) {
  return benchmark::Counter(static_cast<double>(keysPerIteration),
                            benchmark::Counter::kIsIterationInvariantRate |
                                benchmark::Counter::kInvert);
}

bool typedCleanly(const TypingLine& line) {
  return line.finished && line.misses == 0;
}

// Which spellings the guide shows first: the table's, or the user's choice (Hepburn's).
enum class Guide { Standard, Hepburn };

std::shared_ptr<const mirabo::GuideSpellings> spellingsFor(Guide guide) {
  if (guide == Guide::Standard) return nullptr;
  return std::make_shared<const mirabo::GuideSpellings>(
      mirabo::GuideSpellings::hepburn(mirabo::programRomajiTable()));
}

// Types keys [from, to) of the line in the timed part; the keys before are typed untimed.
void typeLineRange(benchmark::State& state, size_t characters, double from, double to,
                   Guide guide = Guide::Standard) {
  const Typing t = mixedTyping(characters);
  const size_t first = static_cast<size_t>(from * static_cast<double>(t.keys.size()));
  const size_t last = static_cast<size_t>(to * static_cast<double>(t.keys.size()));
  const auto spellings = spellingsFor(guide);
  FixedClock clock;
  for (auto _ : state) {
    state.PauseTiming();
    TypingLine line(clock);
    line.setGuideSpellings(spellings);
    line.build(t.reading, t.reading);
    line.start();
    for (size_t i = 0; i < first; ++i) line.typeKey(t.keys[i]);
    state.ResumeTiming();
    for (size_t i = first; i < last; ++i) line.typeKey(t.keys[i]);
    state.PauseTiming();
    for (size_t i = last; i < t.keys.size(); ++i) line.typeKey(t.keys[i]);
    if (!typedCleanly(line)) state.SkipWithError("the keys did not type the line cleanly");
    state.ResumeTiming();
  }
  state.counters["per_key"] = perKey(last - first);
}

// Each key timed alone, for the median and the slowest keys of a 200-character line.
void BM_TypeKeyLatency200(benchmark::State& state) {
  const Typing t = mixedTyping(200);
  FixedClock clock;
  std::vector<double> ns;
  ns.reserve(t.keys.size() * 64);
  for (auto _ : state) {
    TypingLine line(clock);
    line.build(t.reading, t.reading);
    line.start();
    for (char16_t key : t.keys) {
      const auto begin = std::chrono::steady_clock::now();
      benchmark::DoNotOptimize(line.typeKey(key));
      const auto end = std::chrono::steady_clock::now();
      if (ns.size() < ns.capacity())
        ns.push_back(std::chrono::duration<double, std::nano>(end - begin).count());
    }
  }
  std::sort(ns.begin(), ns.end());
  state.counters["median_ns"] = ns[ns.size() / 2];
  state.counters["p99_ns"] = ns[ns.size() * 99 / 100];
  state.counters["max_ns"] = ns.back();
}

void BM_BuildLine(benchmark::State& state) {
  const Typing t = mixedTyping(static_cast<size_t>(state.range(0)));
  FixedClock clock;
  for (auto _ : state) {
    TypingLine line(clock);
    line.build(t.reading, t.reading);
    benchmark::DoNotOptimize(line.guide().data());
  }
}

// Whether every key is also counted for the weak-key totals, as the program does.
enum class Counting { Off, On };

// A run of n lines of about 40 characters, prepared untimed, then typed to the end; only the
// lines [from, to) of the run are timed.
void typeRunRange(benchmark::State& state, int lines, int from, int to,
                  Counting counting = Counting::Off) {
  const Typing t = mixedTyping(40);
  FixedClock clock;
  auto tally = std::make_unique<mirabo::KeyTally>();
  uint32_t tick = 0;
  for (auto _ : state) {
    state.PauseTiming();
    TypingRun run(clock);
    for (int i = 0; i < lines; ++i) run.addLine(t.reading, t.reading);
    run.beginTyping();
    tally->reset(static_cast<size_t>(run.guideTotal) * 3 / 2 + 64);
    for (int i = 0; i < lines; ++i) {
      if (i == from) state.ResumeTiming();
      if (counting == Counting::On) {
        for (char16_t key : t.keys) mirabo::typeCountedKey(run, *tally, key, tick += 97);
      } else {
        for (char16_t key : t.keys) run.typeKey(key);
      }
      if (i + 1 == to) state.PauseTiming();
    }
    if (!run.finished || run.totals.misses != 0)
      state.SkipWithError("the run did not finish cleanly");
    run.dispose();
    state.ResumeTiming();
  }
  state.counters["per_key"] = perKey(static_cast<size_t>(to - from) * t.keys.size());
}

void BM_AddLines(benchmark::State& state) {
  const Typing t = mixedTyping(40);
  FixedClock clock;
  for (auto _ : state) {
    TypingRun run(clock);
    for (int i = 0; i < state.range(0); ++i) run.addLine(t.reading, t.reading);
    benchmark::DoNotOptimize(run.guideTotal);
  }
}

} // namespace

BENCHMARK_CAPTURE(typeLineRange, line200_allKeys, 200, 0.0, 1.0);
BENCHMARK_CAPTURE(typeLineRange, line2000_first10pc, 2000, 0.0, 0.1);
BENCHMARK_CAPTURE(typeLineRange, line2000_last10pc, 2000, 0.9, 1.0);
BENCHMARK_CAPTURE(typeLineRange, line200_allKeys_hepburn, 200, 0.0, 1.0, Guide::Hepburn);
BENCHMARK_CAPTURE(typeLineRange, line2000_last10pc_hepburn, 2000, 0.9, 1.0, Guide::Hepburn);
BENCHMARK(BM_TypeKeyLatency200);
BENCHMARK(BM_BuildLine)->Arg(40)->Arg(200)->Arg(2000);
BENCHMARK_CAPTURE(typeRunRange, run10_allLines, 10, 0, 10);
BENCHMARK_CAPTURE(typeRunRange, run1000_allLines, 1000, 0, 1000);
BENCHMARK_CAPTURE(typeRunRange, run1000_first100, 1000, 0, 100);
BENCHMARK_CAPTURE(typeRunRange, run1000_middle100, 1000, 450, 550);
BENCHMARK_CAPTURE(typeRunRange, run1000_last100, 1000, 900, 1000);
BENCHMARK_CAPTURE(typeRunRange, run10_allLines_counted, 10, 0, 10, Counting::On);
BENCHMARK_CAPTURE(typeRunRange, run1000_allLines_counted, 1000, 0, 1000, Counting::On);
BENCHMARK(BM_AddLines)->Arg(1000);
BENCHMARK_MAIN();
