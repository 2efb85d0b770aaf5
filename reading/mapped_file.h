#pragma once
// A whole file mapped read-only into memory (mmap natively, a file mapping on Windows): its pages
// come from the system's file cache as they are touched, so opening a 15 MB dictionary copies
// nothing. The view starts on a page boundary, so 8-byte aligned sections can be read in place.
#include <cstddef>
#include <memory>
#include <span>
#include <string>

namespace mirabo {

class MappedFile {
public:
  // Null when the file is missing, cannot be read, is empty or is larger than limit bytes.
  static std::unique_ptr<MappedFile> open(const std::string& path, std::size_t limit);
#ifdef _WIN32
  static std::unique_ptr<MappedFile> open(const wchar_t* path, std::size_t limit);
#endif
  ~MappedFile();
  MappedFile(const MappedFile&) = delete;
  MappedFile& operator=(const MappedFile&) = delete;

  std::span<const unsigned char> bytes() const {
    return {data_, size_};
  }

private:
  MappedFile(const unsigned char* data, std::size_t size) : data_(data), size_(size) {}

  const unsigned char* data_;
  std::size_t size_;
};

} // namespace mirabo
