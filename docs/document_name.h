#pragma once
// Names of document files. Every document lies directly in Docs; a name that could reach
// another folder or a device is refused before any file is created, opened or deleted.
#include <string>
#include <string_view>

namespace mirabo {

inline constexpr std::u16string_view DocumentExtension = u".bin";

// True for a name that Windows takes as one ordinary file inside a folder: no separator or
// drive, no character Windows forbids in file names, not "." or "..", no trailing dot or space
// (which Windows would drop, creating another name than the one shown), and not a reserved
// device name such as CON or COM1, with or without an extension.
bool isPlainFileName(std::u16string_view name);

// The file name for a new document from the name the user typed: the typed name with ".bin"
// appended ("abc.bin" gives "abc.bin.bin"). Empty when the typed name is refused.
std::u16string documentFileNameFor(std::u16string_view typedName);

} // namespace mirabo
