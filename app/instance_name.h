#pragma once
// One running copy per program folder, or two copies would each write their own Record.bin over
// the other's results. The copies started from one folder share a lock named from the folder.
#include <cstdint>
#include <string>
#include <string_view>

namespace mirabo {

// A hash of the folder's path with ASCII letters folded to upper case, since Windows paths ignore
// case ("C:\Typing\" and "c:\typing\" are one folder).
uint64_t folderHash(std::u16string_view folder);

// "MiraboClient-" and the hash as 16 hexadecimal digits: safe in an object name whatever
// characters the path holds (a backslash would name a namespace).
std::u16string instanceName(std::u16string_view folder);

} // namespace mirabo
