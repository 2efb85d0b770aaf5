#pragma once
// Document files in Docs beside the executable.
#include "shell/client_context.h"
#include "shell/file_replacement.h"

namespace mirabo {

// Writes the current run as a new document; false when the state is neither Ready nor Result
// or the file cannot be created (with the system's reason where it gave one).
SaveResult saveDocument(ClientContext& context, const wchar_t* title, const wchar_t* fileName);
// Enters the finished run's result into its document's best three; true when the file was
// replaced by a copy with the new head, the crash-safe way.
bool updateDocumentBest(ClientContext& context);
// The same with the moment the result was stored under in the history.
bool updateDocumentBest(ClientContext& context, const SystemTime& now);

} // namespace mirabo
