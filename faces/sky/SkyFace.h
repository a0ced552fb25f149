#pragma once
// The sky of a universe: a map of its sky world without lines or focus, every
// element open. A perfected element shows its instrument when tapped; the
// toggle at the bottom switches to instrumental mode, where every perfected
// element sounds at a touch, with a metronome to keep time.
#include <vector>

#include "box/Face.h"
#include "core/Signal.h"
#include "faces/sky/SkyMap.h"
#include "platform/Json.h"
#include "progress/Element.h"

namespace qt {

class WorldElementIcon;
class WorldInstrumentButton;
class WorldInstrumentToggle;

class SkyFace : public Face {
 public:
  // Where the toggle of instrumental mode sits, from the face centre.
  static constexpr Vector3 toggleOffset{0, -7, 0};
  static constexpr Vector3 nameOffset{0, 6, 0};

  void init() override;
  void writeState(Json& face) const override;

  const std::vector<Element>& elements() const { return clonedElements; }
  const std::vector<WorldElementIcon*>& icons() const { return icons_; }
  const std::vector<WorldInstrumentButton*>& buttons() const { return buttons_; }
  WorldInstrumentToggle* toggle() const { return toggle_; }
  const skymap::Plan& plan() const { return plan_; }
  // Whether the toggle has the sky in instrumental mode (never without a toggle).
  bool instrumentalMode() const;

 private:
  void createSky();
  void createWorldIcons();
  void showInstrumentalMode(bool on);

  std::vector<Element> clonedElements;
  std::vector<WorldElementIcon*> icons_;
  std::vector<WorldInstrumentButton*> buttons_;
  WorldInstrumentToggle* toggle_ = nullptr;
  skymap::Plan plan_;
  Subscription modeChanged_;
};

}  // namespace qt
