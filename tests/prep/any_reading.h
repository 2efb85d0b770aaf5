#pragma once
// A reading service that gives every text something to type, for tests where which reading
// does not matter but a text without one would have nothing to type.
#include <string>
#include <string_view>

#include "prep/reading_service.h"

namespace mirabo {

class AnyReading final : public ReadingService {
public:
  bool readingOf(std::u16string_view, std::u16string& reading) override {
    reading = u"ぶん";
    return true;
  }
};

} // namespace mirabo
