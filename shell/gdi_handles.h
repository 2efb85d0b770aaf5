#pragma once
// Small owners of GDI objects, so that every temporary object is released on every path.
#include <windows.h>

namespace mirabo {

template <typename Handle> class CGdiObject {
public:
  explicit CGdiObject(Handle handle = nullptr) : handle_(handle) {}
  ~CGdiObject() {
    if (handle_) DeleteObject(handle_);
  }
  CGdiObject(const CGdiObject&) = delete;
  CGdiObject& operator=(const CGdiObject&) = delete;
  Handle get() const { return handle_; }

private:
  Handle handle_;
};

using CFont = CGdiObject<HFONT>;
using CBrush = CGdiObject<HBRUSH>;

// Selects an object into a device context for one scope and puts the previous one back.
class CSelection {
public:
  CSelection(HDC dc, HGDIOBJ object)
      : dc_(dc), previous_(object ? SelectObject(dc, object) : nullptr) {}
  ~CSelection() {
    if (previous_) SelectObject(dc_, previous_);
  }
  CSelection(const CSelection&) = delete;
  CSelection& operator=(const CSelection&) = delete;

private:
  HDC dc_;
  HGDIOBJ previous_;
};

} // namespace mirabo
