/*
 * Puts one world's map on stage and then reacts to the player's progress there. init() collects
 * the elements, lets worldmap::plan() decide on popups, lines, sounds and focus, and turns that
 * plan into scene objects; plan, icons and lines share the indices of clonedElements. onUpdate()
 * rests while a face change runs, then counts down to the focus marker and, a single time, opens
 * swipes, chooses the feedback and may request a rating. The focus moves through three flags:
 * needsFocus from the plan, needsFocusCreation once its icon is found, focusCreated_ once the
 * marker stands. writeState() reports the outcome as Json.
 */
#include "faces/world/WorldFace.h"

#include <algorithm>

#include "audio/SceneAudio.h"
#include "audio/SoundManager.h"
#include "box/BoxController.h"
#include "core/AspectScaler.h"
#include "core/BoxEvents.h"
#include "core/FaceSize.h"
#include "core/Main.h"
#include "core/Prefabs.h"
#include "core/SharedLooks.h"
#include "faces/rating/AppRater.h"
#include "faces/world/MapBuilding.h"
#include "faces/world/WorldElementIcon.h"
#include "input/SwipeController.h"
#include "platform/Physics.h"
#include "platform/Scene.h"
#include "platform/Time.h"
#include "platform/render/Renderer.h"
#include "progress/SaveData.h"
#include "text/LocalizationHandler.h"
#include "text/TextFadeController.h"

