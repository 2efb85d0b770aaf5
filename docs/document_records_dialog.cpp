// Placeholder until the dialog is built.
#include "docs/document_records_dialog.h"

namespace mirabo {

void runDocumentRecordsDialog(HWND) {}

} // namespace mirabo
