/*
 * Builds the start face and the swipe tutorial face from code and runs what happens on them. The
 * start face carries an emblem, two labels and a button without a renderer; releasing a tap on
 * that button picks the next face by game mode and saved progress. On its first frame the start
 * face also queues the tutorial face, unless a flag in the saved settings says that this has
 * happened. The tutorial face counts down while the box rests and draws a demonstration stroke
 * each time the countdown ends. Both are made by one builder, which registerStartTemplates hands
 * to the resource system under two names.
 */
#include "faces/start/StartContent.h"

#include "audio/SceneAudio.h"
#include "audio/SoundManager.h"
#include "box/BoxController.h"
#include "core/FaceSize.h"
#include "core/Main.h"
#include "core/Prefabs.h"
#include "core/SharedLooks.h"
#include "core/SpecialScaler.h"
#include "core/StorePreviewTour.h"
#include "faces/start/StartEmblem.h"
#include "input/SwipeController.h"
#include "input/SwipeFeedback.h"
#include "platform/Log.h"
#include "platform/Physics.h"
#include "platform/Resources.h"
#include "platform/Scene.h"
#include "platform/Time.h"
#include "platform/render/MaterialLibrary.h"
#include "platform/render/Renderer.h"
#include "platform/text/TextMesh.h"
#include "progress/SaveData.h"
#include "text/TextFadeController.h"

