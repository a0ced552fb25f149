/*
 * Turns a world's elements into the icons and decorations of a map face. The elements are first
 * copied, cleaned, fitted to the face and given their saved progress; createIcons then places one
 * icon for each, following a plan that runs parallel to the list. The snapshot functions file what
 * was shown under the current universe and world, so they must be called while the save still
 * points at the place meant.
 */
#include "faces/world/MapBuilding.h"

#include "box/BoxController.h"
#include "core/FaceSize.h"
#include "core/Prefabs.h"
#include "faces/world/WorldDecorations.h"
#include "faces/world/WorldElementIcon.h"
#include "faces/world/WorldFace.h"
#include "platform/Physics.h"
#include "platform/render/ParticleSystem.h"
#include "progress/MapSnapshot.h"
#include "progress/SaveData.h"
#include "progress/WorldEditor.h"

namespace qt::mapbuilding {

std::vector<Element> shownElements(const WorldEditor& world, const std::string& fallbackName) {
  std::vector<Element> elements;
  elements.reserve(world.elements.size());
  // Clones are used because the steps below change the elements, and the editor's own world has to
  // stay as it is.
  for (const Element& e : world.elements) elements.push_back(e.getClone());
  worldmap::sanitize(elements, world.worldName.empty() ? fallbackName : world.worldName);
  WorldFace::resizeWorld(world, elements);
  // Progress is looked up by position, so element i here must still be element i of the saved
  // world.
  for (size_t i = 0; i < elements.size(); ++i)
    elements[i].progress = SaveData::runtime.getElementProgress(static_cast<int>(i));
  return elements;
}

std::optional<std::vector<WorldElementData>> lastShown() {
  SaveData& save = SaveData::runtime;
  return MapSnapshot::Instance().of(save.CurrentUniverse(), save.CurrentWorld());
}

void keepShown(std::vector<WorldElementData> shown) {
  SaveData& save = SaveData::runtime;
  MapSnapshot::Instance().keep(save.CurrentUniverse(), save.CurrentWorld(), std::move(shown));
}

std::vector<WorldElementIcon*> createIcons(const std::vector<Element>& elements,
                                           const std::vector<worldmap::IconPlan>& plan, const IconOptions& options) {
  std::vector<WorldElementIcon*> icons;
  BoxController& box = BoxController::Instance();
  for (size_t i = 0; i < elements.size() && i < plan.size(); ++i) {
    const Element& element = elements[i];
    auto* icon = box.returnComponentOfNewPrefab<WorldElementIcon>(
        Prefabs::Instance().worldElementIcon, {element.buttonLocation.x, element.buttonLocation.y, 0}, false);
    // A skipped icon makes the result shorter than the element list, so a place in it need not
    // equal the element's index; the icon's own index does.
    if (!icon) continue;
    icons.push_back(icon);
    // Where tap areas would overlap, the ray of a tap on one icon's centre
    // would reach its neighbour's sphere first.
    if (options.separateTapAreas)
      if (SphereCollider* c = icon->sphereCollider) c->radius = WorldFace::tapRadius(elements, i, c->radius);
    // Must follow the change of radius: setup remembers the collider's radius at this moment, and
    // updateCollider later puts that value back.
    icon->setup(static_cast<int>(i), element);
    if (options.dress) options.dress(i, *icon);
    const worldmap::IconPlan& p = plan[i];
    // The old state is shown first; popupSetup then schedules the change to the current one. A
    // negative creationIndex means no popup.
    icon->initProgress(p.shownFirst);
    if (p.creationIndex >= 0) icon->popupSetup(p.creationIndex, element.progress, p.delay);
  }
  return icons;
}

void createDecorations(SceneObject& face) {
  face.addComponent<WorldDecorator>();
  SceneObject* system =
      BoxController::Instance().localCenterPrefabReference(Prefabs::Instance().worldDecorationMoonSystem, {0, 0, 0});
  if (!system) return;
  if (auto* particles = system->getComponentInChildren<ParticleSystem>(true))
    particles->boxSize = {FaceSize::Instance().boxWidth() - 0.2f, FaceSize::boxHeight - 0.2f, 0};
}

}  // namespace qt::mapbuilding
