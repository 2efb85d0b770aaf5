/*
 * Reads the romaji table from the executable's resources; a failed lookup or load gives an empty
 * table.
 */
#include <windows.h>

#include "engine/kana_romaji_table.h"

namespace mirabo {

KanaRomajiTable loadFromResource() {
  HMODULE module = GetModuleHandleW(nullptr);
  HRSRC info = FindResourceW(module, MAKEINTRESOURCEW(KanaRomajiResourceId),
                             MAKEINTRESOURCEW(KanaRomajiResourceType));
  if (!info) return KanaRomajiTable{};
  DWORD size = SizeofResource(module, info);
  HGLOBAL loaded = LoadResource(module, info);
  // The locked bytes belong to the module and need no release; fromImage copies them.
  const void* bytes = loaded ? LockResource(loaded) : nullptr;
  if (!bytes) return KanaRomajiTable{};
  return KanaRomajiTable::fromImage(bytes, size);
}

} // namespace mirabo
