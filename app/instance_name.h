#pragma once
// One running copy per program folder, or two copies would each write their own Record.bin over
// the other's results. The copies started from one folder share a lock named from the folder.
#include <cstdint>
#include <string>
#include <string_view>

namespace mirabo {

// The folder as its file system knows it: the volume's serial number and the folder's file index
// are the same through every path that reaches it (another drive letter mapped to it, a link or
// junction, its name in other case, its short 8.3 name), so copies started through different
// paths still share one lock.
uint64_t folderIdentityHash(uint32_t volumeSerial, uint64_t fileIndex);

// Where the folder cannot be asked for its identity: a hash of the folder's path with ASCII letters
// folded to upper case, since Windows paths ignore case ("C:\Typing\" and "c:\typing\" are one
// folder).
uint64_t folderHash(std::u16string_view folder);

// "MiraboClient-" and the hash as 16 hexadecimal digits: safe in an object name whatever
// characters the path holds (a backslash would name a namespace).
std::u16string instanceName(uint64_t folderKey);
std::u16string instanceName(std::u16string_view folder);

} // namespace mirabo
