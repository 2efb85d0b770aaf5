#include "docs/document_store_win.h"

#include <windows.h>

#include <cstring>
#include <cwchar>
#include <string>
#include <vector>

#include "shell/file_handle.h"
#include "shell/file_replacement.h"
#include "shell/paths.h"
#include "docs/document.h"

namespace mirabo {

namespace {

std::u16string_view asText(const wchar_t* text) {
  return std::u16string_view(reinterpret_cast<const char16_t*>(text), std::wcslen(text));
}

SystemTime localTimeNow() {
  SYSTEMTIME now;
  GetLocalTime(&now);
  SystemTime t;
  static_assert(sizeof(t) == sizeof(now));
  std::memcpy(&t, &now, sizeof(t));
  return t;
}

std::vector<DocumentLine> linesOf(const TypingRun* run) {
  std::vector<DocumentLine> lines;
  if (run == nullptr) {
    return lines;
  }
  for (const auto& line : run->lines) {
    lines.push_back({line->displayText(), line->reading()});
  }
  return lines;
}

bool writeAll(HANDLE file, const void* bytes, size_t size) {
  const auto* at = static_cast<const unsigned char*>(bytes);
  while (size > 0) {
    DWORD chunk = size > 0x40000000 ? 0x40000000 : static_cast<DWORD>(size);
    DWORD written = 0;
    if (!WriteFile(file, at, chunk, &written, nullptr) || written == 0) {
      return false;
    }
    at += written;
    size -= written;
  }
  return true;
}

// The name of the document the run came from; a name filling the whole field without a
// terminator is cut at its end rather than read past it.
std::wstring documentNameOf(const ClientContext& context) {
  const size_t size = sizeof(context.documentName) / sizeof(context.documentName[0]);
  return std::wstring(context.documentName, wcsnlen(context.documentName, size));
}

} // namespace

// Written beside the old file and put in its place only once it is whole on the disk: a full
// disk or a crash never leaves a document cut short, nor costs the one that was there.
bool saveDocument(ClientContext& context, const wchar_t* title, const wchar_t* fileName) {
  if (fileName == nullptr || (context.state != Ready && context.state != Result)) {
    return false;
  }
  const TypingRun* run = context.run.get();
  DocumentBest result{};
  bool withResult = context.state == Result && run != nullptr;
  if (withResult) {
    result = documentBestOf(run->totals, localTimeNow());
  }
  std::vector<unsigned char> bytes = composeDocument(title ? asText(title) : std::u16string_view(),
                                                     linesOf(run), withResult ? &result : nullptr);
  CFileReplacement replacement(documentPath(fileName));
  return replacement.write(bytes.data(), bytes.size()) && replacement.commit();
}

bool updateDocumentBest(ClientContext& context) {
  return updateDocumentBest(context, localTimeNow());
}

bool updateDocumentBest(ClientContext& context, const SystemTime& now) {
  std::wstring name = documentNameOf(context);
  if (context.state != Result || name.empty() || !context.run) {
    return false;
  }
  std::wstring path = documentPath(name.c_str());
  FileHandle file(CreateFileW(path.c_str(), GENERIC_READ | GENERIC_WRITE, 0, nullptr, OPEN_EXISTING,
                              FILE_ATTRIBUTE_NORMAL, nullptr));
  if (!file.valid()) {
    return false;
  }
  unsigned char bytes[sizeof(DocumentHeader)] = {};
  DWORD read = 0;
  DocumentHeader header;
  // Only a whole head with the magic is written back: anything else is not a document, and
  // writing 360 bytes over it would destroy a file that was never ours.
  if (!ReadFile(file.get(), bytes, sizeof(bytes), &read, nullptr) ||
      !readDocumentHeader(bytes, read, header)) {
    return false;
  }
  insertDocumentBest(header, documentBestOf(context.run->totals, now));
  if (SetFilePointer(file.get(), 0, nullptr, FILE_BEGIN) == INVALID_SET_FILE_POINTER) {
    return false;
  }
  return writeAll(file.get(), &header, sizeof(header));
}

} // namespace mirabo
