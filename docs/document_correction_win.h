#pragma once
// Corrected readings written into a document file in Docs, the crash-safe way.
#include <vector>

#include "docs/document_correction.h"

namespace mirabo {

// False, with the file unchanged, when it cannot be read, is no longer the document the lines
// came from, or cannot be replaced.
bool correctDocumentFile(const wchar_t* fileName, const std::vector<LineReadingChange>& changes);

} // namespace mirabo
