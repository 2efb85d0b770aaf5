// Per-key cost of kana input beside romaji input: the same readings typed both ways, by the
// guide's keys. In kana input a key is a key code of the JIS layout; the cost must stay that of
// romaji input and must not grow with the position in the line or the size of the run.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <memory>
#include <string>
#include <vector>

#include "engine/clock.h"
#include "engine/kana_layout.h"
#include "engine/key_stats.h"
#include "engine/typing_run.h"

namespace {

using mirabo::FixedClock;
using mirabo::InputMethod;
using mirabo::TypingLine;
using mirabo::TypingRun;

// Voiced and semi-voiced kana, small kana, っ, ん, ー, brackets and punctuation, ASCII and
// full-width symbols.
constexpr std::u16string_view Chunks[] = {
    u"きゃく",   u"漢字",       u"がっこう", u"、", u"ちょっと", u"しんぶん", u"ABC ",
    u"ふぁいる", u"ぱーてぃー", u"じゅう",   u"。", u"！？",     u"でぃすく", u"「ろーま」",
};

std::u16string readingOf(size_t characters) {
  std::u16string reading;
  for (size_t i = 0; reading.size() < characters; ++i) reading += Chunks[i % std::size(Chunks)];
  return reading;
}

// The key code that types one unit of a kana guide: a legend, or an ASCII character of a key.
char16_t codeOf(char16_t unit) {
  for (const mirabo::JisKey& key : mirabo::jisKeys()) {
    if (unit == key.kana || unit == key.ascii) return mirabo::kanaKeyCode(key.scanCode, false);
    if (unit == key.shiftedKana || unit == key.shiftedAscii)
      return mirabo::kanaKeyCode(key.scanCode, true);
  }
  return unit;
}

// The keys a user reading the guide presses: its letters, or in kana input the keys of its
// legends.
std::u16string keysOf(std::u16string_view reading, InputMethod method) {
  FixedClock clock;
  TypingLine line(clock);
  line.inputMethod = method;
  line.build(reading, reading);
  std::u16string keys(line.guide());
  if (method == InputMethod::Kana) std::transform(keys.begin(), keys.end(), keys.begin(), codeOf);
  return keys;
}

benchmark::Counter perKey(size_t keysPerIteration) {
  return benchmark::Counter(static_cast<double>(keysPerIteration),
                            benchmark::Counter::kIsIterationInvariantRate |
                                benchmark::Counter::kInvert);
}

// Types keys [from, to) of one line in the timed part; the others untimed.
void typeLine(benchmark::State& state, InputMethod method, size_t characters, double from,
              double to) {
  const std::u16string reading = readingOf(characters);
  const std::u16string keys = keysOf(reading, method);
  const size_t first = static_cast<size_t>(from * static_cast<double>(keys.size()));
  const size_t last = static_cast<size_t>(to * static_cast<double>(keys.size()));
  FixedClock clock;
  for (auto _ : state) {
    state.PauseTiming();
    TypingLine line(clock);
    line.inputMethod = method;
    line.build(reading, reading);
    line.start();
    for (size_t i = 0; i < first; ++i) line.typeKey(keys[i]);
    state.ResumeTiming();
    for (size_t i = first; i < last; ++i) line.typeKey(keys[i]);
    state.PauseTiming();
    for (size_t i = last; i < keys.size(); ++i) line.typeKey(keys[i]);
    if (!line.finished || line.misses != 0)
      state.SkipWithError("the keys did not type the line cleanly");
    state.ResumeTiming();
  }
  state.counters["per_key"] = perKey(last - first);
}

// Each key of a 200-character line timed alone: the median and the slowest.
void keyLatency(benchmark::State& state, InputMethod method) {
  const std::u16string reading = readingOf(200);
  const std::u16string keys = keysOf(reading, method);
  FixedClock clock;
  std::vector<double> ns;
  ns.reserve(keys.size() * 64);
  for (auto _ : state) {
    TypingLine line(clock);
    line.inputMethod = method;
    line.build(reading, reading);
    line.start();
    for (char16_t key : keys) {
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

// A run of n lines of about 40 characters typed to the end, every key counted for the weak-key
// totals as the program does.
void typeCountedRun(benchmark::State& state, InputMethod method, int lines) {
  const std::u16string reading = readingOf(40);
  const std::u16string keys = keysOf(reading, method);
  FixedClock clock;
  auto tally = std::make_unique<mirabo::KeyTally>();
  uint32_t tick = 0;
  for (auto _ : state) {
    state.PauseTiming();
    TypingRun run(clock);
    run.inputMethod = method;
    for (int i = 0; i < lines; ++i) run.addLine(reading, reading);
    run.beginTyping();
    tally->reset(static_cast<size_t>(run.guideTotal) * 3 / 2 + 64);
    state.ResumeTiming();
    for (int i = 0; i < lines; ++i)
      for (char16_t key : keys) mirabo::typeCountedKey(run, *tally, key, tick += 97);
    state.PauseTiming();
    if (!run.finished || run.totals.misses != 0)
      state.SkipWithError("the run did not finish cleanly");
    run.dispose();
    state.ResumeTiming();
  }
  state.counters["per_key"] = perKey(static_cast<size_t>(lines) * keys.size());
}

} // namespace

BENCHMARK_CAPTURE(typeLine, romaji_line200_allKeys, InputMethod::Romaji, 200, 0.0, 1.0);
BENCHMARK_CAPTURE(typeLine, kana_line200_allKeys, InputMethod::Kana, 200, 0.0, 1.0);
BENCHMARK_CAPTURE(typeLine, romaji_line2000_last10pc, InputMethod::Romaji, 2000, 0.9, 1.0);
BENCHMARK_CAPTURE(typeLine, kana_line2000_last10pc, InputMethod::Kana, 2000, 0.9, 1.0);
BENCHMARK_CAPTURE(keyLatency, romaji_line200, InputMethod::Romaji);
BENCHMARK_CAPTURE(keyLatency, kana_line200, InputMethod::Kana);
BENCHMARK_CAPTURE(typeCountedRun, romaji_run1000_counted, InputMethod::Romaji, 1000);
BENCHMARK_CAPTURE(typeCountedRun, kana_run1000_counted, InputMethod::Kana, 1000);
BENCHMARK_MAIN();
