#include "box/BoxController.h"

namespace qt {

void BoxController::relocateEdges() {
  // The edge decorations come with the box visuals; nothing to move before.
  (void)edgeController;
}

}  // namespace qt
