/*
 * Opens a regular file, checks its size against limit, maps it and hands the view to a MappedFile,
 * whose destructor unmaps it.
 */
#include "reading/mapped_file.h"

#include <fcntl.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

namespace mirabo {

std::unique_ptr<MappedFile> MappedFile::open(const std::string& path, std::size_t limit) {
  const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) return nullptr;
  struct stat st {};
  // Starts as MAP_FAILED so that a rejected file and a failed mmap take the same exit, after fd is
  // closed.
  void* view = MAP_FAILED;
  if (::fstat(fd, &st) == 0 && S_ISREG(st.st_mode) && st.st_size > 0 &&
      static_cast<unsigned long long>(st.st_size) <= limit)
    view = ::mmap(nullptr, static_cast<std::size_t>(st.st_size), PROT_READ, MAP_PRIVATE, fd, 0);
  ::close(fd); // the mapping keeps the file
  if (view == MAP_FAILED) return nullptr;
  return std::unique_ptr<MappedFile>(new MappedFile(static_cast<const unsigned char*>(view),
                                                    static_cast<std::size_t>(st.st_size)));
}

MappedFile::~MappedFile() {
  ::munmap(const_cast<unsigned char*>(data_), size_);
}

} // namespace mirabo
