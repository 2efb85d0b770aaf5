#pragma once
// A file written so that no failure destroys what was there: the new contents go to a temporary
// file beside the target, are flushed to the disk, and only then take the target's place in one
// move (MoveFileExW, replacing, write-through). A full disk, a target that another program
// holds open, or a crash at any moment leaves the old file whole; on failure the temporary file
// is removed.
#include <windows.h>

#include <cstddef>
#include <string>

#include "shell/file_handle.h"

namespace mirabo {

class CFileReplacement {
public:
  explicit CFileReplacement(std::wstring target);
  ~CFileReplacement(); // removes the temporary file unless it was committed
  CFileReplacement(const CFileReplacement&) = delete;
  CFileReplacement& operator=(const CFileReplacement&) = delete;

  // False when the temporary file could not be made; every write and the commit then fail.
  bool valid() const { return file_.valid(); }
  // All of the bytes, or false.
  bool write(const void* bytes, size_t size);
  // Flushes the new contents, closes them and moves them over the target. False, with the
  // target untouched, when any write failed or the target cannot be replaced (another program
  // holds it open).
  bool commit();

private:
  void discard();

  std::wstring target_;
  std::wstring temporary_;
  FileHandle file_;
  bool failed_ = false;
  bool committed_ = false;
};

} // namespace mirabo
