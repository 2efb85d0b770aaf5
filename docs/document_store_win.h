#pragma once
// Document files in Docs beside the executable.
#include "shell/client_context.h"

namespace mirabo {

// Writes the current run as a new document; false when the state is neither Ready nor Result
// or the file cannot be created.
bool saveDocument(ClientContext& context, const wchar_t* title, const wchar_t* fileName);
// Enters the finished run's result into its document's best three; true when the head was
// rewritten.
bool updateDocumentBest(ClientContext& context);
// The same with the moment the result was stored under in the history.
bool updateDocumentBest(ClientContext& context, const SystemTime& now);

} // namespace mirabo
