#pragma once
// Builds each new face on the side of the box that turns into view and turns
// the box to it. (The faces and turns arrive with the box; for now it holds the
// edge decorations the aspect setup relocates.)
#include "core/SingletonComponent.h"

namespace qt {

class EdgeController;

class BoxController : public SingletonComponent<BoxController> {
 public:
  static constexpr const char* kTypeName = "BoxController";

  EdgeController* edgeController = nullptr;

  void relocateEdges();
};

}  // namespace qt
