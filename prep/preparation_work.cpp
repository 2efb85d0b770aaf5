#include "prep/preparation_work.h"

#include "docs/document.h"
#include "prep/parallel_readings.h"
#include "prep/sentence_splitter.h"

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

namespace mirabo {
namespace {

// How long a step waits for the workers before it lets the dialog answer its messages.
constexpr int ParallelWaitMs = 15;

class NewTextWork final : public PreparationWork {
public:
  NewTextWork(std::u16string_view text, ReadingService* readings, TypingRun& run,
              PreparationProgress& progress, unsigned threads)
      : readings_(readings), run_(run), progress_(progress) {
    splitSentences(sentences_, text, readings);
    progress_.setTotal(sentences_.sentenceCount());
    if (readings_) parallel_ = std::make_unique<ParallelReadings>(sentences_, *readings_, threads);
  }

  bool step() override {
    if (next_ >= sentences_.sentenceCount()) return false;
    if (parallel_ && parallel_->running())
      takeParallelReadings();
    else
      readNextSentence();
    return next_ < sentences_.sentenceCount();
  }

private:
  void addLine(std::u16string_view sentence, const std::u16string& reading) {
    run_.addLine(sentence, reading);
    progress_.show(next_);
    ++next_;
  }

  void readNextSentence() {
    const std::u16string_view sentence = sentences_.sentence(next_);
    // The reading is kept as long as the service made it: nothing is cut or overrun.
    std::u16string reading;
    if (readings_ && !readings_->readingOf(sentence, reading)) reading.clear();
    addLine(sentence, reading);
  }

  // Every line whose reading is ready, up to a chunk a step so that each step stays short.
  void takeParallelReadings() {
    std::u16string reading;
    for (int32_t n = 0; n < ParallelReadingsChunk && next_ < sentences_.sentenceCount(); ++n) {
      if (!parallel_->take(next_, reading, n == 0 ? ParallelWaitMs : 0)) return;
      addLine(sentences_.sentence(next_), reading);
    }
  }

  SentenceList sentences_;
  ReadingService* readings_;
  TypingRun& run_;
  PreparationProgress& progress_;
  int32_t next_ = 0;
  std::unique_ptr<ParallelReadings> parallel_; // reads sentences_: declared after it
};

class DocumentBodyWork final : public PreparationWork {
  static constexpr size_t StepUnits = size_t{1} << 20;

public:
  DocumentBodyWork(std::u16string body, uint32_t lineCount, TypingRun& run,
                   PreparationProgress& progress)
      : body_(std::move(body)), reader_(body_, lineCount), run_(run), progress_(progress) {
    progress_.setTotal(lineCount > INT32_MAX ? INT32_MAX : static_cast<int32_t>(lineCount));
  }

  // One line per step, or a slice of a line that is very long: a step per unit made a 10 MB
  // body take seconds in the dialog's loop alone.
  bool step() override {
    DocumentLine line;
    if (reader_.next(line, StepUnits)) run_.addLine(line.displayText, line.reading);
    if (reader_.linesDone() != shown_) {
      shown_ = reader_.linesDone();
      progress_.show(shown_ > INT32_MAX ? INT32_MAX : static_cast<int32_t>(shown_));
    }
    return !reader_.finished();
  }

private:
  std::u16string body_;
  DocumentBodyReader reader_;
  TypingRun& run_;
  PreparationProgress& progress_;
  uint32_t shown_ = 0;
};

} // namespace

std::unique_ptr<PreparationWork> makeDocumentBodyWork(std::u16string body, uint32_t lineCount,
                                                      TypingRun& run,
                                                      PreparationProgress& progress) {
  return std::make_unique<DocumentBodyWork>(std::move(body), lineCount, run, progress);
}

std::unique_ptr<PreparationWork> makeNewTextWork(std::u16string_view text, ReadingService* readings,
                                                 TypingRun& run, PreparationProgress& progress,
                                                 unsigned threads) {
  return std::make_unique<NewTextWork>(text, readings, run, progress, threads);
}

} // namespace mirabo
