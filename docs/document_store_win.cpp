// Placeholder until the document store is built.
#include "docs/document_store_win.h"

namespace mirabo {

bool saveDocument(ClientContext&, const wchar_t*, const wchar_t*) { return false; }
bool updateDocumentBest(ClientContext&) { return false; }

} // namespace mirabo
