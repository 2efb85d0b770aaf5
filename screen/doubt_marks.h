#pragma once
// The dotted underline beneath the words of the sentence band whose reading is in doubt.
#include <windows.h>

#include <string_view>

#include "shell/client_context.h"

namespace mirabo {

inline constexpr COLORREF DoubtMarkColour = RGB(230, 0, 0);

// Marks the context's doubtful words in text, drawn into inside with the dc's current font and
// the same word break as DrawTextW's; nothing when text is not the one they were found in.
void markDoubtfulWords(HDC dc, const ClientContext& c, std::u16string_view text, RECT inside);

} // namespace mirabo
