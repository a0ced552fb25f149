#pragma once
// The row of score icons near the top of a puzzle face: one empty icon per
// unit of the ideal score, filled one by one, and extra icons beyond it, the
// whole row kept centred.
#include <vector>

#include "platform/Component.h"
#include "platform/Math.h"
#include "platform/Template.h"

namespace qt {

class ScoreIcon;

class PuzzleScoreManager : public Component {
 public:
  static constexpr float iconHeight = 6.5f;
  static constexpr float iconHeight_iPhoneX = 6.2f;
  static constexpr float iconSpacing = 0.45f;
  // Extra icons pop in after the delay of this place in the row.
  static constexpr int overflowIconIndex = 6;

  std::vector<ScoreIcon*> icons_overflow;
  std::vector<ScoreIcon*> icons_allowed;
  int iconCount_allowed = 0;
  TemplatePtr iconPrefab;

  void setup(int iconCountAllowed, const TemplatePtr& prefab);
  void addAllowedIcon(const Vector3& localMoonPosition);
  // Extra icons come from addAllowedIcon; kept for the kinds that call it.
  void addOverflowIcon(const Vector3& localMoonPosition) { (void)localMoonPosition; }
  void killEverything(float delay);
  void reviveEverything();

  float rowHeight() const;

 private:
  ScoreIcon* createIcon(const char* name);
  void createNewOverflowIcon();
  void repositionAllIcons();
};

}  // namespace qt
