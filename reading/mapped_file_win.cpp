#include "reading/mapped_file.h"

#include <windows.h>

#include "engine/utf.h"

namespace mirabo {
namespace {

// Closes a handle when it goes out of scope; the view stays valid after both handles close.
struct ScopedHandle {
  HANDLE handle;
  ~ScopedHandle() {
    if (handle && handle != INVALID_HANDLE_VALUE) CloseHandle(handle);
  }
};

} // namespace

std::unique_ptr<MappedFile> MappedFile::open(const wchar_t* path, std::size_t limit) {
  // Shared for deleting too, so that the file can be renamed away while the program runs.
  ScopedHandle file{CreateFileW(path, GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_DELETE, nullptr,
                                OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr)};
  if (file.handle == INVALID_HANDLE_VALUE) return nullptr;
  LARGE_INTEGER size{};
  if (!GetFileSizeEx(file.handle, &size) || size.QuadPart <= 0 ||
      static_cast<unsigned long long>(size.QuadPart) > limit)
    return nullptr;
  ScopedHandle mapping{CreateFileMappingW(file.handle, nullptr, PAGE_READONLY, 0, 0, nullptr)};
  if (!mapping.handle) return nullptr;
  const void* view = MapViewOfFile(mapping.handle, FILE_MAP_READ, 0, 0, 0);
  if (!view) return nullptr;
  return std::unique_ptr<MappedFile>(new MappedFile(static_cast<const unsigned char*>(view),
                                                    static_cast<std::size_t>(size.QuadPart)));
}

std::unique_ptr<MappedFile> MappedFile::open(const std::string& path, std::size_t limit) {
  const std::u16string wide = utf8ToUtf16(path);
  return open(reinterpret_cast<const wchar_t*>(wide.c_str()), limit);
}

MappedFile::~MappedFile() {
  UnmapViewOfFile(data_);
}

} // namespace mirabo
