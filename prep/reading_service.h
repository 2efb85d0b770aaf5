#pragma once
// Where readings come from: the Japanese IME where Windows has it, otherwise the built-in
// reading engine, otherwise none. The splitter and the preparation use only this.
#include <memory>
#include <string>
#include <string_view>

namespace mirabo {

class ReadingService {
public:
  virtual ~ReadingService() = default;
  // The hiragana reading of text, into reading. False (reading empty) when there is none.
  virtual bool readingOf(std::u16string_view text, std::u16string& reading) = 0;
  // A service that reads exactly as this one does and may be used on another thread while this
  // one is in use; null when the service serves only the thread it was made on (the IME).
  virtual std::unique_ptr<ReadingService> worker() { return nullptr; }
};

} // namespace mirabo
