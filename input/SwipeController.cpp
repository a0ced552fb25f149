/*
 * Decides which swipes a face offers and carries them out. When a face is reached, the swipes are
 * closed and then opened again from a table keyed by face type; components such as
 * LateSwipeConditions can change them afterwards. A tap on an arrow or an arrow key ends in
 * executeSwipeCommand(), which moves the save where needed and asks BoxController for the next
 * face. Meanwhile onUpdate() slides the arrows and grows the glows, and hides both while the box
 * turns.
 */
#include "input/SwipeController.h"

#include "box/BoxController.h"
#include "core/BoxEvents.h"
#include "core/CrossInput.h"
#include "core/Custom.h"
#include "core/FaceSize.h"
#include "core/Main.h"
#include "core/Prefabs.h"
#include "core/PuzzlePalettes.h"
#include "core/SharedLooks.h"
#include "input/SwipeGesture.h"
#include "input/SwipeIndicatorClick.h"
#include "input/SwipeLooks.h"
#include "platform/Input.h"
#include "platform/Log.h"
#include "platform/Scene.h"
#include "platform/Time.h"
#include "platform/render/Renderer.h"
#include "progress/SaveData.h"

namespace qt {

using Commands = Swipe::Commands;
using FaceType = FaceSelector::FaceType;

void SwipeIndicatorClick::OnMonoMouseUp() {
  if (swipe) SwipeController::Instance().executeSwipeCommand(direction, swipe->command());
}

void SwipeController::onCreate() {
  left_ = std::make_unique<LeftSwipe>();
  right_ = std::make_unique<RightSwipe>();
  top_ = std::make_unique<TopSwipe>();
  down_ = std::make_unique<DownSwipe>();
  cam = FaceSize::Instance().cameras().empty() ? nullptr : FaceSize::Instance().cameras()[0];
  BoxEvents& events = BoxEvents::Instance();
  reached_ = events.faceReached.connect([this](const FaceTurn& turn) {
    resetPopups();
    // Must come before checkFaceTypes(): setCommand() leaves an open swipe open, so without this
    // the old face's open swipes would carry over to the new one.
    resetFaceTypes();
    checkFaceTypes(turn.to);
  });
  // A cancelled turn keeps the old face's swipes; only what moved is put back.
  cancelled_ = events.turnCancelled.connect([this](const FaceTurn&) {
    resetIndicatorPositions();
    resetTextFadeIns();
  });
}

// Alpha falls in equal steps from fadeTransparency and stops one step above zero: four pixels
// would get 1, 0.75, 0.5 and 0.25 of it.
std::vector<Color> SwipeController::fadeGradient(const Color& color) {
  std::vector<Color> pixels(fadeResolution);
  for (int i = 0; i < fadeResolution; ++i)
    pixels[static_cast<size_t>(i)] =
        color.withAlpha(fadeTransparency * (1.0f - static_cast<float>(i) / static_cast<float>(fadeResolution)));
  return pixels;
}

void SwipeController::onFirstFrame() {
  Main& main = Main::Instance();
  swipeHolder = Custom::newHolder("SwipeHolder", &main.transform());
  goldGradient_ = fadeGradient(SharedLooks::Instance().materialReference.goldColor);
  redGradient_ = fadeGradient(SharedLooks::Instance().materialReference.redColor);
  Scene& s = scene();
  const TemplatePtr& fadeTemplate = Prefabs::Instance().swipeFadePrefab;
  SceneObject* leftFade = s.instantiate(fadeTemplate);
  SceneObject* rightFade = s.instantiate(fadeTemplate);
  SceneObject* topFade = s.instantiate(fadeTemplate);
  // updateGlow() gives the left band a negative x scale, which mirrors it; this half turn mirrors
  // it back, so the left and right glows face opposite ways.
  if (leftFade) leftFade->transform().rotate(Vector3::forward(), 180);
  left_->setup(leftSwipeIndicator, leftFade, swipeHolder, hintTexts[0]);
  right_->setup(rightSwipeIndicator, rightFade, swipeHolder, hintTexts[1]);
  top_->setup(topSwipeIndicator, topFade, swipeHolder, hintTexts[2]);
  // The left glow is red, the right and top ones gold.
  const auto texture = [](SceneObject* fade, const std::vector<Color>& gradient) {
    if (!fade) return;
    if (auto* r = fade->getComponentInChildren<MeshRenderer>(true))
      r->material()->setMainTexture(swipelooks::gradientTexture(gradient));
  };
  texture(leftFade, redGradient_);
  texture(rightFade, goldGradient_);
  texture(topFade, goldGradient_);
  down_->setup(nullptr, nullptr, nullptr, nullptr);
  resetIndicatorPositions();
  // The face already in front is set up here, without waiting for a faceReached event.
  checkFaceTypes(BoxController::Instance().newFaceType());
}

// Besides closing the swipes this empties their hint texts, so the next opening sends a fresh one.
void SwipeController::resetFaceTypes() {
  for (Swipe* s : swipes()) s->overrideCommandAllowed(Commands::None, false);
}

// A closed entry still names its command, so a swipe opened later with setAllowed() already knows
// where it leads. A trailing true marks a rule that leads to the Sky face instead while the save
// is in the sky.
const std::vector<SwipeController::FaceSwipes>& SwipeController::navigationMap() {
  using O = Opens;
  // clang-format off
  static const std::vector<FaceSwipes> map = {
      //                  left                            right                         top                                                   down
      {FaceType::Start, {Commands::None, O::no}, {Commands::Overview, O::no}, {Commands::None, O::no}, {Commands::None, O::no}},
      {FaceType::World, {Commands::lastWorld, O::no}, {Commands::nextWorld, O::no}, {Commands::Overview, O::yes}, {Commands::currentElement, O::yes}},
      {FaceType::Narrative, {Commands::currentElement, O::no}, {Commands::nextElement, O::no}, {Commands::currentWorld, O::unlessUnperfectedTutorial}, {Commands::None, O::no}},
      {FaceType::Between, {Commands::currentElement, O::no}, {Commands::nextElement, O::no}, {Commands::currentWorld, O::no}, {Commands::None, O::no}},
      {FaceType::Credits, {Commands::Overview, O::yes}, {Commands::None, O::no}, {Commands::None, O::no}, {Commands::None, O::no}},
      {FaceType::Overview, {Commands::Start, O::no}, {Commands::Credits, O::yes}, {Commands::None, O::no}, {Commands::currentWorld, O::yes, true}},
      {FaceType::Puzzle, {Commands::currentElement, O::no}, {Commands::nextElement, O::no}, {Commands::currentWorld, O::unlessUnperfectedTutorial, true}, {Commands::None, O::no}},
      {FaceType::Sky, {Commands::None, O::no}, {Commands::None, O::no}, {Commands::Overview, O::yes}, {Commands::currentElement, O::yes}},
  };
  // clang-format on
  return map;
}

const SwipeController::FaceSwipes& SwipeController::swipesOf(FaceType faceType) {
  // Used for a face type the table lacks: the way up to the overview is open. Its Start is a
  // filler that checkFaceTypes() does not read.
  static const FaceSwipes unknown{FaceType::Start, {}, {}, {Commands::Overview, Opens::yes}, {}};
  for (const FaceSwipes& entry : navigationMap())
    if (entry.face == faceType) return entry;
  return unknown;
}

void SwipeController::checkFaceTypes(FaceType faceType) {
  const FaceSwipes& rules = swipesOf(faceType);
  // A map without elements (its world file could not be read) has nothing to enter.
  const bool emptyMap = (faceType == FaceType::World || faceType == FaceType::Sky) &&
                        Main::Instance().getWorldEditor().elementCount() == 0;
  const auto apply = [emptyMap](Swipe& swipe, const SwipeRule& rule) {
    const Commands command = rule.skyInSky && SaveData::runtime.isSky() ? Commands::Sky : rule.command;
    const bool open = rule.opens == Opens::yes ||
                      (rule.opens == Opens::unlessUnperfectedTutorial && !Main::Instance().isUnperfectedTutorial());
    // On an empty World map the down swipe is not opened, while the up swipe to the overview still
    // is.
    swipe.setCommand(command, open && !(emptyMap && command == Commands::currentElement));
  };
  apply(*left_, rules.left);
  apply(*right_, rules.right);
  apply(*top_, rules.top);
  apply(*down_, rules.down);
}

bool SwipeController::isSwipeAllowed(Direction direction) {
  switch (direction) {
    case Direction::left:
      return left_->allowed();
    case Direction::right:
      return right_->allowed();
    case Direction::up:
      return top_->allowed();
    case Direction::down:
      return down_->allowed();
  }
  return false;
}

Swipe& SwipeController::getSwipeFromDirection(Direction direction) {
  switch (direction) {
    case Direction::left:
      return *left_;
    case Direction::right:
      return *right_;
    case Direction::up:
      return *top_;
    default:
      return *down_;
  }
}

void SwipeController::executeSwipeCommand(Direction direction, Commands command) {
  // Arrow taps arrive here unchecked, so a closed swipe is turned away before the save is touched.
  if (!isSwipeAllowed(direction)) return;
  BoxController& box = BoxController::Instance();
  Main& main = Main::Instance();
  SaveData& save = SaveData::runtime;
  box.getOldFaceSaveCache();
  // A lambda, so that it looks at the element after the save has moved: going from a puzzle to a
  // story page it must answer Narrative.
  const auto elementFace = [&main]() { return main.getElement().isPuzzle() ? FaceType::Puzzle : FaceType::Narrative; };
  switch (command) {
    case Commands::Start:
      box.createFace(direction, FaceType::Start);
      break;
    case Commands::lastWorld:
      save.decrementWorld();
      box.createFace(direction, FaceType::World);
      break;
    case Commands::currentWorld:
      box.createFace(direction, FaceType::World);
      break;
    case Commands::nextWorld:
      // The argument is the last valid index: with 5 worlds, 4.
      save.incrementWorld(static_cast<int>(main.getWorlds().size()) - 1);
      box.createFace(direction, FaceType::World);
      break;
    case Commands::lastElement:
      if (!save.decrementElement()) {
        box.createFace(direction, FaceType::World);
      } else {
        box.createFace(direction, elementFace());
      }
      break;
    case Commands::currentElement:
      if (main.getElement().isPuzzle()) {
        // Set before createFace() and on this path alone; stepping to the last or next element
        // leaves the flag as it is.
        PuzzlePalettes::Instance().resetColors = false;
        box.createFace(direction, FaceType::Puzzle);
      } else {
        box.createFace(direction, FaceType::Narrative);
      }
      break;
    case Commands::nextElement:
      // When incrementElement() answers false, the box turns up to the map, whichever way was
      // swiped, just as the top swipe to currentWorld does.
      if (save.incrementElement(main.getWorldEditor()))
        box.createFace(direction, elementFace());
      else
        box.createFace(Direction::up, FaceType::World);
      break;
    case Commands::Between:
      box.createFace(direction, FaceType::Between);
      break;
    case Commands::Credits:
      box.createFace(direction, FaceType::Credits);
      break;
    case Commands::Overview:
      box.createFace(direction, FaceType::Overview);
      break;
    case Commands::Sky:
      box.createFace(direction, FaceType::Sky);
      break;
    default:
      Log::error("command UNKNOWN");
      break;
  }
}

// Starting takes two flags: popup is the request made now, startedPopup is set by glowAfter() once
// the wait is over, and updateGlow() needs both.
void SwipeController::playSwipeGlow(Swipe& swipe, float seconds) {
  swipe.popup = true;
  Log::info(std::string("[SwipeController] Glow for Swipe ") + swipe.name() + " needs to be started!");
  startRoutine(glowAfter(seconds));
}

Routine SwipeController::glowAfter(float seconds) {
  co_await waitSeconds(seconds);
  if (BoxEvents::Instance().faceChanging()) {
    Log::info("[SwipeController] The glow gives up: the box is turning.");
    co_return;
  }
  for (Swipe* s : swipes()) {
    if (!s->popup) continue;
    s->startedPopup = true;
    Log::info(std::string("[SwipeController] Glow for Swipe ") + s->name() + " is started!");
  }
}

void SwipeController::resetPopups() {
  for (Swipe* s : swipes()) {
    s->popup = false;
    s->startedPopup = false;
    s->popupAnimation = 0;
  }
}

void SwipeController::resetIndicatorPositions() {
  for (Swipe* s : swipes()) s->reset();
}

void SwipeController::resetTextFadeIns() {
  for (Swipe* s : swipes()) s->resetTextFadeIn();
}

// With 5 slots or fewer the wait is 1.5 s; 6 give 1.8 s, and so on as far as kMaxHintDelay allows.
float SwipeController::hintTextDelay(int perfectedSlots) {
  // The hints wait longer as the player knows the box better, but never so
  // long that a returning player stops expecting them.
  return mathf::clamp(0.3f * static_cast<float>(perfectedSlots), 1.5f, kMaxHintDelay);
}

void SwipeController::updateSwipeTexts(bool bruteForce) {
  if (!left_) return;  // swipes are still being made
  const float delay = hintTextDelay(SaveData::runtime.progress.getElementsUnlockedCompletedPerfected()[2]);
  for (Swipe* s : swipes()) s->updateTextFadeController(delay, bruteForce);
}

void SwipeController::updateGlow(Swipe& swipe) {
  if (!swipe.popup || !swipe.startedPopup || !swipe.swipeFade) return;
  swipe.showSwipe();
  const float p = swipe.popupAnimation;
  // A smootherstep curve, flat at both ends: 0.1 gives about 0.0086 and 0.5 gives 0.5.
  const float e = p * p * p * (p * (6 * p - 15) + 10);
  const float g = swipeGlowWidth * e;
  const float w = FaceSize::Instance().boxWidth();
  const float h = FaceSize::boxHeight;
  const float z = -0.06f - w / 2;
  Transform& t = swipe.swipeFade->transform();
  switch (swipe.direction()) {
    case Direction::up:
      t.setLocalScale({-g * h, w, 1});
      // The centre moves in by half the band so that the outer edge stays on the face's edge: with
      // h 16 and g 0.25 the band is 4 high, centred at 6, and covers 4 to 8.
      t.setLocalPosition({0, h / 2 - g * h / 2, z});
      break;
    case Direction::right:
      t.setLocalScale({-g * w, h, 1});
      t.setLocalPosition({w / 2 - g * w / 2, 0, z});
      break;
    case Direction::left:
      t.setLocalScale({-g * w, h, 1});
      t.setLocalPosition({g * w / 2 - w / 2, 0, z});
      break;
    default:
      return;
  }
  // Held at 1, so the glow keeps its full width until resetPopups() clears it.
  swipe.popupAnimation = std::min(p + 0.01f, 1.0f);
}

void SwipeController::handleArrowKeys() {
  const std::pair<const char*, Direction> keys[] = {
      {"Left", Direction::left}, {"Right", Direction::right}, {"Up", Direction::up}, {"Down", Direction::down}};
  for (const auto& [key, direction] : keys)
    if (Input::getKeyDown(key) && isSwipeAllowed(direction))
      executeSwipeCommand(direction, getSwipeFromDirection(direction).command());
}

void SwipeController::onUpdate() {
  if (BoxEvents::Instance().faceChanging()) {
    // Repeated during the whole turn, which the resetted flags keep cheap; with animation back at
    // 0 the arrows slide in afresh afterwards.
    resetIndicatorPositions();
    return;
  }
  // A resize moves the texts shown to where the arrows now stand.
  if (FaceSize::Instance().shownWidth() != placedForWidth_) {
    placedForWidth_ = FaceSize::Instance().shownWidth();
    for (Swipe* s : swipes()) s->replaceHintText();
  }
  updateGlow(*top_);
  updateGlow(*right_);
  updateGlow(*left_);
  if (!CrossInput::IsTapDown()) {
    for (Swipe* s : swipes()) {
      // By time, not by frame: on a slow device an arrow would hang half off
      // the screen for seconds.
      const float step = animationSpeed * 60.0f * Time::deltaTime();
      // The step equals animationSpeed at 60 frames a second and twice that at 30. A closed swipe
      // counts back down, so its arrow slides out before it is hidden.
      s->animation = mathf::clamp01(s->animation + (s->allowed() ? step : -step));
      if (s->animation > 0)
        s->moveIndicator(s->animation);
      else
        s->hideIndicator();
    }
  }
  handleArrowKeys();
}

// Applies its own settings once its face is reached. That has to happen after SwipeController's
// handler for the same event, whose resetFaceTypes() would otherwise wipe them.
void LateSwipeConditions::onCreate() {
  BoxEvents& events = BoxEvents::Instance();
  reached_ = events.faceReached.connect([this](const FaceTurn& turn) {
    if (BoxEvents::onFace(gameObject(), turn)) apply();
  });
  cancelled_ = events.turnCancelled.connect([this](const FaceTurn& turn) {
    if (BoxEvents::onFace(gameObject(), turn)) {
      // The turn was called off, so the wait is given up; once disabled, apply() does nothing
      // either.
      reached_.reset();
      setEnabled(false);
    }
  });
}

// Placed while no face change runs, it applies at once.
void LateSwipeConditions::onFirstFrame() {
  if (!BoxEvents::Instance().faceChanging()) apply();
}

void LateSwipeConditions::apply() {
  // Both the event and onFirstFrame() can lead here; disabling at the end makes a second call do
  // nothing.
  if (!enabled()) return;
  reached_.reset();
  cancelled_.reset();
  Log::info("Execute LateSwipeConditions");
  SwipeController& c = SwipeController::Instance();
  // An allowed of false changes the command but does not close a swipe the table opened.
  c.leftSwipe().setCommand(leftSwipe.command, leftSwipe.allowed);
  c.rightSwipe().setCommand(rightSwipe.command, rightSwipe.allowed);
  c.topSwipe().setCommand(topSwipe.command, topSwipe.allowed);
  c.downSwipe().setCommand(downSwipe.command, downSwipe.allowed);
  setEnabled(false);
}

// The condition is asked whenever stands() runs, so disabling this component lifts the block and
// enabling it restores it. The temporary is moved into block_, which lists the member in its
// place.
void BlockAllSwipes::onCreate() {
  block_ =
      SwipeBlock(gameObject().name() + " blocks all swipes", [this] { return !isDestroyed() && isActiveAndEnabled(); });
}

// A target of None leaves that swipe as it is; any other target also opens it. The down swipe has
// no target here.
void SpecialFaceDirections::onFirstFrame() {
  SwipeController& c = SwipeController::Instance();
  if (leftSwipeTarget != Swipe::Commands::None) c.leftSwipe().setCommand(leftSwipeTarget, true);
  if (topSwipeTarget != Swipe::Commands::None) c.topSwipe().setCommand(topSwipeTarget, true);
  if (rightSwipeTarget != Swipe::Commands::None) c.rightSwipe().setCommand(rightSwipeTarget, true);
}

}  // namespace qt
