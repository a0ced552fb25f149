#pragma once
// The authored definition of a story page as it sits on the element's content
// object: the touch-text setups and the artwork drawn under them.
#include <string>
#include <vector>

#include "narrative/NarrativePage.h"
#include "platform/Component.h"

namespace qt {

class NarrativeEditor : public Component {
 public:
  using TouchTextSetup = qt::TouchTextSetup;
  using CustomCapsuleCollider = qt::CustomCapsuleCollider;

  bool disableShrinking = false;
  std::vector<TouchTextSetup> touchTextSetups;
  std::string artwork;  // texture resource of the drawing

  void setPage(const NarrativePage& page);

  // Reads "Narratives/..." page files onto the element's content object.
  static void registerDefinitionKind();
  // Puts a page onto an object: the editor, the reference child (first, when
  // the page has one) and the artwork. The artwork texture is decoded once.
  static NarrativeEditor* build(SceneObject& object, const NarrativePage& page);
};

}  // namespace qt
