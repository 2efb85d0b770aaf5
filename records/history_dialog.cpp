// Placeholder until the dialog is built.
#include "records/history_dialog.h"

namespace mirabo {

void runHistoryDialog(HWND) {}

} // namespace mirabo
