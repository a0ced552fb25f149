/*
 * Sets up the universe map on its first frame, then animates it and answers taps. The manager
 * fixes the scale, places or hides the shop boat, and opens or closes the universe and sky buttons
 * from SaveData and the universes in Main. From there the buttons run on their own: bars and sky
 * rays wait until the box stops rotating, and a tap on an open one records the choice in SaveData
 * before the next face is created. Button positions are local to the scaled root, so uses outside
 * it multiply by the scale.
 */
#include "faces/overview/OverviewFaceManager.h"

#include <algorithm>
#include <cmath>

#include "audio/SceneAudio.h"
#include "audio/SoundManager.h"
#include "box/BoxController.h"
#include "core/Custom.h"
#include "core/FaceSize.h"
#include "core/Main.h"
#include "core/Prefabs.h"
#include "core/SharedLooks.h"
#include "faces/world/WorldElementIcon.h"
#include "platform/Log.h"
#include "platform/Physics.h"
#include "platform/Random.h"
#include "platform/Scene.h"
#include "platform/Time.h"
#include "platform/render/Renderer.h"
#include "platform/text/TextMesh.h"
#include "progress/SaveData.h"
#include "puzzles/black/PuzzleBlackDrop.h"
#include "puzzles/black/PuzzleBlackFace.h"
#include "puzzles/black/PuzzleBlackMoon.h"
#include "text/TextFadeController.h"

