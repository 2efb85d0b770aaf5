// Placeholder until drag and drop is built.
#include "app/drop_target.h"

namespace mirabo {

CDropTarget* createDropTarget(HWND) {
  return nullptr;
}
void releaseDropTarget(CDropTarget*) {}
IDropTarget* asDropTarget(CDropTarget*) {
  return nullptr;
}
const wchar_t* droppedText(const CDropTarget*) {
  return nullptr;
}

} // namespace mirabo
