#include "prep/preparation_work.h"

#include <gtest/gtest.h>

#include <atomic>
#include <memory>
#include <new>
#include <string>
#include <vector>

#include "prep/parallel_readings.h"

namespace mirabo {
namespace {

class RecordedProgress final : public PreparationProgress {
public:
  void setTotal(int32_t t) override { total = t; }
  void show(int32_t value) override { shown.push_back(value); }
  int32_t total = -1;
  std::vector<int32_t> shown;
};

int stepsToEnd(PreparationWork& work) {
  int steps = 1;
  while (work.step()) ++steps;
  return steps;
}

// A body is walked a line per step: the dialog's loop then costs little per line, where a
// step per unit made a 10 MB document take seconds.
TEST(DocumentBodyWork, WalksALinePerStep) {
  std::u16string body;
  for (int i = 0; i < 1000; ++i) {
    body += u"今日は良い天気です。";
    body.push_back(u'\0');
    body += u"きょうはよいてんきです。";
    body.push_back(u'\0');
  }
  FixedClock clock;
  TypingRun run(clock);
  RecordedProgress progress;
  auto work = makeDocumentBodyWork(body, 1000, run, progress);
  EXPECT_LE(stepsToEnd(*work), 1001);
  EXPECT_EQ(run.lineCount(), 1000);
  EXPECT_EQ(progress.total, 1000);
  ASSERT_FALSE(progress.shown.empty());
  EXPECT_EQ(progress.shown.back(), 1000);
  EXPECT_EQ(run.lineAt(999)->reading(), u"きょうはよいてんきです。");
}

// A string of millions of units is walked in slices, so that no step keeps the window waiting
// for long, and still gives its one line.
TEST(DocumentBodyWork, AVeryLongLineTakesSeveralBoundedSteps) {
  std::u16string body(3'000'000, u'あ');
  body.push_back(u'\0');
  body += u"あ";
  body.push_back(u'\0');
  FixedClock clock;
  TypingRun run(clock);
  RecordedProgress progress;
  auto work = makeDocumentBodyWork(body, 1, run, progress);
  const int steps = stepsToEnd(*work);
  EXPECT_GE(steps, 3);
  EXPECT_LE(steps, 8);
  ASSERT_EQ(run.lineCount(), 1);
  EXPECT_EQ(run.lineAt(0)->displayText().size(), 3'000'000u);
}

// A service whose readings depend on the text alone, with workers like the built-in engine's;
// failAfter makes a worker run out of memory after so many readings.
class EchoReadings final : public ReadingService {
public:
  explicit EchoReadings(bool withWorkers, int failAfter = -1)
      : withWorkers_(withWorkers), failAfter_(failAfter) {}
  bool readingOf(std::u16string_view text, std::u16string& reading) override {
    if (failAfter_ >= 0 && read_++ >= failAfter_) throw std::bad_alloc();
    reading.assign(text.rbegin(), text.rend());
    return !reading.empty();
  }
  std::unique_ptr<ReadingService> worker() override {
    if (!withWorkers_) return nullptr;
    ++workersMade;
    return std::make_unique<EchoReadings>(false, failAfter_);
  }
  int workersMade = 0;

private:
  bool withWorkers_;
  int failAfter_;
  int read_ = 0;
};

std::u16string numberedSentences(int count) {
  std::u16string text;
  for (int i = 0; i < count; ++i) {
    text += u"文";
    text.push_back(static_cast<char16_t>(u'0' + i % 10));
    text += u"番目。";
  }
  return text;
}

// Lines made by several workers are the lines one thread makes, in the same order.
TEST(NewTextWork, WorkersGiveTheLinesOneThreadGives) {
  const std::u16string text = numberedSentences(3000) + u"\r\n最後の行";
  FixedClock clock;
  TypingRun serialRun(clock), parallelRun(clock);
  RecordedProgress serialProgress, parallelProgress;
  EchoReadings serialService(true), parallelService(true);
  stepsToEnd(*makeNewTextWork(text, &serialService, serialRun, serialProgress, 1));
  stepsToEnd(*makeNewTextWork(text, &parallelService, parallelRun, parallelProgress, 4));
  EXPECT_EQ(serialService.workersMade, 0);
  EXPECT_EQ(parallelService.workersMade, 4);
  ASSERT_EQ(parallelRun.lineCount(), serialRun.lineCount());
  ASSERT_GT(serialRun.lineCount(), 3000);
  for (int32_t i = 0; i < serialRun.lineCount(); ++i) {
    ASSERT_EQ(parallelRun.lineAt(i)->displayText(), serialRun.lineAt(i)->displayText()) << i;
    ASSERT_EQ(parallelRun.lineAt(i)->reading(), serialRun.lineAt(i)->reading()) << i;
  }
  EXPECT_EQ(parallelProgress.shown, serialProgress.shown);
}

// A short text, or a service without workers (the IME), is read on the calling thread.
TEST(NewTextWork, ShortTextsAndServicesWithoutWorkersStayOnOneThread) {
  FixedClock clock;
  TypingRun run(clock);
  RecordedProgress progress;
  EchoReadings service(true);
  stepsToEnd(*makeNewTextWork(numberedSentences(ParallelReadingsMinSentences - 1), &service, run,
                              progress, 8));
  EXPECT_EQ(service.workersMade, 0);
  EchoReadings withoutWorkers(false);
  TypingRun run2(clock);
  stepsToEnd(*makeNewTextWork(numberedSentences(2000), &withoutWorkers, run2, progress, 8));
  EXPECT_EQ(run2.lineCount(), 2000);
}

// Cancel destroys the work after any step: the workers stop and nothing is touched afterwards.
TEST(NewTextWork, CancelledWhileWorkersReadStopsThem) {
  FixedClock clock;
  for (int steps : {0, 1, 5}) {
    SCOPED_TRACE(steps);
    TypingRun run(clock);
    RecordedProgress progress;
    EchoReadings service(true);
    auto work = makeNewTextWork(numberedSentences(20000), &service, run, progress, 4);
    for (int i = 0; i < steps; ++i) work->step();
    work.reset();
    EXPECT_LT(run.lineCount(), 20000);
  }
}

// A worker that runs out of memory is reported where a reading on this thread would be.
TEST(NewTextWork, AWorkerOutOfMemoryIsThrownFromTheStep) {
  FixedClock clock;
  TypingRun run(clock);
  RecordedProgress progress;
  EchoReadings service(true, 40);
  auto work = makeNewTextWork(numberedSentences(5000), &service, run, progress, 2);
  EXPECT_THROW(
      {
        while (work->step()) {
        }
      },
      std::bad_alloc);
}

} // namespace
} // namespace mirabo
