#include "prep/preparation_work.h"

#include "prep/sentence_splitter.h"

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

namespace mirabo {
namespace {

class NewTextWork final : public PreparationWork {
public:
  NewTextWork(std::u16string_view text, ReadingService* readings, TypingRun& run,
              PreparationProgress& progress)
      : readings_(readings), run_(run), progress_(progress) {
    splitSentences(sentences_, text, readings);
    progress_.setTotal(sentences_.sentenceCount());
  }

  bool step() override {
    if (next_ >= sentences_.sentenceCount()) return false;
    const std::u16string_view sentence = sentences_.sentence(next_);
    // The reading is kept as long as the service made it: nothing is cut or overrun.
    std::u16string reading;
    if (readings_ && !readings_->readingOf(sentence, reading)) reading.clear();
    run_.addLine(sentence, reading);
    progress_.show(next_);
    ++next_;
    return next_ < sentences_.sentenceCount();
  }

private:
  SentenceList sentences_;
  ReadingService* readings_;
  TypingRun& run_;
  PreparationProgress& progress_;
  int32_t next_ = 0;
};

class DocumentBodyWork final : public PreparationWork {
public:
  DocumentBodyWork(std::u16string body, uint32_t lineCount, TypingRun& run,
                   PreparationProgress& progress)
      : body_(std::move(body)), lineCount_(lineCount), run_(run), progress_(progress) {
    progress_.setTotal(lineCount > INT32_MAX ? INT32_MAX : static_cast<int32_t>(lineCount));
  }

  bool step() override {
    if (position_ >= body_.size()) return false;
    const size_t at = position_++;
    if (body_[at] != u'\0') return position_ < body_.size();
    const bool last = position_ == body_.size();
    if (inDisplayText_) {
      if (last || done_ >= lineCount_) return false;
      run_.addLine(stringAt(stringStart_, at), stringAt(position_, readingEnd(position_)));
    } else {
      ++done_;
      progress_.show(static_cast<int32_t>(done_ > INT32_MAX ? INT32_MAX : done_));
      if (last || done_ >= lineCount_) return false;
    }
    inDisplayText_ = !inDisplayText_;
    stringStart_ = position_;
    return true;
  }

private:
  std::u16string_view stringAt(size_t begin, size_t end) const {
    return std::u16string_view(body_).substr(begin, end - begin);
  }
  size_t readingEnd(size_t begin) const {
    size_t end = body_.find(u'\0', begin);
    return end == std::u16string::npos ? body_.size() : end;
  }

  std::u16string body_;
  uint32_t lineCount_;
  TypingRun& run_;
  PreparationProgress& progress_;
  size_t position_ = 0;
  size_t stringStart_ = 0;
  bool inDisplayText_ = true;
  uint32_t done_ = 0;
};

} // namespace

std::unique_ptr<PreparationWork> makeDocumentBodyWork(std::u16string body, uint32_t lineCount,
                                                      TypingRun& run,
                                                      PreparationProgress& progress) {
  return std::make_unique<DocumentBodyWork>(std::move(body), lineCount, run, progress);
}

std::unique_ptr<PreparationWork> makeNewTextWork(std::u16string_view text, ReadingService* readings,
                                                 TypingRun& run, PreparationProgress& progress) {
  return std::make_unique<NewTextWork>(text, readings, run, progress);
}

} // namespace mirabo
