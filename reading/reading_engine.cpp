#include "reading/reading_engine.h"

#include "engine/utf.h"
#include "reading/reading_composer.h"

namespace mirabo {
namespace {

// Longer lines are read in pieces of this many units, which bounds the lattice's memory (a
// piece costs a few tens of megabytes at worst) at the price of a word cut at a piece's edge.
constexpr std::size_t kPieceUnits = 1 << 16;

bool isLineBreak(char16_t u) {
  return u == u'\n' || u == u'\r';
}
bool isHiragana(char16_t u) {
  return u >= 0x3041 && u <= 0x309F;
}

bool isPunctuation(char16_t u) {
  return (u >= 0x21 && u <= 0x2F) || (u >= 0x3A && u <= 0x40) || (u >= 0x5B && u <= 0x60) ||
         (u >= 0x7B && u <= 0x7E) || (u >= 0x2010 && u <= 0x205E) || (u >= 0x3001 && u <= 0x3004) ||
         (u >= 0x3008 && u <= 0x3020) || u == 0x3030 || u == 0x30FB ||
         (u >= 0xFF01 && u <= 0xFF0F) || (u >= 0xFF1A && u <= 0xFF20) ||
         (u >= 0xFF3B && u <= 0xFF40) || (u >= 0xFF5B && u <= 0xFF65);
}

std::unique_ptr<ReadingEngine> engineFrom(std::unique_ptr<ReadingDictionary> dictionary) {
  if (!dictionary) return nullptr;
  return std::make_unique<ReadingEngine>(std::move(dictionary));
}

} // namespace

ReadingEngine::ReadingEngine(std::shared_ptr<const ReadingDictionary> dictionary)
    : dictionary_(std::move(dictionary)), analyzer_(*dictionary_), composer_(*dictionary_) {}

std::unique_ptr<ReadingEngine> ReadingEngine::worker() const {
  return std::make_unique<ReadingEngine>(dictionary_);
}

void ReadingEngine::rawReading(std::u16string_view line, std::u16string& out) {
  analyzer_.rawReading(line, out);
}

void ReadingEngine::readPiece(std::u16string_view piece, std::u16string& out) {
  analyzer_.analyze(piece, path_);
  composer_.compose(piece, path_, analyzer_, out);
}

bool ReadingEngine::reading(std::u16string_view text, std::u16string& out) {
  out.clear();
  // The splitter relies on a lone hiragana or punctuation mark reading as itself.
  if (text.size() == 1 && (isHiragana(text[0]) || isPunctuation(text[0]))) {
    out.assign(1, text[0]);
    return true;
  }
  std::size_t start = 0;
  while (start < text.size()) {
    if (isLineBreak(text[start])) {
      out.push_back(text[start++]);
      continue;
    }
    std::size_t end = start;
    while (end < text.size() && !isLineBreak(text[end]) && end - start < kPieceUnits) ++end;
    // Never cut a surrogate pair.
    if (end < text.size() && end > start + 1 && isHighSurrogate(text[end - 1])) --end;
    readPiece(text.substr(start, end - start), out);
    start = end;
  }
  return !out.empty();
}

// The file is mapped, not read: the analysis touches only the pages it needs.
std::unique_ptr<ReadingEngine> loadReadingEngine(const std::string& path) {
  return engineFrom(
      ReadingDictionary::fromMapping(MappedFile::open(path, ReadingDictionary::kLargestFile)));
}

#ifdef _WIN32
std::unique_ptr<ReadingEngine> loadReadingEngine(const wchar_t* path) {
  return engineFrom(
      ReadingDictionary::fromMapping(MappedFile::open(path, ReadingDictionary::kLargestFile)));
}
#endif

std::unique_ptr<ReadingEngine> loadReadingEngineFromBytes(std::span<const unsigned char> bytes) {
  return engineFrom(ReadingDictionary::fromBytes(bytes));
}

std::unique_ptr<ReadingService> BuiltInReadingService::worker() {
  if (!engine_) return nullptr;
  return std::make_unique<BuiltInReadingService>(engine_->worker());
}

bool BuiltInReadingService::readingOf(std::u16string_view text, std::u16string& reading) {
  reading.clear();
  if (!engine_) return false;
  return engine_->reading(text, reading);
}

} // namespace mirabo
