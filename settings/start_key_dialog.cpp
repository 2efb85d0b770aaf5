// Placeholder until the dialog is built.
#include "settings/start_key_dialog.h"

namespace mirabo {

void runStartKeyDialog(HWND) {}

} // namespace mirabo
