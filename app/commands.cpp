// Placeholder until the menu commands are built.
#include "app/commands.h"

namespace mirabo {

void handleCommand(HWND, ClientContext&, WPARAM) {}

} // namespace mirabo
