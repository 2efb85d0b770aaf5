#pragma once
// The main window's off-screen pictures: the back buffer every screen is painted into, the
// gradient images the screens copy from, and the screen font.
#include <windows.h>

#include "shell/client_context.h"

namespace mirabo {

// Builds the back buffer (white), the title, result, band, bar and marked-bar gradients and the
// screen font. False, with nothing created, without a context.
bool createCanvas(ClientContext* context);
// Releases everything createCanvas made. False without a context.
bool destroyCanvas(ClientContext* context);

// A font of the screen's kind (fixed pitch, Japanese character set, no face name) in the given
// cell size; the screen font is 16 × 8.
HFONT createScreenFont(int height, int width);

} // namespace mirabo
