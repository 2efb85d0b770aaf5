#pragma once
// The main window's off-screen pictures: the back buffer every screen is painted into, the
// gradient images the screens copy from, and the screen font.
#include <windows.h>

#include "screen/display_scale.h"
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

// The scale the canvas is built for: the window's DPI and the user's zoom kept in the context.
DisplayScale canvasScale(const ClientContext& context);
// An edge of DrawEdge's kind (EDGE_SUNKEN, EDGE_RAISED) whose two lines are each `thickness`
// pixels wide; answers the rectangle left inside it. Thickness 1 is DrawEdge's own edge.
RECT drawScaledEdge(HDC dc, RECT area, UINT edge, int thickness);
// How thick each line of an edge is drawn at the canvas's scale.
int edgeThickness(const ClientContext& context);

} // namespace mirabo
