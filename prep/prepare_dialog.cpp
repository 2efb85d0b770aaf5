// Placeholder until the preparation dialog is built.
#include "prep/prepare_dialog.h"

namespace mirabo {

void runPrepareDialog(HWND, PrepareRequest&) {}

} // namespace mirabo
