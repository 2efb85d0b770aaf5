#pragma once
// The built-in reading engine: a compiled dictionary, its analyzer and the reading composer,
// behind the program's reading-service seam. An engine serves one thread at a time; its workers
// share the dictionary (which is only read) and serve a thread each.
#include "prep/reading_service.h"
#include "reading/analyzer.h"
#include "reading/reading_composer.h"
#include "reading/reading_dictionary.h"

#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace mirabo {

class ReadingEngine {
public:
  explicit ReadingEngine(std::shared_ptr<const ReadingDictionary> dictionary);
  // Another engine over the same dictionary, for another thread.
  std::unique_ptr<ReadingEngine> worker() const;

  // The composed hiragana reading of any text (line breaks are kept); false when it is empty.
  bool reading(std::u16string_view text, std::u16string& out);
  // One line as a line analyzer prints it: katakana readings of known words, surfaces of the
  // rest, whitespace kept except at the end.
  void rawReading(std::u16string_view line, std::u16string& out);
  const ReadingDictionary& dictionary() const { return *dictionary_; }

private:
  void readPiece(std::u16string_view piece, std::u16string& out);

  std::shared_ptr<const ReadingDictionary> dictionary_;
  Analyzer analyzer_;
  ReadingComposer composer_;
  std::vector<Morpheme> path_;
};

// Null when the file is missing, unreadable, truncated or not a dictionary of this version.
std::unique_ptr<ReadingEngine> loadReadingEngine(const std::string& path);
#ifdef _WIN32
std::unique_ptr<ReadingEngine> loadReadingEngine(const wchar_t* path);
#endif
std::unique_ptr<ReadingEngine> loadReadingEngineFromBytes(std::span<const unsigned char> bytes);

class BuiltInReadingService : public ReadingService {
public:
  explicit BuiltInReadingService(std::unique_ptr<ReadingEngine> engine)
      : engine_(std::move(engine)) {}
  bool readingOf(std::u16string_view text, std::u16string& reading) override;
  std::unique_ptr<ReadingService> worker() override;

private:
  std::unique_ptr<ReadingEngine> engine_;
};

} // namespace mirabo
