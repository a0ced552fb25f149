/*
 * Runs one story page from its creation to the win effect after its last paragraph. Creation
 * instantiates the authored page; init then builds golden items, paragraphs and icons in that
 * order, because the later two are counted from the list of items. From then on a touch asks
 * reading_ which paragraph comes next, and the scene objects are brought in line with its answer.
 * Items, paragraphs and icons are all built in authored order, but the paragraph an item reveals
 * depends on when it is touched, so an item's index and its paragraph may differ.
 */
#include "narrative/NarrativeFace.h"

#include "audio/SceneAudio.h"
#include "audio/SoundManager.h"
#include "box/BoxController.h"
#include "core/BoxEvents.h"
#include "core/FaceSize.h"
#include "core/Main.h"
#include "core/Prefabs.h"
#include "input/SwipeController.h"
#include "narrative/NarrativeEditor.h"
#include "narrative/NarrativeProgress.h"
#include "narrative/NarrativeText.h"
#include "narrative/TouchTextRuntime.h"
#include "platform/Log.h"
#include "platform/Scene.h"
#include "platform/SceneObject.h"
#include "platform/Time.h"
#include "progress/SaveData.h"
#include "text/LocalizationHandler.h"
#include "text/TextFadeController.h"

namespace qt {

namespace {
const char* shapeName(ShapeMesh s) {
  switch (s) {
    case ShapeMesh::Circle:
      return "Circle";
    case ShapeMesh::Quad:
      return "Quad";
    case ShapeMesh::Custom:
      return "Custom";
  }
  // Reached only by a value outside the three enumerators, which is then reported as a circle.
  return "Circle";
}
}  // namespace

// A failed instantiation leaves narrative null. The page then goes on without items, and onUpdate
// finishes it like an empty one.
void NarrativeFace::onCreate() {
  const Element& element = Main::Instance().getElement();
  narrative = scene().instantiate(element.elementObject, &transform());
  if (!narrative) Log::error("[NarrativeFace] The element has no story page to show.");
}

void NarrativeFace::init() {
  Main& main = Main::Instance();
  SaveData& save = SaveData::runtime;
  SoundManager::Instance().pentatonicCounterReset("NarrativeMetal");
  gameObject().addComponent<PlayAudioAfterLoading>()->setup(std::vector<std::string>{"ToElement"},
                                                            std::vector<std::string>{});
  // Sky pages leave the progress record alone, here as well as in finishPage.
  if (!save.isSky()) narrativeprogress::pageOpened(save, main.getWorldEditor());

  getTouchTexts();
  getTextFields();
  getTextIcons();

  BoxController& box = BoxController::Instance();
  const Prefabs& prefabs = Prefabs::Instance();
  // The line and the tutorial text are optional: a missing one stays null, and activateText tests
  // both before using them.
  if (SceneObject* line = box.localCenterPrefabReference(prefabs.narrativeTextLine))
    narrativeTextLine = line->getComponent<NarrativeTextLine>();
  if (main.getElement().isTutorial) {
    if (SceneObject* tut = box.localCenterPrefabReference(prefabs.textFadeTutNarrative)) {
      tutText = tut->getComponentInChildren<TextFadeController>(true);
      if (tutText) tutText->resetOverrideKeyword("tutorial_narrative");
    }
  }
  if (save.CurrentElement() == 0) SwipeController::Instance().leftSwipe().setAllowed(false);
}

// Each early return leaves reading_ with zero paragraphs and no items in the list, which is the
// state the other steps and onUpdate recognise as an empty page.
void NarrativeFace::getTouchTexts() {
  editor = narrative ? narrative->getComponent<NarrativeEditor>() : nullptr;
  if (!editor) {
    Log::error("[NarrativeFace] The story page carries no NarrativeEditor.");
    Log::warning("[NarrativeFace] No Touch Texts Setups found!");
    return;
  }
  const float s = FaceSize::Instance().getAdjustedScale();
  // Only ever shrinks: a factor of 0.8 scales the page to 0.8, while 1.2 leaves it as it is. The
  // items become children of this transform, so they shrink together with the artwork.
  if (s < 1 && !editor->disableShrinking) narrative->transform().setLocalScale(Vector3::one() * s);
  if (editor->touchTextSetups.empty()) {
    Log::warning("[NarrativeFace] No Touch Texts Setups found!");
    return;
  }
  const int count = static_cast<int>(editor->touchTextSetups.size());
  reading_ = NarrativeReading(count);
  const TemplatePtr& itemTemplate = Prefabs::Instance().narrativeTouchTextRuntime;
  for (int i = 0; i < count; ++i) {
    SceneObject* o = scene().instantiate(itemTemplate, &narrative->transform());
    TouchTextRuntime* item = o ? o->getComponent<TouchTextRuntime>() : nullptr;
    if (!item) {
      Log::error("[NarrativeFace] The golden item template is missing.");
      // All or nothing: one failed item drops the whole list and the count. Otherwise the page
      // would wait for a touch on an item that does not exist and could never be finished.
      touchTextRuntimes.clear();
      reading_ = NarrativeReading(0);
      return;
    }
    item->setup(*editor, narrative->transform(), editor->touchTextSetups[static_cast<size_t>(i)], *this, i);
    touchTextRuntimes.push_back(item);
  }
}

// Makes one hidden paragraph per item, its text looked up by the keyword of the setup with the
// same index. A missing template ends the loop early, so textObjects can be shorter than the item
// list; loops over paragraphs must go by its own size.
void NarrativeFace::getTextFields() {
  if (touchTextRuntimes.empty()) {
    Log::warning("[NarrativeFace] No Touch Texts Runtimes found!");
    return;
  }
  const LocalizationHandler& texts = LocalizationHandler::Instance();
  for (size_t i = 0; i < touchTextRuntimes.size(); ++i) {
    SceneObject* o = scene().instantiate(Prefabs::Instance().narrativeText);
    if (!o) {
      Log::error("[NarrativeFace] The paragraph template is missing.");
      break;
    }
    o->setActive(false);
    BoxController::Instance().localCenter(o->transform());
    if (auto* fader = o->getComponent<NarrativeTextFader>())
      fader->setText(texts.returnContent(editor->touchTextSetups[i].keyword));
    textObjects.push_back(o);
  }
}

// Each icon gets its own index and the last index of the row: four paragraphs give icons 0 to 3,
// each told 3. Without items the loop does not run.
void NarrativeFace::getTextIcons() {
  const int count = static_cast<int>(touchTextRuntimes.size());
  for (int i = 0; i < count; ++i) {
    SceneObject* o = BoxController::Instance().localCenterPrefabReference(Prefabs::Instance().narrativeTextIcon);
    auto* icon = o ? o->getComponent<NarrativeTextIcon>() : nullptr;
    if (!icon) break;
    icon->setup(*this, i, count - 1);
    textIcons.push_back(icon);
  }
}

// With three items touched in the order 2, 0, 1, the paragraphs revealed are 0, 1, 2, and the
// third touch carries the last flag. A repeated touch answers -1 and changes nothing, so the page
// is not finished twice this way.
void NarrativeFace::touchItem(int item) {
  const NarrativeReading::Touch touch = reading_.touchItem(item);
  if (touch.paragraph < 0) return;
  if (touch.last) finishPage();
  activateText(touch.paragraph);
}

void NarrativeFace::finishPage() {
  SaveData& save = SaveData::runtime;
  SwipeController& swipes = SwipeController::Instance();
  // Done before the sky test, so a sky page opens the top swipe too, but records no progress and
  // gets no win effect.
  swipes.topSwipe().setAllowed(true);
  if (save.isSky()) return;
  const narrativeprogress::Finish finish = narrativeprogress::pageFinished(save, Main::Instance().getWorldEditor());
  if (finish.allowRight) swipes.rightSwipe().setAllowed(true);
  showWinParticles(winParticlesDelay);
}

void NarrativeFace::activateText(int id) {
  // A paragraph that is not revealed yet is refused here, before any object changes.
  if (!reading_.show(id)) return;
  for (size_t i = 0; i < textObjects.size(); ++i) {
    const bool shown = static_cast<int>(i) == id;
    // Hidden first, so a paragraph shown again wipes in again.
    if (shown && textObjects[i]->activeSelf()) textObjects[i]->setActive(false);
    textObjects[i]->setActive(shown);
  }
  for (size_t i = 0; i < textIcons.size(); ++i) {
    // All icons are set again, since one choice changes at least two of them: the one that was
    // active and the one that becomes active.
    switch (reading_.iconState(static_cast<int>(i))) {
      case NarrativeReading::IconState::Active:
        textIcons[i]->markActive();
        break;
      case NarrativeReading::IconState::Enabled:
        textIcons[i]->markEnabled();
        break;
      case NarrativeReading::IconState::Disabled:
        textIcons[i]->markDisabled();
        break;
    }
  }
  if (tutText) tutText->gameObject().setActive(false);
  if (narrativeTextLine) narrativeTextLine->activate();
}

// The effect runs later, and the player may turn the box in the meantime, so the delayed call
// checks again whether the page is still in view.
void NarrativeFace::showWinParticles(float delay) {
  invoke(
      "executeShowWinParticles", [this] { executeShowWinParticles(); }, delay);
}

void NarrativeFace::executeShowWinParticles() {
  BoxController& box = BoxController::Instance();
  Main& main = Main::Instance();
  // The effect belongs to this page alone: the box must be at rest, show a narrative face, and
  // that face must be this very object, not another story page.
  if (BoxEvents::Instance().faceChanging() || box.newFaceType() != FaceSelector::FaceType::Narrative ||
      box.newFace() != &gameObject()) {
    Log::info("[NarrativeFace] The win effect gives up: the page has been left.");
    return;
  }
  SwipeController& swipes = SwipeController::Instance();
  const Prefabs& prefabs = Prefabs::Instance();
  // Asked when the delay is over, so the answer follows the save data of that moment. None returns
  // before the sound below.
  switch (narrativeprogress::winEffect(SaveData::runtime)) {
    case narrativeprogress::WinEffect::None:
      return;
    case narrativeprogress::WinEffect::Top:
      swipes.playSwipeGlow(swipes.topSwipe(), 0.25f);
      box.localCenterPrefab(prefabs.puzzleWinParticlesTop, Vector3(0, FaceSize::boxHeight * 0.5f + 0.1f, -0.1f));
      break;
    case narrativeprogress::WinEffect::Right:
      swipes.playSwipeGlow(swipes.rightSwipe(), 0.25f);
      box.localCenterPrefab(prefabs.puzzleWinParticlesRight, Vector3(FaceSize::Instance().boxWidth() * 0.5f, 0, -0.1f));
      break;
  }
  SoundManager::Instance().ambientPlay("ParticlesAmbient");
}

void NarrativeFace::onUpdate() {
  // While the box turns nothing advances, neither the hint's cooldown nor the one-time step below.
  if (BoxEvents::Instance().faceChanging()) return;
  if (hintCooldown > 0) hintCooldown -= Time::deltaTime();
  if (afterLoadingDone) return;
  // Set before the branches, so the early return for an empty page cannot make finishPage run
  // again in the next frame.
  afterLoadingDone = true;
  // A page without items has nothing to read: it must not hold the world back.
  if (reading_.paragraphCount() == 0) {
    finishPage();
    return;
  }
  // A page read before: the map is open as soon as the box rests.
  if (SaveData::runtime.getCurrentElementProgress() == Element::Progress::Perfected)
    SwipeController::Instance().topSwipe().setAllowed(true);
}

// Sparkles only on items still untouched. The cooldown of 2.2 seconds starts even if none is left,
// and it counts down only while the box rests.
void NarrativeFace::hintGoldenItem() {
  if (hintCooldown > 0) return;
  for (TouchTextRuntime* item : touchTextRuntimes)
    if (!item->deactivated()) item->burstParticles(4);
  hintCooldown = hintCooldownSeconds;
}

void NarrativeFace::writeState(Json& face) const {
  face["kind"] = "narrative";
  Json items = Json::array();
  for (const TouchTextRuntime* item : touchTextRuntimes) {
    // Measured from the face and not from the page root, so a shrunken page reports the positions
    // its items really have on the face.
    const Vector3 p = transform().inverseTransformPoint(item->transform().position());
    const Vector3 s = item->transform().lossyScale();
    items.push_back({{"index", item->index},
                     {"shape", shapeName(item->shape)},
                     {"position", {p.x, p.y}},
                     {"scale", s.x},
                     {"touched", item->deactivated()},
                     {"paragraph", item->id()}});
  }
  face["items"] = items;
  face["paragraphCount"] = reading_.paragraphCount();
  face["paragraphsRevealed"] = reading_.revealed();
  face["shownParagraph"] = reading_.shownParagraph();
  Json paragraphs = Json::array();
  for (size_t i = 0; i < textObjects.size(); ++i) {
    const auto* fader = textObjects[i]->getComponent<NarrativeTextFader>();
    const NarrativeTextFader::DrawnColors colors = fader ? fader->drawnColors() : NarrativeTextFader::DrawnColors{};
    const auto colorJson = [](const std::optional<Color>& c) {
      return c ? Json{c->r, c->g, c->b, c->a} : Json(nullptr);
    };
    // The editor needs no null test here: textObjects is filled only after getTouchTexts has found
    // an editor and made items from it.
    paragraphs.push_back({{"key", editor->touchTextSetups[i].keyword},
                          {"text", fader ? fader->text() : std::string()},
                          {"visible", textObjects[i]->activeSelf()},
                          {"wipe", fader ? fader->maskWipeControl() : 1.0f},
                          {"narrationColor", colorJson(colors.narration)},
                          {"speechColor", colorJson(colors.speech)}});
  }
  face["paragraphs"] = paragraphs;
  Json icons = Json::array();
  for (const NarrativeTextIcon* icon : textIcons) {
    const Vector3 p = icon->transform().localPosition();
    icons.push_back(
        {{"index", icon->id}, {"state", NarrativeTextIcon::stateName(icon->state)}, {"position", {p.x, p.y}}});
  }
  face["icons"] = icons;
  face["lineActivated"] = narrativeTextLine && narrativeTextLine->activated;
}

}  // namespace qt