namespace qt {

namespace {
// Eases with zero slope at both ends: 0.25 gives about 0.10, 0.5 gives 0.5. The clamp turns the
// slightly negative Lerp of a shrunken water line into width 0.
float smootherStep(float t) {
  t = mathf::clamp01(t);
  return t * t * t * (t * (6 * t - 15) + 10);
}
Json positionOf(const Component& c, float scale) {
  const Vector3 p = c.transform().localPosition() * scale;
  return {p.x, p.y};
}
}  // namespace

// ---- manager

void OverviewFaceManager::onFirstFrame() {
  SaveData& save = SaveData::runtime;
  save.checkForSkyUnlock();
  // The scale must be known before disableButtons, which passes it on to the black preview and the
  // focus.
  scale = FaceSize::Instance().getAdjustedScale();
  transform().setLocalScale({scale, scale, scale});
  gameObject().addComponent<PlayAudioAfterLoading>()->setup(std::vector<std::string>{"ToOverview"},
                                                            std::vector<std::string>{"OverviewAmbient"});
  if (save.settings.shopEnabled)
    randomPositionShop();
  else
    deactivateShop();
  disableButtons();
}

void OverviewFaceManager::randomPositionShop() {
  if (!shopButton) return;
  if (shopPositions.empty()) {
    deactivateShop();
    return;
  }
  const Vector2 p = shopPositions[static_cast<size_t>(Random::range(0, static_cast<int>(shopPositions.size())))];
  shopButton->transform().setLocalPosition({p.x, p.y, shopButton->transform().localPosition().z});
  shopButton->setActive(true);
}

void OverviewFaceManager::deactivateShop() {
  if (shopButton) shopButton->setActive(false);
}

// Walks to the end of the longer list, so a button beyond the last universe is still closed: with
// three buttons and one universe, u = 1 and 2 take the else branch. Index u is the universe number
// in both button lists.
void OverviewFaceManager::disableButtons() {
  SaveData& save = SaveData::runtime;
  const int universes = static_cast<int>(Main::Instance().universes.size());
  const auto button = [&](int u) {
    return u < static_cast<int>(worldButtons.size()) ? worldButtons[static_cast<size_t>(u)] : nullptr;
  };
  const auto sky = [&](int u) {
    return u < static_cast<int>(skyButtons.size()) ? skyButtons[static_cast<size_t>(u)] : nullptr;
  };
  for (int u = 0; u < static_cast<int>(worldButtons.size()) || u < universes; ++u) {
    // A universe without content cannot be entered, whatever the record says.
    const bool available = u < universes && save.progress.isUniverseAvailable(u);
    if (available) {
      if (OverviewButton* b = button(u))
        b->setup(u);
      else
        Log::error("[OverviewFaceManager] WorldButton missing, cannot setup!");
      createWorldPreview(u);
      if (OverviewSkyButton* s = sky(u)) {
        // A universe without a sky has nothing to open.
        const bool hasSky = Main::Instance().universes[static_cast<size_t>(u)].sky != nullptr;
        // An open sky is announced until its popup is recorded as done, and after that is left as
        // built; a missing or locked one is greyed out.
        if (hasSky && save.progress.isSkyAvailable(u)) {
          if (!save.progress.isSkyPopupDone(u)) s->showPopupAnimation();
        } else {
          s->deactivate();
        }
      }
    } else {
      if (OverviewButton* b = button(u))
        b->deactivate();
      else
        Log::error("[OverviewFaceManager] WorldButton missing, cannot deactivate!");
      if (OverviewSkyButton* s = sky(u)) s->deactivate();
    }
  }
  if (!worldButtons.empty() && worldButtons[0]) createFocus(*worldButtons[0]);
}

void OverviewFaceManager::createWorldPreview(int u) {
  // Offset and size carry the map scale themselves: at 0.8 the offset is (-1.84, -3.376) and the
  // preview scale 0.4.
  if (u == 0) createBlackPreview(Vector3(-2.3f, -4.22f, 0) * scale, 2, 6, scale * 0.5f);
}

// Returns null when the prefab gives no moon, and a bare moon when it has no PuzzleBlackMoon,
// since the drops take their star scale and colour from that component.
SceneObject* OverviewFaceManager::createBlackPreview(const Vector3& offset, int minDrops, int maxDrops,
                                                     float previewScale) {
  const std::vector<Color> palette = PuzzleBlackFace::GetColorPalette(1);
  const Color color = palette.empty() ? SharedLooks::Instance().materialReference.goldColor : palette[0];
  BoxController& box = BoxController::Instance();
  SceneObject* moonObject = box.localCenterPrefabReference(Prefabs::Instance().puzzleBlackMoon);
  if (!moonObject) return nullptr;
  moonObject->setName("PreviewMoon0");
  if (auto* collider = moonObject->getComponent<SphereCollider>()) moonObject->scene().destroyImmediate(collider);
  auto* moon = moonObject->getComponent<PuzzleBlackMoon>();
  const int dropCount = Random::range(minDrops, maxDrops);
  if (moon) moon->PreviewInit(dropCount, color, previewScale);
  moonObject->transform().setLocalPosition(offset + Vector3(0, -0.02f, 0));
  if (!moon) return moonObject;
  for (int i = 0; i < dropCount; ++i) {
    SceneObject* d = moonObject->scene().instantiate(Prefabs::Instance().puzzleBlackDrop);
    if (!d) break;
    d->transform().setPosition(moonObject->transform().position());
    auto* drop = d->getComponent<PuzzleBlackDrop>();
    if (drop) {
      drop->PreviewInit(moon->starScale, previewScale);
      moon->dropList.push_back(drop);
    }
    d->transform().setParent(&moonObject->transform(), true);
    if (auto* r = d->getComponentInChildren<MeshRenderer>(true))
      r->material()->setColor("_Color", Custom::getColorVariation(moon->dropColor, 0.03f));
  }
  return moonObject;
}

void OverviewFaceManager::createFocus(Component& button) {
  SceneObject* o = BoxController::Instance().localCenterPrefabReference(Prefabs::Instance().nextElementFocus);
  if (!o) return;
  o->transform().setLocalPosition(button.transform().localPosition() * scale + Vector3(0, 0, -0.05f));
  auto* rend = button.gameObject().getComponentInChildren<MeshRenderer>(true);
  elementFocus = o->getComponent<WorldNextElementFocus>();
  if (elementFocus)
    elementFocus->setup(rend ? rend->mesh : nullptr, scale * (rend ? rend->transform().localScale().x : 1.0f), 0, 100);
}

// Positions are multiplied by the map scale, which is still 1 until the first frame has run. A
// missing shop button gives an empty position.
void OverviewFaceManager::writeState(Json& face) const {
  face["kind"] = "overview";
  Json universes = Json::array();
  for (const OverviewButton* b : worldButtons)
    universes.push_back({{"available", b->active},
                         {"percent", b->percentNormalized},
                         {"bar", b->barFill},
                         {"position", positionOf(*b, scale)},
                         {"closedTaps", b->closedTaps}});
  face["universes"] = universes;
  Json skies = Json::array();
  for (const OverviewSkyButton* s : skyButtons)
    skies.push_back({{"available", s->active}, {"announced", s->announced}, {"position", positionOf(*s, scale)}});
  face["skies"] = skies;
  const bool shown = shopButton && shopButton->activeSelf();
  Json at =
      shopButton
          ? Json({shopButton->transform().localPosition().x * scale, shopButton->transform().localPosition().y * scale})
          : Json::array();
  face["shop"] = {{"shown", shown}, {"position", at}};
}

// ---- universe button

void OverviewButton::onCreate() { setEmptyBar(); }

void OverviewButton::setEmptyBar() {
  barFill = 0;
  if (loadRend) {
    loadRend->material()->setTextureOffset("_MainTex", {0.5f, 0});
    loadRend->transform().setLocalScale({0.0001f, 1, 1});
  }
}

// Prepares an open universe; setupDone lets onUpdate start the fill. The loop skips text, as the
// title is coloured through its fade controller, and BarBack, which keeps its own colour behind
// the fill.
void OverviewButton::setup(int u) {
  setEmptyBar();
  // The gold of the face it stands on: paler on a red world's lacquer.
  const bool red = Main::Instance().getWorldEditor().worldType == WorldEditor::WorldType::Red;
  const Color& gold = SharedLooks::Instance().materialReference.goldOn(red);
  for (MeshRenderer* r : gameObject().getComponentsInChildren<MeshRenderer>(true))
    if (dynamic_cast<TextRenderer*>(r) == nullptr && r->gameObject().name() != "BarBack")
      r->material()->setColor("_Color", gold);
  if (title) title->setColor(gold);
  targetUniverse = u;
  percentNormalized = SaveData::runtime.progress.getProgressPercentNormalized(u);
  setupDone = true;
}

void OverviewButton::updateProgress(float t) {
  barFill = percentNormalized * smootherStep(t);
  if (!loadRend) return;
  loadRend->material()->setTextureOffset("_MainTex", {1 - barFill - 0.5f, 0});
  // The bar's quad grows from its left end.
  loadRend->transform().setLocalScale({std::max(barFill, 0.0001f), 1, 1});
  // The quad is centred on its position, so it moves as it widens: at fill 0.25 it is 0.4 wide and
  // sits at x = -0.6, its left end still at -0.8. The 1.6 has to equal kBarWidth in the templates.
  loadRend->transform().setLocalPosition(
      {(barFill - 1) * 0.5f * 1.6f, loadRend->transform().localPosition().y, loadRend->transform().localPosition().z});
}

// The timer stays at -1 until the first frame in which the box no longer rotates, so the fill is
// not spent during the turn. Without setup, as on a closed button, nothing runs.
void OverviewButton::onUpdate() {
  if (!setupDone || BoxController::Instance().currentlyRotating()) return;
  if (!initialized) {
    initialized = true;
    timer_ = 0;
  }
  if (timer_ < 0 || timer_ >= fillSeconds) return;
  // The cap makes the last step land on t = 1 exactly, so the bar ends at percentNormalized
  // whatever the frame rate.
  timer_ = std::min(fillSeconds, timer_ + Time::deltaTime());
  updateProgress(timer_ / fillSeconds);
}

void OverviewButton::deactivate() {
  active = false;
  // The collider stays: a tap on a closed universe is answered, not ignored.
  const Color& silver = SharedLooks::Instance().materialReference.silverColor;
  for (MeshRenderer* r : gameObject().getComponentsInChildren<MeshRenderer>(true))
    if (dynamic_cast<TextRenderer*>(r) == nullptr) r->material()->setColor("_Color", silver);
  if (title) title->setColor(silver);
  // No bar to fill; in its place it says that it is coming.
  if (bar) bar->setActive(false);
  if (coming) coming->gameObject().setActive(true);
}

void OverviewButton::OnMonoMouseUp() {
  if (!active) {
    // Shown again from the start, with the tap's ripple, so the tap is seen to land.
    BoxController::Instance().issueTouchFeedback(transform().localPosition() * FaceSize::Instance().getAdjustedScale());
    if (coming) coming->resetFadeIn();
    ++closedTaps;
    return;
  }
  BoxController::Instance().issueTouchFeedback(transform().localPosition() * FaceSize::Instance().getAdjustedScale());
  SaveData::runtime.selectUniverse(targetUniverse);
  BoxController::Instance().createFace(Direction::down, FaceSelector::FaceType::World);
}

// ---- sky button

void OverviewSkyButton::showPopupAnimation() {
  for (Transform* line : popupLines) {
    const Vector3 s = line->localScale();
    line->setLocalScale({s.x, mathf::lerp(popupScale.x, popupScale.y, smootherStep(popupLerp)), s.z});
  }
  popupLerp = 0;
  showPopup = true;
  announced = true;
}

void OverviewSkyButton::deactivate() {
  if (iconMeshRenderers.empty()) {
    Log::warning("[OverviewSkyButton] No MeshRenderers defined!");
    return;
  }
  active = false;
  for (MeshRenderer* r : iconMeshRenderers) r->setSharedMaterial(SharedLooks::Instance().materialReference.silverHuge);
  // A closed sky does not answer taps, unlike a closed universe: the collider is switched off, and
  // the active flag stops OnMonoMouseUp as well.
  if (auto* c = getComponent<SphereCollider>()) c->setEnabled(false);
  for (Transform* line : popupLines) line->gameObject().setActive(false);
}

void OverviewSkyButton::onUpdate() {
  if (!finishedLoading) {
    if (BoxController::Instance().currentlyRotating()) return;
    finishedLoading = true;
  }
  if (!showPopup) return;
  if (popupLines.empty()) {
    Log::warning("[OverviewSkyButton] No popupLines defined!");
    showPopup = false;
    return;
  }
  if (!playedPopupSound) {
    playedPopupSound = true;
    SoundManager::Instance().play("SolutionButtonPressed");
  }
  // At 0.6 per second the rays take about 1.67 seconds to reach full height. The cap at 1 lets the
  // check below end the run and hide them.
  popupLerp = std::min(1.0f, popupLerp + Time::deltaTime() * popupSpeed);
  for (Transform* line : popupLines) {
    const Vector3 s = line->localScale();
    line->setLocalScale({s.x, mathf::lerp(popupScale.x, popupScale.y, smootherStep(popupLerp)), s.z});
  }
  if (popupLerp >= 1) {
    showPopup = false;
    for (Transform* line : popupLines) line->gameObject().setActive(false);
  }
}

void OverviewSkyButton::OnMonoMouseUp() {
  if (!active) return;
  BoxController::Instance().issueTouchFeedback(transform().localPosition() * FaceSize::Instance().getAdjustedScale());
  SaveData& save = SaveData::runtime;
  save.setCurrentUniverse(targetUniverse);
  save.goToSky();
  BoxController::Instance().createFace(Direction::down, FaceSelector::FaceType::Sky);
  // The popup is marked done by the tap, not by the end of the animation, so the sky announces
  // itself on each visit until it is opened.
  save.progress.skyPopupIsDone(targetUniverse, true);
}

// ---- shop boat

void OverviewShopButton::Lerper::step(float dt) {
  // Lets the speed wander at random within variationAmplitude. increment starts at 0, so the first
  // step lifts it to the lower limit, 0.7 for boatRotation. The nudge is per frame, while val
  // advances with dt.
  increment = mathf::clamp(increment + Random::range(-variationSpeed, variationSpeed), variationAmplitude.x,
                           variationAmplitude.y);
  val += increment * dt * animationSpeed;
}

void OverviewShopButton::onFirstFrame() {
  for (Lerper* l : {&boatRotation, &boatPositionX, &boatPositionY}) l->val = Random::range(0.0f, 100.0f);
  // onUpdate adds its offsets to this rest position, not to the current one, so the sway cannot
  // drift away.
  if (boat) initialPosition = boat->localPosition();
}

void OverviewShopButton::onUpdate() {
  const float dt = Time::deltaTime();
  for (Lerper* l : {&boatRotation, &boatPositionX, &boatPositionY}) l->step(dt);
  if (!boat) return;
  // The sines bound the motion to 9 degrees of tilt, 0.2 units sideways and 0.08 up or down.
  boat->setLocalRotation(Quaternion::angleAxis(std::sin(boatRotation.val) * 9.0f, Vector3::forward()));
  boat->setLocalPosition(initialPosition +
                         Vector3(std::sin(boatPositionX.val) * 0.2f, std::sin(boatPositionY.val) * 0.08f, 0));
}

void OverviewShopButton::OnMonoMouseUp() {
  BoxController& box = BoxController::Instance();
  box.addSpecialFace(Prefabs::Instance().shopFace, Direction::right);
  box.createFace(Direction::right, FaceSelector::FaceType::Overview);
}

// ---- water lines

int OverviewLineManager::lineCountFor(float boxWidth) {
  // The cast drops the fraction after the clamp: width 10.4 gives 11.2, so 11 lines.
  return static_cast<int>(mathf::clamp((boxWidth - 9.0f) * 8.0f, 0.0f, 25.0f));
}

// Starts a line at length 0 at a new spot in the left or right margin. The x ranges are in order
// only on a face wider than 7.5, which holds because lines are made only above width 9.
void OverviewLineManager::WaterLineData::reset() {
  const float w = FaceSize::Instance().boxWidth();
  Lerp = 0;
  increment = 1;
  const float x = Random::range(0, 2) == 0 ? Random::range(3.5f, w / 2 - 0.25f) : Random::range(-w / 2 + 0.25f, -3.5f);
  const float y = Random::range(-7.75f, 7.75f);
  startPos = {x, y, 0};
  if (trans) {
    trans->setLocalPosition(startPos);
    trans->setLocalScale({0, 0, 0});
  }
  speed = Random::range(speedRange.x, speedRange.y);
  scale = Random::range(scaleRange.x, scaleRange.y);
  // The line grows to `scale` around its start: all of it stays on the face.
  const float reach = w / 2 - 0.1f - scale / 2;
  // On a face 12 wide a line of length 1.5 has a reach of 6 - 0.1 - 0.75 = 5.15, so a centre drawn
  // at 5.7 moves in to 5.15.
  startPos.x = x < 0 ? std::max(x, -reach) : std::min(x, reach);
  if (trans) trans->setLocalPosition(startPos);
}

void OverviewLineManager::WaterLineData::update(float dt) {
  // Dividing by scale gives longer lines more time: at speed 0.1 a length of 0.5 takes 5 seconds
  // to grow, and 1.5 takes 15. scale must not be 0.
  Lerp += increment * speed * dt / scale;
  if (Lerp > 1) {
    Lerp = 1;
    increment = -1;
  }
  const float thickness = mathf::clamp((1 - (startPos.y / FaceSize::boxHeight + 0.5f)) * 0.06f, 0.01f, 0.06f);
  if (trans) trans->setLocalScale({smootherStep(Lerp) * scale, thickness, 1});
}

void OverviewLineManager::onFirstFrame() {
  const int n = lineCountFor(FaceSize::Instance().boxWidth());
  for (int i = 0; i < n; ++i) {
    SceneObject* o = BoxController::Instance().localCenterPrefabReference(Prefabs::Instance().overviewWaterLine);
    if (!o) break;
    WaterLineData d;
    d.trans = &o->transform();
    // reset draws from both ranges, so they are copied in before it runs.
    d.speedRange = speedRange;
    d.scaleRange = scaleRange;
    d.reset();
    // reset leaves a line at 0 and growing; overwriting both values afterwards spreads the lines
    // over the whole cycle from the start.
    d.Lerp = Random::range(0.0f, 1.0f);
    d.increment = Random::range(0, 100) <= 50 ? -1.0f : 1.0f;
    waterLinePool.push_back(d);
  }
}

void OverviewLineManager::onUpdate() {
  const float dt = Time::deltaTime();
  for (auto& line : waterLinePool) {
    // A line that has shrunk below 0 is reused at a new place, so the pool keeps its size after
    // the first frame.
    if (line.Lerp < 0) line.reset();
    line.update(dt);
  }
}

}  // namespace qt
