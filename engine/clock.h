#pragma once
// The clock seam: the core never asks the operating system for the time itself, so tests can
// set every tick exactly. Windows answers with GetTickCount and GetLocalTime.
#include <cstdint>

namespace mirabo {

// A SYSTEMTIME image: eight unsigned 16-bit words, 16 bytes, as stored in Record.bin and documents.
struct SystemTime {
  uint16_t wYear;
  uint16_t wMonth;
  uint16_t wDayOfWeek;
  uint16_t wDay;
  uint16_t wHour;
  uint16_t wMinute;
  uint16_t wSecond;
  uint16_t wMilliseconds;
};
static_assert(sizeof(SystemTime) == 16);

class Clock {
public:
  virtual ~Clock() = default;
  // Milliseconds since some fixed moment, wrapping at 2^32 (GetTickCount).
  virtual uint32_t tickCount() const = 0;
  // The local wall-clock time (GetLocalTime).
  virtual SystemTime localTime() const = 0;
};

// The platform's clock: GetTickCount/GetLocalTime on Windows, <chrono>/<ctime> elsewhere.
const Clock& systemClock();

// A clock that says what it is told; for tests and tools.
class FixedClock final : public Clock {
public:
  uint32_t tick = 0;
  SystemTime now{};
  uint32_t tickCount() const override { return tick; }
  SystemTime localTime() const override { return now; }
};

} // namespace mirabo
