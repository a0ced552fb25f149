/*
 * Builds the closing face of a universe and registers it as a template: a farewell label, two
 * swipe commands (left to the current world, top to the overview) and the face component. On its
 * first frame that component adds the black preview, but only while the current universe is index
 * 0.
 */
#include "faces/end/WorldEndFace.h"

#include "core/SharedLooks.h"
#include "faces/common/MapLooks.h"
#include "faces/overview/OverviewFaceManager.h"
#include "input/SwipeController.h"
#include "platform/Resources.h"
#include "platform/Scene.h"
#include "progress/SaveData.h"
#include "text/TextFadeController.h"

namespace qt {

void WorldEndFace::onFirstFrame() {
  if (SaveData::runtime.CurrentUniverse() == 0) OverviewFaceManager::createBlackPreview({0, -3, 0}, 8, 12, 1);
}

namespace {

SceneObject* buildEnd(Scene& s) {
  SceneObject* root = s.createObject("EndBlackPrefab");
  root->addComponent<WorldEndFace>();
  auto* late = root->addComponent<LateSwipeConditions>();
  late->leftSwipe = {Swipe::Commands::currentWorld, true};
  late->topSwipe = {Swipe::Commands::Overview, true};
  auto* t = maplooks::addLabel(s, root, "Text", "end_universe", {0, 3.0f, -0.1f}, 0.4f,
                               SharedLooks::Instance().materialReference.goldColor, 6.5f, 0.5f);
  // Replaces the height of 0.96 (0.4 * 2.4) that addLabel derived from the font size.
  t->rectSize = {6.5f, 2.0f};
  return root;
}

}  // namespace

void registerEndTemplates() { Resources::registerTemplate("Text/EndBlackPrefab", buildEnd); }

}  // namespace qt
