#pragma once
// The two preparations as resumable work: the dialog's pumping loop calls step between
// messages until it answers false, so Cancel and repainting stay responsive.
#include <cstdint>
#include <memory>
#include <string_view>

#include "engine/typing_run.h"
#include "prep/reading_service.h"

namespace mirabo {

class PreparationProgress {
public:
  virtual ~PreparationProgress() = default;
  virtual void setTotal(int32_t total) = 0;
  // value: lines read so far (a document) or the index of the sentence just added (new text).
  virtual void show(int32_t value) = 0;
};

class PreparationWork {
public:
  virtual ~PreparationWork() = default;
  // One small piece of work; false once there is nothing left to do.
  virtual bool step() = 0;
};

// Splits text into sentences (asking readings for the splitter's one-character question) and
// adds one line per sentence with its reading. readings may be null: every reading is empty.
// With more than one thread, a long text's readings are made by that many workers of the
// service at once (where it has workers); the lines are the same.
std::unique_ptr<PreparationWork> makeNewTextWork(std::u16string_view text, ReadingService* readings,
                                                 TypingRun& run, PreparationProgress& progress,
                                                 unsigned threads = 1);

// Walks a document body (display text, reading, display text, reading, ... each ended by a NUL
// unit) a line per step (a string of more than a million units takes several), adding a line per
// pair until lineCount lines were read or the body ends; a string that reaches the end of the
// body without a NUL ends there.
std::unique_ptr<PreparationWork> makeDocumentBodyWork(std::u16string body, uint32_t lineCount,
                                                      TypingRun& run,
                                                      PreparationProgress& progress);

} // namespace mirabo
