/*
 * Lays out a centred row of score icons and fills it from the left. setup comes first, storing the
 * template and creating the empty icons; addAllowedIcon then fills one per call and, when none is
 * empty, appends an extra icon and re-centres the row. Allowed icons stand before the extra ones,
 * and positions are computed from that order.
 */
#include "puzzles/common/PuzzleScoreManager.h"

#include "core/FaceSize.h"
#include "platform/Log.h"
#include "platform/Scene.h"
#include "puzzles/common/ScoreIcon.h"

namespace qt {

float PuzzleScoreManager::rowHeight() const {
  return FaceSize::Instance().isIPhoneX() ? iconHeight_iPhoneX : iconHeight;
}

ScoreIcon* PuzzleScoreManager::createIcon(const char* name) {
  SceneObject* o = scene().instantiate(iconPrefab, &transform());
  if (!o) {
    Log::error("[PuzzleScoreManager] The score icon template is missing.");
    return nullptr;
  }
  o->setName(name);
  auto* icon = o->getComponent<ScoreIcon>();
  // Only a missing template gives null; an instance without the component gets one, so the caller
  // still has an icon to set up.
  if (!icon) {
    Log::error("[PuzzleScoreManager] The score icon template has no ScoreIcon.");
    icon = o->addComponent<ScoreIcon>();
  }
  return icon;
}

void PuzzleScoreManager::setup(int iconCountAllowed, const TemplatePtr& prefab) {
  icons_overflow.clear();
  icons_allowed.clear();
  iconCount_allowed = iconCountAllowed;
  iconPrefab = prefab;
  const float y = rowHeight();
  // Three icons have their centre at index 1, which puts them at -0.45, 0 and 0.45.
  const float centre = static_cast<float>(iconCountAllowed - 1) / 2;
  for (int i = 0; i < iconCountAllowed; ++i) {
    ScoreIcon* icon = createIcon("Icon_Allowed");
    if (!icon) return;
    icon->setup(ScoreIcon::Status::AllowedPreview, i, Vector3((static_cast<float>(i) - centre) * iconSpacing, y, 0));
    icons_allowed.push_back(icon);
  }
}

void PuzzleScoreManager::addAllowedIcon(const Vector3& localMoonPosition) {
  // The list runs from left to right, so the first icon still in AllowedPreview is the leftmost
  // empty place.
  for (ScoreIcon* icon : icons_allowed) {
    if (icon->status != ScoreIcon::Status::AllowedPreview) continue;
    icon->change(ScoreIcon::Status::AllowedPerfect, localMoonPosition);
    return;
  }
  createNewOverflowIcon();
}

void PuzzleScoreManager::createNewOverflowIcon() {
  Log::info("Create new OverflowIcons!");
  // Counted before the new icon joins. With 3 icons it appears at 1.5 * 0.45 = 0.675, which is
  // also its place in the centred row of four, so only the older icons have to move.
  const size_t before = icons_allowed.size() + icons_overflow.size();
  ScoreIcon* icon = createIcon("Icon_Overflow");
  if (!icon) return;
  // Appended half a step right of the old centre; the row then glides to re-centre.
  icon->setup(ScoreIcon::Status::AllowedAdditional, overflowIconIndex,
              Vector3(static_cast<float>(before) / 2 * iconSpacing, rowHeight(), 0));
  icon->instantPopup();
  icons_overflow.push_back(icon);
  // Runs after the push, so the new icon counts towards the centre.
  repositionAllIcons();
}

void PuzzleScoreManager::repositionAllIcons() {
  const float y = rowHeight();
  const size_t allowed = icons_allowed.size();
  // The caller has just added an icon, so the total is at least one and the unsigned subtraction
  // cannot wrap.
  const float centre = static_cast<float>(allowed + icons_overflow.size() - 1) / 2;
  for (size_t i = 0; i < allowed; ++i)
    icons_allowed[i]->setTargetLocalPosition(Vector3((static_cast<float>(i) - centre) * iconSpacing, y, 0));
  for (size_t j = 0; j < icons_overflow.size(); ++j)
    icons_overflow[j]->setTargetLocalPosition(Vector3((static_cast<float>(allowed + j) - centre) * iconSpacing, y, 0));
}

// The lists are read when the delay has passed, so icons added during the wait are included.
void PuzzleScoreManager::killEverything(float delay) {
  invoke(
      "killEverything",
      [this] {
        for (ScoreIcon* icon : icons_overflow) icon->kill();
        for (ScoreIcon* icon : icons_allowed) icon->kill();
      },
      delay);
}

void PuzzleScoreManager::reviveEverything() {
  for (ScoreIcon* icon : icons_overflow) icon->revive();
  for (ScoreIcon* icon : icons_allowed) icon->revive();
}

}  // namespace qt
