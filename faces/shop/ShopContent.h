#pragma once
// The shop face: which universe can be entered and which are still to come.
#include <string>

#include "input/MonoMouseBehaviour.h"

namespace qt {

class MeshRenderer;
class TextFadeController;
class BoxCollider;

class ShopStatus : public NonLoadingMonoMouseBehaviour {
 public:
  int targetUniverse = 0;
  std::string universeName = "kuro";  // part of the label keys
  MeshRenderer* icon = nullptr;
  TextFadeController* title = nullptr;
  TextFadeController* description = nullptr;
  BoxCollider* col = nullptr;
  bool ready = false;

  void OnMonoMouseUp() override;

 protected:
  void onFirstFrame() override;
};

class SpecialShop : public Component {
 protected:
  void onCreate() override;
};

}  // namespace qt
