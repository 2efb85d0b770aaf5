/*
 * Loads a document from Docs into memory, corrects it there and writes the whole image back
 * through a replacement. A failed read or correction returns before the replacement is created,
 * and success needs both write and commit.
 */
#include "docs/document_correction_win.h"

#include <windows.h>

#include <cwchar>

#include "shell/file_handle.h"
#include "shell/file_replacement.h"
#include "shell/paths.h"

namespace mirabo {
namespace {

// The program writes no document near this size; a larger file is not read whole.
constexpr DWORD LargestDocument = 256u << 20;

bool readWhole(const std::wstring& path, std::vector<unsigned char>& bytes) {
  // Share mode 0 makes the open fail while another program has the file open for reading or
  // writing.
  FileHandle file(CreateFileW(path.c_str(), GENERIC_READ, 0, nullptr, OPEN_EXISTING,
                              FILE_ATTRIBUTE_NORMAL, nullptr));
  if (!file.valid()) return false;
  const DWORD size = GetFileSize(file.get(), nullptr);
  if (size == INVALID_FILE_SIZE || size > LargestDocument) return false;
  bytes.resize(size);
  DWORD got = 0;
  if (size > 0 && !ReadFile(file.get(), bytes.data(), size, &got, nullptr)) return false;
  bytes.resize(got);
  // A short read fails: 500 bytes got of 600 would otherwise be written back as the whole
  // document.
  return got == size;
}

} // namespace

bool correctDocumentFile(const wchar_t* fileName, const std::vector<LineReadingChange>& changes) {
  if (!fileName || fileName[0] == 0 || wcschr(fileName, L'\\') || wcschr(fileName, L'/'))
    return false;
  const std::wstring path = documentPath(fileName);
  std::vector<unsigned char> image;
  if (!readWhole(path, image) || !correctDocumentReadings(image, changes)) return false;
  CFileReplacement replacement(path);
  return replacement.write(image.data(), image.size()) && replacement.commit();
}

} // namespace mirabo
