/*
 * Answers the Clock interface with the Windows calls, copying SYSTEMTIME into the program's own
 * structure.
 */
#include <windows.h>

#include "engine/clock.h"

namespace mirabo {
namespace {

class WindowsClock final : public Clock {
public:
  uint32_t tickCount() const override { return GetTickCount(); }
  SystemTime localTime() const override {
    SYSTEMTIME st{};
    GetLocalTime(&st);
    return SystemTime{st.wYear, st.wMonth,  st.wDayOfWeek, st.wDay,
                      st.wHour, st.wMinute, st.wSecond,    st.wMilliseconds};
  }
};

} // namespace

const Clock& systemClock() {
  // Built at the first call and kept until the program ends, so callers may hold the reference.
  static const WindowsClock clock;
  return clock;
}

} // namespace mirabo
