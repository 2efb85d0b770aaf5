#pragma once
// A hand-made data object as OLE's drag loop hands it to a drop target: for the tests that call
// the drop target in-process, and as the end-to-end probe's drag source.
#include <windows.h>

#include <ole2.h>

#include <cstring>
#include <string>

namespace mirabo {

// A global block holding exactly these bytes, without an added terminator.
inline HGLOBAL blockOf(const void* bytes, size_t size) {
  HGLOBAL block = GlobalAlloc(GMEM_MOVEABLE, size);
  memcpy(GlobalLock(block), bytes, size);
  GlobalUnlock(block);
  return block;
}

// Offers CF_UNICODETEXT from a copy of the given bytes, or nothing at all.
class FakeData final : public IDataObject {
public:
  FakeData(std::wstring bytes, bool offersText)
      : bytes_(std::move(bytes)), offersText_(offersText) {}

  HRESULT STDMETHODCALLTYPE QueryInterface(REFIID iid, void** out) override {
    if (IsEqualIID(iid, IID_IUnknown) || IsEqualIID(iid, IID_IDataObject)) {
      *out = this;
      return S_OK;
    }
    *out = nullptr;
    return E_NOINTERFACE;
  }
  ULONG STDMETHODCALLTYPE AddRef() override { return 2; }
  ULONG STDMETHODCALLTYPE Release() override { return 1; }
  HRESULT STDMETHODCALLTYPE GetData(FORMATETC* format, STGMEDIUM* medium) override {
    if (QueryGetData(format) != S_OK) return DV_E_FORMATETC;
    medium->tymed = TYMED_HGLOBAL;
    medium->hGlobal = blockOf(bytes_.data(), bytes_.size() * sizeof(wchar_t));
    medium->pUnkForRelease = nullptr;
    return S_OK;
  }
  HRESULT STDMETHODCALLTYPE QueryGetData(FORMATETC* format) override {
    const bool asked = format && format->cfFormat == CF_UNICODETEXT && !format->ptd &&
                       format->dwAspect == DVASPECT_CONTENT && format->lindex == -1 &&
                       (format->tymed & TYMED_HGLOBAL);
    return offersText_ && asked ? S_OK : DV_E_FORMATETC;
  }
  HRESULT STDMETHODCALLTYPE GetDataHere(FORMATETC*, STGMEDIUM*) override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE GetCanonicalFormatEtc(FORMATETC*, FORMATETC*) override {
    return E_NOTIMPL;
  }
  HRESULT STDMETHODCALLTYPE SetData(FORMATETC*, STGMEDIUM*, BOOL) override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE EnumFormatEtc(DWORD, IEnumFORMATETC**) override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE DAdvise(FORMATETC*, DWORD, IAdviseSink*, DWORD*) override {
    return E_NOTIMPL;
  }
  HRESULT STDMETHODCALLTYPE DUnadvise(DWORD) override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE EnumDAdvise(IEnumSTATDATA**) override { return E_NOTIMPL; }

private:
  std::wstring bytes_;
  bool offersText_;
};

} // namespace mirabo
