#pragma once
// Paints the whole 600 × 108 picture of the main window's current screen into its back buffer.
#include "shell/client_context.h"

namespace mirabo {

// False without a context. A state outside the four screens paints a white picture.
bool paintScreen(ClientContext* context);

} // namespace mirabo
