#include "app/ReadAhead.h"

#include "platform/render/TextureAssets.h"

namespace qt {

void ReadAhead::onUpdate() {
  // The first update comes before the first frame is drawn, the second after it is shown.
  if (++updates_ < 2) return;
  TextureAssets::prefetch(pictures);
  pictures.clear();
  setEnabled(false);
}

}  // namespace qt
