#include "prep/preparation_work.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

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

} // namespace
} // namespace mirabo
