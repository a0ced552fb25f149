#pragma once
// The colours and materials every face shares: gold for what is open, chosen
// or perfected, silver for what is locked or used, and the colours of the
// three puzzle kinds.
#include "core/SingletonComponent.h"
#include "platform/Math.h"
#include "platform/render/Material.h"

namespace qt {

struct MaterialReference {
  Color goldColor{0.86f, 0.68f, 0.32f, 1.0f};
  Color goldColor_Mesh{0.80f, 0.62f, 0.28f, 1.0f};
  // On the red lacquer plain gold reads at under 4:1; this paler gold at over 6:1.
  Color goldOnRed{1.0f, 0.88f, 0.59f, 1.0f};
  Color silverColor{0.72f, 0.74f, 0.78f, 1.0f};
  Color silverColor_Mesh{0.62f, 0.64f, 0.68f, 1.0f};
  Color blackColor{0.05f, 0.05f, 0.07f, 1.0f};
  Color greenColor{0.16f, 0.36f, 0.26f, 1.0f};
  Color redColor{0.62f, 0.12f, 0.10f, 1.0f};
  Color blueColor{0.30f, 0.48f, 0.78f, 1.0f};
  Color forbiddenColor{0.85f, 0.18f, 0.16f, 1.0f};
  MaterialPtr goldHuge, goldBig, goldMedium, goldSmall;
  MaterialPtr silverHuge, silverBig, silverMedium, silverSmall;

  const Color& goldOn(bool redFace) const { return redFace ? goldOnRed : goldColor; }
  // The gold and silver leaf in its four sizes, from the material library.
  void loadMaterials();
};

class SharedLooks : public SingletonComponent<SharedLooks> {
 public:
  static constexpr const char* kTypeName = "SharedLooks";
  MaterialReference materialReference;
};

}  // namespace qt
