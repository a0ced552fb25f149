#pragma once
// The walk of the store-previews mode: the black locations it shows in turn,
// and the palette colour the next preview moon takes, so that the shots share
// their colours. One per scene, like the root that used to hold it.
#include <optional>

#include "core/Int3.h"
#include "core/SingletonComponent.h"

namespace qt {

class StorePreviewTour : public SingletonComponent<StorePreviewTour> {
 public:
  static constexpr const char* kTypeName = "StorePreviewTour";

  // How many locations the walk has handed out.
  int previewIndex() const { return previewIndex_; }
  // The next location of the walk, or none once it has shown them all.
  std::optional<Int3> returnPreviewBlackLocation();
  // The colour index the next moon takes in a palette of `size` colours.
  int nextConsistentColorIndex(int size);

 private:
  int previewIndex_ = 0;
  int previewConsistentColorIndex_ = 0;
};

}  // namespace qt
