// Splitting speed for long texts: ordinary prose, and a run of 。 where every unit adds a break.
#include <benchmark/benchmark.h>

#include <string>

#include "prep/sentence_splitter.h"

namespace {

std::u16string prose(size_t units) {
  const std::u16string sentence = u"今日はとても良い天気なので、公園まで散歩に出かけました。";
  std::u16string text;
  while (text.size() < units) {
    text += sentence;
  }
  // The loop stops at the first whole sentence that reaches the wanted length, so the surplus is
  // cut off to give exactly the requested number of units.
  text.resize(units);
  return text;
}

void splitText(benchmark::State& state, const std::u16string& text) {
  for (auto _ : state) {
    // A fresh list per iteration keeps the cost of building the working copy in the measured time.
    mirabo::SentenceList list;
    mirabo::splitSentences(list, text, nullptr);
    benchmark::DoNotOptimize(list.sentenceCount());
  }
  // Items are UTF-16 units, which makes the rates of the three texts comparable.
  state.SetItemsProcessed(static_cast<int64_t>(state.iterations() * text.size()));
}

void BM_SplitProse100k(benchmark::State& state) {
  splitText(state, prose(100000));
}
void BM_SplitFullStops100k(benchmark::State& state) {
  splitText(state, std::u16string(100000, u'。'));
}
// Without any stop, only the limit of 100 units breaks this text, giving 1,000 lines.
void BM_SplitLongLines100k(benchmark::State& state) {
  splitText(state, std::u16string(100000, u'漢'));
}

BENCHMARK(BM_SplitProse100k)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SplitFullStops100k)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SplitLongLines100k)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
