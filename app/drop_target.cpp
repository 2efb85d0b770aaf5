#include "app/drop_target.h"

#include "shell/messages.h"
#include "app/capture.h"

namespace mirabo {

// Dropped text is asked for in one format only, for both the test and the transfer.
static FORMATETC unicodeTextFormat() {
  return FORMATETC{CF_UNICODETEXT, nullptr, DVASPECT_CONTENT, -1, TYMED_HGLOBAL};
}

class CDropTarget final : public IDropTarget {
public:
  explicit CDropTarget(HWND window) : window(window) {}

  HRESULT STDMETHODCALLTYPE QueryInterface(REFIID iid, void** object) override {
    if (!object) return E_POINTER;
    if (IsEqualIID(iid, IID_IUnknown) || IsEqualIID(iid, IID_IDropTarget)) {
      *object = static_cast<IDropTarget*>(this);
      AddRef();
      return S_OK;
    }
    *object = nullptr;
    return E_NOINTERFACE;
  }

  ULONG STDMETHODCALLTYPE AddRef() override {
    return static_cast<ULONG>(InterlockedIncrement(&refCount));
  }

  ULONG STDMETHODCALLTYPE Release() override {
    LONG count = InterlockedDecrement(&refCount);
    if (count == 0) delete this;
    return static_cast<ULONG>(count);
  }

  HRESULT STDMETHODCALLTYPE DragEnter(IDataObject* data, DWORD, POINTL, DWORD* effect) override {
    FORMATETC format = unicodeTextFormat();
    acceptable = data && data->QueryGetData(&format) == S_OK;
    if (effect) *effect = acceptable ? DROPEFFECT_COPY : DROPEFFECT_NONE;
    return S_OK;
  }

  HRESULT STDMETHODCALLTYPE DragOver(DWORD, POINTL, DWORD* effect) override {
    if (effect) *effect = acceptable ? DROPEFFECT_COPY : DROPEFFECT_NONE;
    return S_OK;
  }

  HRESULT STDMETHODCALLTYPE DragLeave() override { return S_OK; }

  HRESULT STDMETHODCALLTYPE Drop(IDataObject* data, DWORD, POINTL, DWORD* effect) override {
    if (effect) *effect = DROPEFFECT_COPY;
    HGLOBAL copy = copyDroppedData(data);
    if (!copy) {
      if (effect) *effect = DROPEFFECT_NONE;
      return E_FAIL;
    }
    if (droppedText) GlobalFree(droppedText);
    droppedText = copy;
    // Sent, not posted: in Title the whole preparation runs before the drag source hears back.
    SendMessageW(window, WM_APP_TEXTDROPPED, 0, 0);
    return S_OK;
  }

  LONG refCount = 1;
  HWND window;
  bool acceptable = false;
  HGLOBAL droppedText = nullptr;

private:
  ~CDropTarget() {
    if (droppedText) GlobalFree(droppedText);
  }

  // The medium's text up to its first NUL, never read past the end of its block.
  static HGLOBAL copyDroppedData(IDataObject* data) {
    if (!data) return nullptr;
    FORMATETC format = unicodeTextFormat();
    STGMEDIUM medium{};
    if (FAILED(data->GetData(&format, &medium))) return nullptr;
    HGLOBAL copy = nullptr;
    if (medium.tymed == TYMED_HGLOBAL && medium.hGlobal) copy = copyTextBlock(medium.hGlobal);
    ReleaseStgMedium(&medium);
    return copy;
  }
};

CDropTarget* createDropTarget(HWND window) {
  return new CDropTarget(window);
}

void releaseDropTarget(CDropTarget* target) {
  if (target) target->Release();
}

IDropTarget* asDropTarget(CDropTarget* target) {
  return target;
}

const wchar_t* droppedText(const CDropTarget* target) {
  if (!target || !target->droppedText) return nullptr;
  // A block from GlobalAlloc with GMEM_FIXED is its own address.
  return static_cast<const wchar_t*>(static_cast<void*>(target->droppedText));
}

} // namespace mirabo