namespace qt {

void FaceLoadButton::OnMonoMouseUp() {
  Main& main = Main::Instance();
  BoxController& box = BoxController::Instance();
  switch (main.gameMode) {
    case GameMode::Developer:
      // The cache is written before the face is created, so a face that reads it while being built
      // already finds the new place.
      SaveData::runtime.setSaveCache({0, 0, 1});
      box.createFace(Direction::down, FaceSelector::FaceType::Puzzle);
      break;
    case GameMode::StorePreviews:
      loadPreview();
      break;
    default:
      // Every mode but the two above ends here. Without a finished element the tap leads to the
      // overview; otherwise to the sky or the world map, whichever the save says the player was
      // on.
      if (!continuesWhereLeft()) {
        box.createFace(Direction::right, FaceSelector::FaceType::Overview);
        break;
      }
      Log::info("[Start] Back to the map left.");
      box.createFace(Direction::right,
                     SaveData::runtime.isSky() ? FaceSelector::FaceType::Sky : FaceSelector::FaceType::World);
      break;
  }
}

bool FaceLoadButton::continuesWhereLeft() {
  // Index 0, the unlocked elements, is left out, because having something open is not yet having
  // finished it: {3, 0, 0} gives false, {3, 1, 0} gives true.
  const auto counts = SaveData::runtime.progress.getElementsUnlockedCompletedPerfected();
  return counts[1] + counts[2] > 0;
}

void FaceLoadButton::loadPreview() {
  // The location is optional; when the tour returns none, the start face simply stays.
  if (const auto location = StorePreviewTour::Instance().returnPreviewBlackLocation())
    BoxController::Instance().loadElement(*location);
}

void FaceLoadButton::onUpdate() {
  // The test is for equality, so the preview loads by itself on frame 70 alone. A button that
  // appears later in the run waits for a tap.
  if (Main::Instance().gameMode == GameMode::StorePreviews && Time::frameCount() == 70) loadPreview();
}

void LoadSwipeTutorialAfterStart::onFirstFrame() {
  // No sound of its own: it only fades out what the last face left playing.
  gameObject().addComponent<PlayAudioAfterLoading>()->setup(std::vector<SoundSettings*>{}, {});
  const float scale = FaceSize::Instance().getAdjustedScale();
  // Shrinks but never enlarges: 0.8 is multiplied into the scale the object already has, while 1.2
  // leaves it alone.
  if (scale < 1) transform().setLocalScale(transform().localScale() * scale);
  if (!SaveData::runtime.settings.swipeTutorialDone) {
    Log::info("[Start] Starting SwipeTutorial.");
    BoxController::Instance().addSpecialFace(Prefabs::Instance().specialSwipeTutorial, Direction::right);
    // Set as soon as the face is queued, not when the player has swiped, so the next start face
    // with the same settings takes the other branch.
    SaveData::runtime.settings.swipeTutorialDone = true;
  } else {
    Log::info("[Start] SwipeTutorial has been done before.");
  }
}

void SpecialSwipeTutorial::onFirstFrame() {
  gameObject().addComponent<PlayAudioAfterLoading>()->setup(std::vector<std::string>{"ToSpecial"}, {});
}

void SpecialSwipeTutorial::onUpdate() {
  // Leaving before the subtraction pauses the countdown during a turn; it goes on afterwards from
  // where it stood.
  if (BoxController::Instance().currentlyRotating()) return;
  timer -= Time::deltaTime();
  if (timer > 0) return;
  // Set anew instead of adding 2.5 to the remainder, so one very long frame yields a single stroke
  // and not several in a row.
  timer = 2.5f;
  ++strokesShown;
  // With the first camera as parent, the local position below keeps the stroke five units along
  // that camera's z axis, however the box is turned. The parent stays null when the list is empty
  // or its first entry is.
  Transform* camera = FaceSize::Instance().cameras().empty() || !FaceSize::Instance().cameras()[0]
                          ? nullptr
                          : &FaceSize::Instance().cameras()[0]->transform();
  if (SceneObject* stroke = scene().instantiate(Prefabs::Instance().swipeFeedback, camera)) {
    stroke->transform().setLocalPosition({0, 0, 5});
    stroke->transform().setLocalRotation(Quaternion::identity());
    // Starting half a width to the right centres the stroke: with a width of 6 it sets out at x =
    // 3 and runs 6 to the left, ending at x = -3.
    if (auto* feedback = stroke->getComponent<SwipeFeedback>())
      feedback->setup({swipeWidth / 2, swipeY}, {-swipeWidth, 0}, 1.5f);
  }
  SoundManager::Instance().play("SwipeScratch");
}

namespace {
// A label that fades in on its own once the face has settled.
void addStartText(Scene& s, SceneObject* parent, const char* name, const char* key, const Vector3& at, float fontSize,
                  const Color& color, float delay) {
  SceneObject* o = s.createObject(name, &parent->transform());
  o->transform().setLocalPosition(at);
  auto* mesh = o->addComponent<TextMesh>();
  mesh->wordWrapping = false;
  auto* text = o->addComponent<TextFadeController>();
  text->keyword = key;
  text->selfSetup = true;
  text->useCustomPosition = true;
  // The place is given twice, to the transform above and to the text controller here, and both
  // take it from `at` so that they agree.
  text->offset = at;
  text->showFadeIn = true;
  text->startDelay = delay;
  text->fadeSeconds = 1.6f;
  text->fontSize = fontSize;
  // The height follows the font size, so larger text gets a taller box: 0.58 gives about 1.28.
  text->rectSize = {9.0f, fontSize * 2.2f};
  text->color = color;
}

// The words of the swipe tutorial, above the stroke it draws: they wrap in the
// face shown, whatever its width and language.
void addSwipeTutorialText(Scene& s, SceneObject* parent, float strokeY) {
  // Measured from the stroke, not from the face: a stroke at -4 puts the words at -2.4.
  const Vector3 at{0, strokeY + 1.6f, -0.2f};
  SceneObject* o = s.createObject("SwipeTutorialText", &parent->transform());
  o->transform().setLocalPosition(at);
  o->addComponent<TextMesh>()->wordWrapping = true;
  auto* text = o->addComponent<TextFadeController>();
  text->keyword = "tutorial_swipe";
  text->selfSetup = true;
  text->useCustomPosition = true;
  text->offset = at;
  text->showFadeIn = true;
  text->startDelay = 0.6f;
  text->fadeSeconds = 1.6f;
  text->fontSize = 0.42f;
  text->rectSize = {9.0f, 2.0f};
  text->autoWidthToBoxSize = true;
  text->widthMargin = 0.6f;
  text->color = {0.96f, 0.93f, 0.86f, 0.85f};
}

void addEmblem(Scene& s, SceneObject* parent) {
  SceneObject* emblem = s.createObject("Emblem", &parent->transform());
  emblem->transform().setLocalPosition({0, 1.9f, -0.15f});
  auto* rend = emblem->addComponent<MeshRenderer>();
  rend->mesh = startemblem::ensoMesh();
  auto material = Material::create("Unlit/Transparent");
  material->name = "startEmblem";
  material->setMainTexture(startemblem::grainTexture());
  rend->setSharedMaterial(material);
  emblem->addComponent<SpecialScaler>();
  // Soft light behind the brush, swelling with it.
  SceneObject* glow = s.createObject("EmblemGlow", &emblem->transform());
  // A child of the emblem, so it takes on the scale of its parent; the small positive z sets it
  // just behind the brush.
  glow->transform().setLocalPosition({0, 0, 0.02f});
  auto* halo = glow->addComponent<MeshRenderer>();
  halo->mesh = Mesh::quad(1.9f, 1.9f);
  halo->setSharedMaterial(MaterialLibrary::get("halo"));
  halo->material()->setColor("_Color", {1.0f, 0.82f, 0.52f, 0.16f});
  // Below the default order, so the halo is drawn before the brush and cannot cover it.
  halo->sortingOrder = -1;
}

SceneObject* buildStartContent(Scene& s, bool tutorial) {
  SceneObject* root = s.createObject(tutorial ? "SwipeTutorialPrefab" : "GameStartPrefab");
  auto* late = root->addComponent<LateSwipeConditions>();
  // Added ahead of the branch because both faces answer a right swipe with the same command.
  late->rightSwipe = {Swipe::Commands::Overview, true};
  if (tutorial) {
    const auto* swipe = root->addComponent<SpecialSwipeTutorial>();
    // The height is read from the component just added, so changing its default moves the stroke
    // and the words together.
    addSwipeTutorialText(s, root, swipe->swipeY);
  } else {
    root->addComponent<LoadSwipeTutorialAfterStart>();
    const Color gold = SharedLooks::Instance().materialReference.goldColor;
    addEmblem(s, root);
    addStartText(s, root, "Title", "credits_title", {0, -0.55f, -0.2f}, 0.58f, gold, 0.4f);
    // The label is chosen when the face is built, by the same test the button makes on release, so
    // in normal play the word matches where the tap leads.
    const char* begin = FaceLoadButton::continuesWhereLeft() ? "start_continue" : "start_play";
    addStartText(s, root, "TapToBegin", begin, {0, -1.6f, -0.2f}, 0.34f, {0.96f, 0.93f, 0.86f, 0.7f}, 1.2f);
    SceneObject* button = s.createObject("LoadButton", &root->transform());
    // The sphere reaches from y = -3.1 to y = 0.1, so the middles of both the title (-0.55) and
    // the label (-1.6) lie within the tap area.
    button->transform().setLocalPosition({0, -1.5f, -0.2f});
    button->addComponent<SphereCollider>()->radius = 1.6f;
    button->addComponent<FaceLoadButton>();
  }
  return root;
}
}  // namespace

// Registers builders, not finished objects: saved progress and shared colours are read when a
// builder runs, not at registration.
void registerStartTemplates() {
  Resources::registerTemplate("Text/GameStartPrefab", [](Scene& s) { return buildStartContent(s, false); });
  Resources::registerTemplate("Text/SwipeTutorialPrefab", [](Scene& s) { return buildStartContent(s, true); });
}

}  // namespace qt
