/*
 * Keeps two independent cursors, one that runs through a fixed list once and one that cycles
 * through a palette.
 */
#include "core/StorePreviewTour.h"

namespace qt {

std::optional<Int3> StorePreviewTour::returnPreviewBlackLocation() {
  static const Int3 locations[] = {{0, 1, 7}, {0, 7, 2}, {0, 1, 6}};
  if (previewIndex_ < 0 || previewIndex_ >= 3) return std::nullopt;
  return locations[previewIndex_++];
}

int StorePreviewTour::nextConsistentColorIndex(int size) {
  if (size <= 0) return 0;
  // The cursor is shared by all palette sizes: at 4 with a size of 3 it restarts, returning 0 and
  // leaving 1.
  if (previewConsistentColorIndex_ < 0 || previewConsistentColorIndex_ >= size) previewConsistentColorIndex_ = 0;
  const int index = previewConsistentColorIndex_;
  previewConsistentColorIndex_ = (previewConsistentColorIndex_ + 1) % size;
  return index;
}

}  // namespace qt
