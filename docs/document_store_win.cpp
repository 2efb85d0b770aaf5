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

// Documents hold at most a few thousand sentences; anything far larger is not one of ours.
constexpr LONGLONG DocumentReadLimit = 64 << 20;

// The whole file, read under a handle without sharing; false when it cannot be opened or read.
bool readWholeFile(const std::wstring& path, std::vector<unsigned char>& bytes) {
  FileHandle file(CreateFileW(path.c_str(), GENERIC_READ, 0, nullptr, OPEN_EXISTING,
                              FILE_ATTRIBUTE_NORMAL, nullptr));
  LARGE_INTEGER size{};
  if (!file.valid() || !GetFileSizeEx(file.get(), &size) || size.QuadPart > DocumentReadLimit) {
    return false;
  }
  bytes.resize(static_cast<size_t>(size.QuadPart));
  DWORD read = 0;
  if (!bytes.empty() &&
      !ReadFile(file.get(), bytes.data(), static_cast<DWORD>(bytes.size()), &read, nullptr)) {
    return false;
  }
  bytes.resize(read);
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
SaveResult saveDocument(ClientContext& context, const wchar_t* title, const wchar_t* fileName) {
  if (fileName == nullptr || (context.state != Ready && context.state != Result)) {
    return {};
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
  return replacement.result(replacement.write(bytes.data(), bytes.size()) && replacement.commit());
}

bool updateDocumentBest(ClientContext& context) {
  return updateDocumentBest(context, localTimeNow());
}

bool updateDocumentBest(ClientContext& context, const SystemTime& now) {
  std::wstring name = documentNameOf(context);
  if (context.state != Result || name.empty() || !context.run) {
    return false;
  }
  // The new head goes into a whole new copy of the file that replaces the old one: a power loss
  // while it is written leaves the old best three, never a torn head.
  std::wstring path = documentPath(name.c_str());
  std::vector<unsigned char> bytes;
  DocumentHeader header;
  // Only a whole head with the magic is written back: anything else is not a document, and
  // writing 360 bytes over it would destroy a file that was never ours.
  if (!readWholeFile(path, bytes) || !readDocumentHeader(bytes.data(), bytes.size(), header)) {
    return false;
  }
  insertDocumentBest(header, documentBestOf(context.run->totals, now));
  std::memcpy(bytes.data(), &header, sizeof(header));
  CFileReplacement replacement(path);
  return replacement.write(bytes.data(), bytes.size()) && replacement.commit();
}

} // namespace mirabo