namespace qt {

namespace {
Vector3 at(const Element& e) { return {e.buttonLocation.x, e.buttonLocation.y, 0}; }
}  // namespace

const char* WorldFace::feedbackName(Feedback f) {
  switch (f) {
    case Feedback::New:
      return "new";
    case Feedback::Completed:
      return "completed";
    case Feedback::Perfected:
      return "perfected";
    case Feedback::None:
      break;
  }
  return "";
}

void WorldFace::init() {
  gameObject()
      .addComponent<PlayAudioAfterLoading>()
      ->setup(std::vector<std::string>{"ToOtherWorld"}, std::vector<std::string>{"WorldAmbient"})
      ->checkIfWorld();
  const WorldEditor& world = Main::Instance().getWorldEditor();
  worldNameKey_ = world.worldName;
  // This list must be filled before createWorld(), which plans from it and indexes into it.
  clonedElements = mapbuilding::shownElements(world, "World " + std::to_string(SaveData::runtime.CurrentWorld()));
  createWorld();
  if (auto* name = BoxController::Instance().returnComponentOfNewPrefab<TextFadeController>(
          Prefabs::Instance().worldName, {0, 6, 0}, true)) {
    name->setColor(SharedLooks::Instance().materialReference.goldOn(world.worldType == WorldEditor::WorldType::Red));
    name->justThereCustomWord(LocalizationHandler::Instance().returnContent(world.worldName));
  }
  mapbuilding::createDecorations(gameObject());
  SaveData::runtime.checkForSkyUnlock();
}

// The fitting works on bare points, so the positions are taken out, fitted and written back by
// index; their number and order must stay the same in between. The resulting scale is not passed
// on: elements change their place here, not their size.
void WorldFace::resizeWorld(const WorldEditor& worldEditor, std::vector<Element>& elements) {
  std::vector<Vector2> points;
  points.reserve(elements.size());
  for (const Element& e : elements) points.push_back(e.buttonLocation);
  float scale = 1;
  AspectScaler::OptimizeWorld(points, worldEditor.widthFactor, {0, 0}, targetDimensionOffsets, scale);
  for (size_t i = 0; i < elements.size(); ++i) elements[i].buttonLocation = points[i];
}

// The order matters. The plan compares the elements with lastShown(), so keepShown() may only hand
// over the new snapshot at the end; done earlier, the comparison would find nothing new and no
// icon would pop up. focusIndex and needsFocus must be set before the icons are made, because the
// dress callback reads them.
void WorldFace::createWorld() {
  plan_ = worldmap::plan(clonedElements, mapbuilding::lastShown());
  focusIndex = plan_.focusIndex;
  needsFocus = plan_.hasFocus;
  createWorldIcons();
  auto* audio = gameObject().addComponent<WorldAudioPlayer>();
  // The cast relies on WaveSound and SoundType numbering their values alike; change both together.
  for (const auto& s : plan_.sounds) audio->addSound(static_cast<WorldAudioPlayer::SoundType>(s.type), s.delay);
  for (const auto& l : plan_.lines) createInstantLine(l.from, l.to, l.animated, l.delay);
  mapbuilding::keepShown(plan_.snapshot);
}

// Each icon gets at most half the distance to its nearest neighbour, so the circles of two icons
// cannot overlap. With largest 0.75, a neighbour 1.0 away gives 0.5, while one 2.0 away leaves
// 0.75. The search starts at twice largest, so an element without neighbours ends up with exactly
// largest.
float WorldFace::tapRadius(const std::vector<Element>& elements, size_t i, float largest) {
  float nearest = 2 * largest;
  const Vector2 p = elements[i].buttonLocation;
  for (size_t j = 0; j < elements.size(); ++j)
    if (j != i) nearest = std::min(nearest, (elements[j].buttonLocation - p).magnitude());
  return std::min(largest, nearest / 2);
}

void WorldFace::createWorldIcons() {
  mapbuilding::IconOptions options;
  options.separateTapAreas = true;
  // Hands the focus to the icon whose index the plan named. Clearing needsFocus makes this happen
  // once, and from then on updateFocusTimer() takes over. The timer starts with the icon's own
  // delay, so that the marker does not come before the icon's popup.
  options.dress = [this](size_t, WorldElementIcon& icon) {
    if (!needsFocus || icon.index != focusIndex) return;
    focusTimer = icon.delay;
    focusObject = &icon;
    needsFocusCreation = true;
    needsFocus = false;
    icon.startFocusBounce();
  };
  icons_ = mapbuilding::createIcons(clonedElements, plan_.icons, options);
}

// Links may be named from both ends, so a pair is looked up in both directions before a line is
// made. A pair enters worldLines only after its object exists; links that are too short or get no
// object are therefore missing from writeState() too.
void WorldFace::createInstantLine(int from, int to, bool animated, float delay) {
  for (const auto& l : worldLines)
    if ((l.from == from && l.to == to) || (l.from == to && l.to == from)) return;
  const Vector3 a = at(clonedElements[static_cast<size_t>(from)]);
  const Vector3 b = at(clonedElements[static_cast<size_t>(to)]);
  // Both ends are pulled in by 0.22, so a distance of 1.0 leaves a line of 0.56 from 0.22 to 0.78.
  // At 0.44 or less the ends would meet or pass each other. The check also catches two elements on
  // the same spot, which have no direction to normalize.
  if ((b - a).magnitude() <= 2 * lineSpaceToButtons) return;  // the icons touch; no room for a line
  const Vector3 start = a + (b - a).normalized() * lineSpaceToButtons;
  const Vector3 end = b + (start - b).normalized() * lineSpaceToButtons;
  SceneObject* o = scene().instantiate(Prefabs::Instance().worldElementLine);
  if (!o) return;
  o->transform().setPosition((start + end) * 0.5f);
  if (auto* line = o->getComponent<WorldElementLine>()) line->setup(start, end, animated, delay);
  worldLines.push_back({from, to});
}

void WorldFace::onUpdate() {
  // This holds the focus timer as well, so its delay counts from the arrival of the face and not
  // from its building.
  if (BoxEvents::Instance().faceChanging()) return;
  updateFocusTimer();
  if (!afterLoadingDone) doOnceAfterLoading();
}

void WorldFace::updateFocusTimer() {
  if (!needsFocusCreation) return;
  focusTimer -= Time::deltaTime();
  if (focusTimer > 0) return;
  // Cleared before the attempt, so the marker is tried once only. If createFocus() gets no object,
  // focusCreated_ stays false and focus() answers -1 from here on.
  needsFocusCreation = false;
  if (focusObject) createFocus(*focusObject);
}

void WorldFace::createFocus(WorldElementIcon& icon) {
  SceneObject* o = BoxController::Instance().localCenterPrefabReference(Prefabs::Instance().nextElementFocus);
  if (!o) return;
  o->transform().setLocalPosition(icon.transform().localPosition() + Vector3(0, 0, -0.05f));
  // The marker borrows the icon's current mesh and its rest size to match its shape; an icon
  // without a renderer passes on a null mesh.
  auto* rend = icon.gameObject().getComponentInChildren<MeshRenderer>(true);
  if (auto* focus = o->getComponent<WorldNextElementFocus>())
    focus->setup(rend ? rend->mesh : nullptr, icon.scaleRest, 0, 20);
  focusCreated_ = true;
}

void WorldFace::doOnceAfterLoading() {
  afterLoadingDone = true;
  // The swipes come first: the feedback for a perfected world lets the right swipe glow, and by
  // then it has been allowed.
  adjustSwipes();
  createFeedback();
  SaveData& save = SaveData::runtime;
  if (Main::reviewRequestDue(save.CurrentWorld(), save.CurrentElement())) AppRater::Instance().requestAndroid();
}

// Only opens swipes; one whose condition fails is left as it was. The way back needs nothing but
// an earlier world, the way forward needs the current world finished. With 5 worlds, world 0 gets
// no left swipe and a finished world 4 leads to the special end face.
void WorldFace::adjustSwipes() {
  Main& main = Main::Instance();
  SaveData& save = SaveData::runtime;
  SwipeController& swipes = SwipeController::Instance();
  const auto& worlds = main.getWorlds();
  const int current = save.CurrentWorld();
  const int count = static_cast<int>(worlds.size());
  const LocalizationHandler& texts = LocalizationHandler::Instance();
  if (current > 0 && current - 1 < count) {
    swipes.leftSwipe().setAllowed(true);
    swipes.leftSwipe().overrideIndicatorText(texts.returnContent(worlds[static_cast<size_t>(current - 1)]->worldName));
  }
  const bool finished = save.isWorldFinished(save.CurrentUniverse(), current);
  if (current + 1 < count) {
    if (finished) {
      swipes.rightSwipe().setAllowed(true);
      swipes.rightSwipe().overrideIndicatorText(
          texts.returnContent(worlds[static_cast<size_t>(current) + 1]->worldName));
    }
  } else if (finished) {
    swipes.rightSwipe().setAllowed(true);
    swipes.rightSwipe().overrideIndicatorText("");
    BoxController::Instance().addSpecialFace(Prefabs::Instance().specialEndBlack, Direction::right);
  }
}

void WorldFace::createBottomText(const std::string& key) {
  if (auto* text = BoxController::Instance().returnComponentOfNewPrefab<TextFadeController>(
          Prefabs::Instance().textFadeTutBottom, {0, 0, 0}, true))
    text->resetOverrideKeyword(key);
}

void WorldFace::createFeedback() {
  SaveData& save = SaveData::runtime;
  const int world = save.CurrentWorld();
  const int worldCount = static_cast<int>(Main::Instance().getWorlds().size());
  // Reads the saved progress, not clonedElements. The index is used unchecked, so callers must
  // make sure that the world exists.
  const auto firstOf = [&](int w) {
    return save.progress.saveUniverses[static_cast<size_t>(save.CurrentUniverse())]
        .saveWorlds[static_cast<size_t>(w)]
        .saveElements[0];
  };
  // The first case that fits wins. A finished world does not fall through to the completed text:
  // if it is the last one, or the next world's first element is no longer just Unlocked, the
  // feedback stays None. The test against worldCount must stand before firstOf(world + 1), since
  // it keeps the index inside the list.
  if (firstOf(world) == Element::Progress::Unlocked) {
    feedback_ = Feedback::New;
    createBottomText("tutorial_world_new");
  } else if (save.isWorldFinished(save.CurrentUniverse(), world)) {
    if (world < worldCount - 1 && firstOf(world + 1) == Element::Progress::Unlocked) {
      feedback_ = Feedback::Perfected;
      createBottomText("tutorial_swipe_left");
      SwipeController& swipes = SwipeController::Instance();
      swipes.playSwipeGlow(swipes.rightSwipe(), 0.25f);
      BoxController::Instance().localCenterPrefab(Prefabs::Instance().puzzleWinParticlesRight,
                                                  {FaceSize::Instance().boxWidth() * 0.5f, 0, -0.1f});
      SoundManager::Instance().ambientPlay("ParticlesAmbient");
      // Besides the hint, this case has a lasting effect on the settings: it turns the shop on.
      save.settings.shopEnabled = true;
    }
  } else if (save.getElementsCompletedPerfectedCurrentWorld() >= static_cast<int>(clonedElements.size())) {
    // Reached only while the world is not finished, though the completed count covers every
    // element on the map.
    feedback_ = Feedback::Completed;
    createBottomText("tutorial_world_completed");
  }
}

namespace {
Json colorJson(const Color& c) { return {c.r, c.g, c.b, c.a}; }

// What a renderer's mesh covers on screen, in face units.
Json drawnRect(const MeshRenderer& r) {
  // The box starts inside out so that the first point included sets both corners. If nothing was
  // included, lo.x is still above hi.x and the answer is a null Json instead of a huge rectangle.
  Vector2 lo{1e9f, 1e9f}, hi{-1e9f, -1e9f};
  ScreenMapping::IncludeMeshOnScreen(r, lo, hi);
  if (lo.x > hi.x) return nullptr;
  return {{"min", {lo.x, lo.y}}, {"max", {hi.x, hi.y}}};
}
}  // namespace

void WorldFace::writeState(Json& face) const {
  face["kind"] = "world";
  face["world"] = SaveData::runtime.CurrentWorld();
  face["name"] = LocalizationHandler::Instance().returnContent(worldNameKey_);
  Json icons = Json::array();
  for (const WorldElementIcon* icon : icons_) {
    const Vector3 p = icon->transform().localPosition();
    icons.push_back(
        {{"index", icon->index},
         {"type", worldmap::iconTypeName(icon->type)},
         {"progress", progressName(icon->shownProgress())},
         {"wave", icon->creationIndex},
         {"position", {p.x, p.y}},
         {"scale", icon->iconScale()},
         // The scale the icon is drawn at now: a popup still waiting keeps its old size.
         {"drawnScale", icon->iconRenderer ? icon->iconRenderer->transform().localScale().x : 0.0f},
         {"look", icon->showsLock() ? "lock" : "shape"},
         {"color", icon->iconRenderer ? colorJson(icon->iconRenderer->material()->getColor("_Color")) : Json(nullptr)},
         {"drawn", icon->iconRenderer ? drawnRect(*icon->iconRenderer) : Json(nullptr)},
         {"focus", icon->index == focus()}});
  }
  face["icons"] = icons;
  // The word cards open now, as drawn (face units).
  Json cards = Json::array();
  for (const WorldElementIcon* icon : icons_) {
    // The cast gives null for an icon without a button as well as for another kind of button, so
    // both are passed over as having no card.
    const auto* button = dynamic_cast<const WorldFacePuzzleButton*>(icon->buttonScript);
    const WorldVocabularyContainer* card = button ? button->worldVocabulary : nullptr;
    if (!card || card->zoom() <= 0 || !card->zoomerMeshRenderer || !card->zoomerMeshRenderer->mesh) continue;
    const Json drawn = drawnRect(*card->zoomerMeshRenderer);
    cards.push_back({{"index", icon->index}, {"zoom", card->zoom()}, {"min", drawn["min"]}, {"max", drawn["max"]}});
  }
  face["wordCards"] = cards;
  Json lines = Json::array();
  for (const auto& l : worldLines) lines.push_back({l.from, l.to});
  face["lines"] = lines;
  face["feedback"] = feedbackName(feedback_);
}

}  // namespace qt
