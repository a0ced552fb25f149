/*
 * Looks up the gold and silver materials by name in MaterialLibrary and stores the results; a name
 * changed here must also exist in the library.
 */
#include "core/SharedLooks.h"

#include "platform/render/MaterialLibrary.h"

namespace qt {

void MaterialReference::loadMaterials() {
  goldHuge = MaterialLibrary::get("goldHuge");
  goldBig = MaterialLibrary::get("goldBig");
  goldMedium = MaterialLibrary::get("goldMedium");
  goldSmall = MaterialLibrary::get("goldSmall");
  silverHuge = MaterialLibrary::get("silverHuge");
  silverBig = MaterialLibrary::get("silverBig");
  silverMedium = MaterialLibrary::get("silverMedium");
  silverSmall = MaterialLibrary::get("silverSmall");
}

}  // namespace qt
