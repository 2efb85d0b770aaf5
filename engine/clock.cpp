/*
 * Answers the Clock interface from the standard library: ticks come from the steady clock, which
 * setting the system time does not move, and the wall time from the system clock.
 */
#include "engine/clock.h"

#include <chrono>
#include <ctime>

namespace mirabo {
namespace {

class ChronoClock final : public Clock {
public:
  uint32_t tickCount() const override {
    auto ms = std::chrono::duration_cast<std::chrono::milliseconds>(
        std::chrono::steady_clock::now().time_since_epoch());
    // The cast keeps the low 32 bits, which gives the wrap at 2^32 that Clock describes.
    return static_cast<uint32_t>(ms.count());
  }
  SystemTime localTime() const override {
    auto now = std::chrono::system_clock::now();
    std::time_t t = std::chrono::system_clock::to_time_t(now);
    std::tm tm{};
    localtime_r(&t, &tm);
    // std::tm has no milliseconds; they come from the same reading as the seconds, so the two
    // agree.
    auto ms = std::chrono::duration_cast<std::chrono::milliseconds>(now.time_since_epoch()) % 1000;
    return SystemTime{
        static_cast<uint16_t>(tm.tm_year + 1900), static_cast<uint16_t>(tm.tm_mon + 1),
        static_cast<uint16_t>(tm.tm_wday),        static_cast<uint16_t>(tm.tm_mday),
        static_cast<uint16_t>(tm.tm_hour),        static_cast<uint16_t>(tm.tm_min),
        static_cast<uint16_t>(tm.tm_sec),         static_cast<uint16_t>(ms.count())};
  }
};

} // namespace

const Clock& systemClock() {
  static const ChronoClock clock;
  return clock;
}

} // namespace mirabo
