// Placeholder until text capture is built.
#include "app/capture.h"

namespace mirabo {

void captureSelection(HWND) {}

} // namespace mirabo
