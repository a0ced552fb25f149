/*
 * Builds the sky face from the save and reports its state. The save is moved to the sky, the
 * elements are read, a plan is made against the map shown last, and icons with their instrument
 * buttons are created from it. Elements, icons and buttons are matched by position. When something
 * in the world is perfected a toggle is added too, and its signal carries each change of mode to
 * the icons and buttons.
 */
#include "faces/sky/SkyFace.h"

#include "audio/SceneAudio.h"
#include "box/BoxController.h"
#include "core/Main.h"
#include "core/Prefabs.h"
#include "faces/sky/WorldInstrument.h"
#include "faces/world/MapBuilding.h"
#include "faces/world/WorldElementIcon.h"
#include "platform/Log.h"
#include "platform/Physics.h"
#include "platform/Scene.h"
#include "platform/render/Renderer.h"
#include "progress/SaveData.h"
#include "progress/WorldEditor.h"
#include "text/LocalizationHandler.h"
#include "text/TextFadeController.h"

namespace qt {

void SkyFace::init() {
  gameObject()
      .addComponent<PlayAudioAfterLoading>()
      ->setup(std::vector<std::string>{"ToOtherWorld"}, std::vector<std::string>{})
      ->checkIfWorld();
  SaveData& save = SaveData::runtime;
  // The save moves to the sky and unlocks before the world's elements are read below, so the list
  // is taken from the updated save.
  save.goToSky();
  save.progress.unlockSkys();
  const WorldEditor& world = Main::Instance().getWorldEditor();
  Log::info("[SkyFace] " + world.worldName + ": " + std::to_string(world.elementCount()) + " elements.");
  clonedElements = mapbuilding::shownElements(world, "Sky");
  createSky();
  if (auto* name = BoxController::Instance().returnComponentOfNewPrefab<TextFadeController>(Prefabs::Instance().skyName,
                                                                                            nameOffset, true))
    name->justThereCustomWord(LocalizationHandler::Instance().returnContent("kuro_open_sky"));
  mapbuilding::createDecorations(gameObject());
}

void SkyFace::createSky() {
  // The plan compares with the last snapshot and must be made before keepShown replaces it;
  // otherwise the changes since the last visit would be lost and no icon would pop.
  plan_ = skymap::plan(clonedElements, mapbuilding::lastShown());
  createWorldIcons();
  auto* audio = gameObject().addComponent<WorldAudioPlayer>();
  if (plan_.endSound) audio->addSound(WorldAudioPlayer::SoundType::End, 0);
  mapbuilding::keepShown(plan_.snapshot);
  // Without a perfected element there is no toggle and the mode stays off. Steps that every sky
  // needs belong above this return.
  if (!SaveData::runtime.isCurrentWorldSomethingPerfected()) return;
  SceneObject* o =
      BoxController::Instance().localCenterPrefabReference(Prefabs::Instance().worldInstrumentToggle, toggleOffset);
  toggle_ = o ? o->getComponent<WorldInstrumentToggle>() : nullptr;
  // The mode lives on the toggle; what shows or sounds by it hears it from here.
  if (toggle_) modeChanged_ = toggle_->modeChanged.connect([this](bool on) { showInstrumentalMode(on); });
}

// Icons and buttons are told separately; each button passes the mode on to its own instrument, if
// it has one.
void SkyFace::showInstrumentalMode(bool on) {
  for (WorldElementIcon* icon : icons_) icon->setInstrumentalMode(on);
  for (WorldInstrumentButton* button : buttons_) button->setInstrumentalMode(on);
}

bool SkyFace::instrumentalMode() const { return toggle_ && toggle_->instrumentalMode(); }

void SkyFace::createWorldIcons() {
  // The callback below only appends, so buttons left from an earlier build would shift the pairing
  // with the icons.
  buttons_.clear();
  mapbuilding::IconOptions options;
  // Runs for an icon with its index into clonedElements. It must add one button per icon, in icon
  // order, because writeState looks up both lists with the same index.
  options.dress = [this](size_t i, WorldElementIcon& icon) {
    const Element& element = clonedElements[i];
    auto* button = icon.gameObject().addComponent<WorldInstrumentButton>();
    icon.buttonScript = button;
    button->setup(static_cast<int>(i), element, element.contentKeyword);
    buttons_.push_back(button);
  };
  icons_ = mapbuilding::createIcons(clonedElements, plan_.icons, options);
}

void SkyFace::writeState(Json& face) const {
  face["kind"] = "sky";
  Json icons = Json::array();
  for (size_t i = 0; i < icons_.size(); ++i) {
    const WorldElementIcon* icon = icons_[i];
    const WorldInstrumentButton* button = i < buttons_.size() ? buttons_[i] : nullptr;
    const Vector3 p = icon->transform().localPosition();
    // Only perfected puzzles are given an instrument, so for other elements the pointer is null
    // and this reads false.
    const bool shown = button && button->worldInstrument && button->worldInstrument->shown();
    icons.push_back({{"index", icon->index},
                     {"progress", progressName(icon->shownProgress())},
                     {"position", {p.x, p.y}},
                     {"scale", icon->iconScale()},
                     {"drawnScale", icon->iconRenderer ? icon->iconRenderer->transform().localScale().x : 0.0f},
                     {"instrumentShown", shown}});
  }
  face["icons"] = icons;
  face["instrumentalMode"] = instrumentalMode();
  // Without a toggle the beat is -1, the same value as before the first beat.
  Json metronome = {{"running", toggle_ && toggle_->metronomMode}, {"beat", toggle_ ? toggle_->lastBeat : -1}};
  face["metronome"] = metronome;
  if (toggle_) {
    const Vector3 t = toggle_->transform().localPosition();
    Json toggle = {{"position", {t.x, t.y}}};
    if (toggle_->metronomToggleCollider) {
      // The metronome button is a child of the toggle, so the two local positions add up: a toggle
      // at (0, -7) and a button at (1.5, 0) give (1.5, -7).
      const Vector3 m = t + toggle_->metronomToggleCollider->transform().localPosition();
      toggle["metronomePosition"] = {m.x, m.y};
    }
    face["toggle"] = toggle;
  } else {
    face["toggle"] = nullptr;
  }
}

}  // namespace qt
