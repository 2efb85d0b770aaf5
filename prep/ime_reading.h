#pragma once
// The Japanese IME's language service (IFELanguage of "MSIME.Japan") as a reading service.
#include <windows.h>

#include <objbase.h>
#include <oleauto.h>

#include <memory>

#include "prep/reading_service.h"

namespace mirabo {

// IFELanguage as published: no SDK header that MinGW ships declares it, so it is declared
// here in its slot order. Only Open, Close and GetPhonetic are called.
// Interface id {019F7152-E6DB-11D0-83C3-00C04FDDB82E}: IID_IFELanguage below.
struct IFELanguage : public IUnknown {
public:
  virtual HRESULT STDMETHODCALLTYPE Open() = 0;
  virtual HRESULT STDMETHODCALLTYPE Close() = 0;
  virtual HRESULT STDMETHODCALLTYPE GetJMorphResult(DWORD request, DWORD conversionMode,
                                                    INT inputLength, const WCHAR* input,
                                                    DWORD* characterInfo, void** result) = 0;
  virtual HRESULT STDMETHODCALLTYPE GetConversionModeCaps(DWORD* caps) = 0;
  virtual HRESULT STDMETHODCALLTYPE GetPhonetic(BSTR text, LONG start, LONG length,
                                                BSTR* phonetic) = 0;
  virtual HRESULT STDMETHODCALLTYPE GetConversion(BSTR text, LONG start, LONG length,
                                                  BSTR* result) = 0;
};

extern const IID IID_IFELanguage;

// An opened IFELanguage; closed and released when destroyed.
class ImeReading final : public ReadingService {
public:
  explicit ImeReading(IFELanguage* opened) : ime_(opened) {}
  ~ImeReading() override;
  ImeReading(const ImeReading&) = delete;
  ImeReading& operator=(const ImeReading&) = delete;

  // The reading of the whole text (start 1, length -1); false when the IME gives none.
  bool readingOf(std::u16string_view text, std::u16string& reading) override;

private:
  IFELanguage* ime_;
};

// Creates and opens the IME's language service; null where "MSIME.Japan" is not registered or
// cannot be created. COM must be initialised on the calling thread.
std::unique_ptr<ImeReading> openImeReading();

} // namespace mirabo
