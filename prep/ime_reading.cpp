#include "prep/ime_reading.h"

#include <oleauto.h>

#include <cwchar>
#include <string>

namespace mirabo {

const IID IID_IFELanguage = {
    0x019F7152, 0xE6DB, 0x11D0, {0x83, 0xC3, 0x00, 0xC0, 0x4F, 0xDD, 0xB8, 0x2E}};

ImeReading::~ImeReading() {
  ime_->Close();
  ime_->Release();
}

bool ImeReading::readingOf(std::u16string_view text, std::u16string& reading) {
  reading.clear();
  // A sentence is a view into a larger text, not terminated: the copy takes its length.
  BSTR source = SysAllocStringLen(reinterpret_cast<const OLECHAR*>(text.data()),
                                  static_cast<UINT>(text.size()));
  if (!source) return false;
  BSTR phonetic = nullptr;
  HRESULT result = ime_->GetPhonetic(source, 1, -1, &phonetic);
  SysFreeString(source);
  if (FAILED(result) || !phonetic) {
    SysFreeString(phonetic);
    return false;
  }
  // The copy is sized from the answer, however long it is, and ends at its first NUL.
  const wchar_t* units = phonetic;
  reading.assign(reinterpret_cast<const char16_t*>(units), wcsnlen(units, SysStringLen(phonetic)));
  SysFreeString(phonetic);
  return !reading.empty();
}

std::unique_ptr<ImeReading> openImeReading() {
  CLSID classId{};
  if (FAILED(CLSIDFromString(L"MSIME.Japan", &classId))) return nullptr;
  IFELanguage* ime = nullptr;
  if (FAILED(CoCreateInstance(classId, nullptr, CLSCTX_INPROC_SERVER, IID_IFELanguage,
                              reinterpret_cast<void**>(&ime))) ||
      !ime)
    return nullptr;
  ime->Open();
  return std::make_unique<ImeReading>(ime);
}

} // namespace mirabo
