#include "faces/sky/SkyFace.h"

#include "audio/SceneAudio.h"
#include "box/BoxController.h"
#include "core/FaceSize.h"
#include "core/Main.h"
#include "core/Prefabs.h"
#include "faces/sky/WorldInstrument.h"
#include "faces/world/WorldDecorations.h"
#include "faces/world/WorldElementIcon.h"
#include "faces/world/WorldFace.h"
#include "platform/Log.h"
#include "platform/Physics.h"
#include "platform/Scene.h"
#include "platform/render/ParticleSystem.h"
#include "progress/SaveData.h"
#include "progress/WorldEditor.h"
#include "text/LocalizationHandler.h"
#include "text/TextFadeController.h"

namespace qt {

namespace {
Vector3 at(const Element& e) { return {e.buttonLocation.x, e.buttonLocation.y, 0}; }
}  // namespace

void SkyFace::init() {
  gameObject()
      .addComponent<PlayAudioAfterLoading>()
      ->setup(std::vector<std::string>{"ToOtherWorld"}, std::vector<std::string>{})
      ->checkIfWorld();
  SaveData::runtime.goToSky();
  const WorldEditor& world = Main::Instance().getWorldEditor();
  Log::info("[SkyFace] " + world.worldName + ": " + std::to_string(world.elementCount()) + " elements.");
  clonedElements.clear();
  for (const Element& e : world.elements) clonedElements.push_back(e.getClone());
  worldmap::sanitize(clonedElements, world.worldName.empty() ? std::string("Sky") : world.worldName);
  WorldFace::resizeWorld(world, clonedElements);
  createSky();
  if (auto* name = BoxController::Instance().returnComponentOfNewPrefab<TextFadeController>(Prefabs::Instance().skyName,
                                                                                            nameOffset, true))
    name->justThereCustomWord(LocalizationHandler::Instance().returnContent("kuro_open_sky"));
  createDecorations();
}

void SkyFace::cloneElementProgress() {
  for (size_t i = 0; i < clonedElements.size(); ++i)
    clonedElements[i].progress = SaveData::runtime.getElementProgress(static_cast<int>(i));
}

void SkyFace::createSky() {
  SaveData& save = SaveData::runtime;
  save.unlockSkys();
  cloneElementProgress();
  Main& main = Main::Instance();
  WorldStatusLocation& location = WorldStatusLocation::Instance();
  // A snapshot of another map says nothing about this one.
  if (location.universe != save.currentUniverse || location.world != save.currentWorld) main.lastWorldStatus.reset();
  plan_ = skymap::plan(clonedElements, main.lastWorldStatus);
  createWorldIcons();
  auto* audio = gameObject().addComponent<WorldAudioPlayer>();
  if (plan_.endSound) audio->addSound(WorldAudioPlayer::SoundType::End, 0);
  main.lastWorldStatus = plan_.snapshot;
  location.universe = save.currentUniverse;
  location.world = save.currentWorld;
  if (save.isCurrentWorldSomethingPerfected()) {
    if (SceneObject* o = BoxController::Instance().localCenterPrefabReference(Prefabs::Instance().worldInstrumentToggle,
                                                                              toggleOffset))
      toggle_ = o->getComponent<WorldInstrumentToggle>();
  }
}

void SkyFace::createWorldIcons() {
  icons_.clear();
  buttons_.clear();
  BoxController& box = BoxController::Instance();
  for (size_t i = 0; i < clonedElements.size(); ++i) {
    auto* icon = box.returnComponentOfNewPrefab<WorldElementIcon>(Prefabs::Instance().worldElementIcon,
                                                                  at(clonedElements[i]), false);
    if (!icon) continue;
    icons_.push_back(icon);
    icon->setup(static_cast<int>(i), clonedElements[i]);
    auto* button = icon->gameObject().addComponent<WorldInstrumentButton>();
    icon->buttonScript = button;
    button->setup(static_cast<int>(i), clonedElements[i], clonedElements[i].contentKeyword);
    buttons_.push_back(button);
    const worldmap::IconPlan& p = plan_.icons[i];
    icon->initProgress(p.shownFirst);
    if (p.creationIndex >= 0) icon->popupSetup(p.creationIndex, clonedElements[i].progress, 0);
  }
}

void SkyFace::createDecorations() {
  gameObject().addComponent<WorldDecorator>();
  SceneObject* system =
      BoxController::Instance().localCenterPrefabReference(Prefabs::Instance().worldDecorationMoonSystem, {0, 0, 0});
  if (!system) return;
  if (auto* particles = system->getComponentInChildren<ParticleSystem>(true))
    particles->boxSize = {FaceSize::Instance().boxWidth() - 0.2f, FaceSize::boxHeight - 0.2f, 0};
}

void SkyFace::writeState(Json& face) const {
  face["kind"] = "sky";
  Json icons = Json::array();
  for (size_t i = 0; i < icons_.size(); ++i) {
    const WorldElementIcon* icon = icons_[i];
    const WorldInstrumentButton* button = i < buttons_.size() ? buttons_[i] : nullptr;
    const Vector3 p = icon->transform().localPosition();
    const bool shown = button && button->worldInstrument && button->worldInstrument->shown();
    icons.push_back({{"index", icon->index},
                     {"progress", progressName(icon->shownProgress())},
                     {"position", {p.x, p.y}},
                     {"scale", icon->iconScale()},
                     {"drawnScale", icon->iconRenderer ? icon->iconRenderer->transform().localScale().x : 0.0f},
                     {"instrumentShown", shown}});
  }
  face["icons"] = icons;
  face["instrumentalMode"] = Main::Instance().skyInstrumentalMode;
  Json metronome = {{"running", toggle_ && toggle_->metronomMode}, {"beat", toggle_ ? toggle_->lastBeat : -1}};
  face["metronome"] = metronome;
  if (toggle_) {
    const Vector3 t = toggle_->transform().localPosition();
    Json toggle = {{"position", {t.x, t.y}}};
    if (toggle_->metronomToggleCollider) {
      const Vector3 m = t + toggle_->metronomToggleCollider->transform().localPosition();
      toggle["metronomePosition"] = {m.x, m.y};
    }
    face["toggle"] = toggle;
  } else {
    face["toggle"] = nullptr;
  }
}

}  // namespace qt
