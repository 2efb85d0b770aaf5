#pragma once
// Where readings come from: the Japanese IME where Windows has it, otherwise the built-in
// reading engine, otherwise none. The splitter and the preparation use only this.
#include <string>
#include <string_view>

namespace mirabo {

class ReadingService {
public:
  virtual ~ReadingService() = default;
  // The hiragana reading of text, into reading. False (reading empty) when there is none.
  virtual bool readingOf(std::u16string_view text, std::u16string& reading) = 0;
};

} // namespace mirabo
