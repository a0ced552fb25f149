#include "app/GameScene.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <string>
#include <vector>

#include "app/ExhibitionRestart.h"
#include "app/PauseNotice.h"
#include "app/ReadAhead.h"
#include "app/SaveNoticeView.h"
#include "app/UprightHint.h"
#include "app/VisibleTexts.h"
#include "audio/MusicSettings.h"
#include "audio/SceneAudio.h"
#include "audio/SoundManager.h"
#include "box/BoxController.h"
#include "box/BoxVisuals.h"
#include "box/Decorations.h"
#include "box/EdgeController.h"
#include "box/FaceSelector.h"
#include "core/BoxEvents.h"
#include "core/CrossInput.h"
#include "core/FaceSize.h"
#include "core/Main.h"
#include "core/Prefabs.h"
#include "core/PuzzlePalettes.h"
#include "core/SharedLooks.h"
#include "devtools/DeveloperTools.h"
#include "faces/options/OptionsContent.h"
#include "faces/options/StartContent.h"
#include "faces/overview/OverviewFaceManager.h"
#include "faces/overview/OverviewTemplates.h"
#include "faces/sky/SkyFace.h"
#include "faces/sky/SkyTemplates.h"
#include "faces/world/WorldFace.h"
#include "faces/world/WorldTemplates.h"
#include "input/BoxTemplates.h"
#include "input/SwipeController.h"
#include "input/SwipeGesture.h"
#include "input/SwipeIndicatorClick.h"
#include "input/SwipeLooks.h"
#include "narrative/NarrativeEditor.h"
#include "narrative/NarrativeFace.h"
#include "narrative/NarrativeTemplates.h"
#include "platform/Application.h"
#include "platform/Camera.h"
#include "platform/Log.h"
#include "platform/Physics.h"
#include "platform/Resources.h"
#include "platform/Scene.h"
#include "platform/Template.h"
#include "platform/render/LineRenderer.h"
#include "platform/render/MaterialLibrary.h"
#include "platform/render/Renderer.h"
#include "platform/text/TextMesh.h"
#include "progress/ContentLoader.h"
#include "progress/SaveData.h"
#include "puzzles/black/PuzzleBlackEditor.h"
#include "puzzles/black/PuzzleBlackFace.h"
#include "puzzles/black/PuzzleBlackLooks.h"
#include "puzzles/common/PuzzleTemplates.h"
#include "puzzles/green/PuzzleGreenEditor.h"
#include "puzzles/green/PuzzleGreenFace.h"
#include "puzzles/green/PuzzleGreenLooks.h"
#include "puzzles/red/PuzzleRedEditor.h"
#include "puzzles/red/PuzzleRedFace.h"
#include "puzzles/red/RedLooks.h"
#include "text/LocalizationHandler.h"
#include "text/TextFadeController.h"

namespace qt {

std::vector<std::pair<std::string, std::string>> gameOptions() {
  return {{"--element", "start on universe,world,element"}};
}

std::vector<std::pair<std::string, std::string>> gameSwitches() {
  return {{"--document", "photograph every element into ./Screenshots/Elements/uu_ww_ee.png, then quit"}};
}

bool documentRequested(const LaunchOptions& options) { return options.extra.count("--document") > 0; }

void adjustLaunchOptions(LaunchOptions& options) {
  if (!documentRequested(options)) return;
  // Nobody watches the walk: no window on screen, frames as fast as they go,
  // and only the photographed frames drawn.
  options.headless = false;
  options.offscreen = true;
  options.fixedStep = true;
  options.renderOnDemand = true;
  // The walk moves the cursor and opens every universe: it keeps its own save.
  if (options.saveDir.empty()) options.saveDir = "Screenshots/.save";
}

namespace {

// "--element U,W,E": start on that element's face instead of the start face.
void startOnElementOption(const std::vector<Universe>& universes) {
  const auto& extra = Application::options().extra;
  const auto it = extra.find("--element");
  if (it == extra.end()) return;
  int u = -1, w = -1, e = -1;
  char tail = 0;
  const bool parsed = std::sscanf(it->second.c_str(), "%d,%d,%d%c", &u, &w, &e, &tail) == 3;
  // An ordinary world by index, or the universe's sky by its slot.
  const WorldEditor* world = nullptr;
  if (parsed && u >= 0 && u < static_cast<int>(universes.size())) {
    const Universe& universe = universes[static_cast<size_t>(u)];
    if (w >= 0 && w < static_cast<int>(universe.worlds.size()))
      world = universe.worlds[static_cast<size_t>(w)];
    else if (w == SaveData::runtime.skySlot())
      world = universe.sky;
  }
  if (!world || e < 0 || e >= world->elementCount()) {
    Log::error("[GameScene] --element " + it->second + " names no element; starting normally.");
    return;
  }
  SaveData::runtime.setSaveCache({u, w, e});
  SaveData::runtime.tutorialDone_Swipe = true;
  const Element& element = world->elements[static_cast<size_t>(e)];
  BoxController::Instance().setStartFaceType(element.isPuzzle() ? FaceSelector::FaceType::Puzzle
                                                                : FaceSelector::FaceType::Narrative);
}

// The face catalogue beyond the box's own faces.
void registerFaces(FaceSelector& faces) {
  using FaceType = FaceSelector::FaceType;
  faces.add(FaceType::World, FaceSelector::factory<WorldFace>());
  faces.add(FaceType::Narrative, FaceSelector::factory<NarrativeFace>());
  faces.add(FaceType::Sky, FaceSelector::factory<SkyFace>());
  faces.addPuzzle(FaceSelector::PuzzleFaceType::Black, FaceSelector::factory<PuzzleBlackFace>());
  faces.addPuzzle(FaceSelector::PuzzleFaceType::Green, FaceSelector::factory<PuzzleGreenFace>());
  faces.addPuzzle(FaceSelector::PuzzleFaceType::Red, FaceSelector::factory<PuzzleRedFace>());
}

}  // namespace

void buildGameScene(Scene& scene) {
  registerBoxTemplates();
  registerStartTemplates();
  registerWorldTemplates();
  registerSkyTemplates();
  registerOverviewTemplates();
  registerOptionsTemplates();
  registerPuzzleTemplates();
  registerBlackTemplates();
  PuzzleBlackEditor::registerDefinitionKind();
  registerGreenTemplates();
  PuzzleGreenEditor::registerDefinitionKind();
  registerRedTemplates();
  PuzzleRedEditor::registerDefinitionKind();
  registerNarrativeTemplates();
  NarrativeEditor::registerDefinitionKind();
  SceneObject* skyBackdrop = nullptr;
  // Built as one template, so every authored field is in place before any
  // component's onCreate runs, as in an authored scene.
  const Template sceneTemplate("Scene", [&skyBackdrop](Scene& s) -> SceneObject* {
    SceneObject* root = s.createObject("Scene");

    SceneObject* cameraObject = s.createObject("Main Camera", &root->transform());
    cameraObject->setTag("MainCamera");
    Camera* camera = cameraObject->addComponent<Camera>();
    // Six units from the front face, the 16-unit face height fills the screen.
    camera->fieldOfView = 2.0f * std::atan(8.0f / 6.0f) * kRad2Deg;

    // The sky: a big cube around the camera whose shader paints by view direction.
    SceneObject* sky = s.createObject("Sky", &root->transform());
    skyBackdrop = sky;
    auto* skyRenderer = sky->addComponent<MeshRenderer>();
    skyRenderer->mesh = Mesh::box({1, 1, 1});
    skyRenderer->setSharedMaterial(Material::create("Quarterturn/Sky"));
    sky->addComponent<MoveSkybox>()->skyMaterial = skyRenderer->sharedMaterial();
    sky->addComponent<SkyDome>()->camera = camera;

    SceneObject* mainObject = s.createObject("Main", &root->transform());
    Main* main = mainObject->addComponent<Main>();
    // A turn then finds the largest pictures decoded; a headless run has no frame to keep.
    if (!Application::options().headless) {
      ReadAhead* ahead = mainObject->addComponent<ReadAhead>();
      ahead->pictures = Resources::listFolder("Art/Narratives", ".png");
      const std::vector<std::string> instruments = Resources::listFolder("Art/Instruments", ".png");
      ahead->pictures.insert(ahead->pictures.end(), instruments.begin(), instruments.end());
    }
    FaceSize::Instance().setCameras({camera});
    main->gameMode = gameModeFromOption(Application::options().mode);
    main->universes = ContentLoader::load(s);
    MaterialReference& m = SharedLooks::Instance().materialReference;
    m.goldHuge = MaterialLibrary::get("goldHuge");
    m.goldBig = MaterialLibrary::get("goldBig");
    m.goldMedium = MaterialLibrary::get("goldMedium");
    m.goldSmall = MaterialLibrary::get("goldSmall");
    m.silverHuge = MaterialLibrary::get("silverHuge");
    m.silverBig = MaterialLibrary::get("silverBig");
    m.silverMedium = MaterialLibrary::get("silverMedium");
    m.silverSmall = MaterialLibrary::get("silverSmall");
    PuzzlePalettes::Instance().puzzleBlackSettings.colorPalette = defaultBlackPalette();
    PuzzlePalettes::Instance().puzzleGreenSettings.colorPalette = defaultGreenPalette();
    mainObject->addComponent<ExhibitionRestart>();

    s.createObject("Prefabs", &root->transform())->addComponent<Prefabs>();
    s.createObject("LocalizationHandler", &root->transform())->addComponent<LocalizationHandler>();
    SceneObject* sound = s.createObject("SoundManager", &root->transform());
    sound->addComponent<SoundManager>();
    sound->addComponent<AmbienceMuter>();
    sound->addComponent<MusicSettings>();
    s.createObject("CrossInput", &root->transform())->addComponent<CrossInput>();
    registerFaces(*s.createObject("FaceSelector", &root->transform())->addComponent<FaceSelector>());

    SceneObject* boxParent = s.createObject("BoxParent", &root->transform());
    auto* box = s.createObject("Box", &boxParent->transform())->addComponent<BoxController>();

    auto* selector = s.createObject("BoxMaterialSelector", &root->transform())->addComponent<BoxMaterialSelector>();
    selector->blackMaterials = {MaterialLibrary::get("shikkiBlack"), MaterialLibrary::get("paperBlack")};
    selector->greenMaterials = {MaterialLibrary::get("shikkiGreen"), MaterialLibrary::get("paperGreen")};
    selector->redMaterials = {MaterialLibrary::get("shikkiRed"), MaterialLibrary::get("paperRed")};

    SceneObject* edges = s.createObject("Edges", &boxParent->transform());
    auto* edgeController = edges->addComponent<EdgeController>();
    const auto strip = [&](const char* name, bool horizontal) {
      SceneObject* holder = s.createObject(name, &edges->transform());
      // The up and down strips are turned so that their long side runs across.
      if (horizontal) holder->transform().setLocalEulerAngles({0, 0, 90});
      auto* r = holder->addComponent<MeshRenderer>();
      r->mesh = Mesh::quad(1, 1);
      r->setSharedMaterial(MaterialLibrary::get("particlesAdditive"));
      return r;
    };
    edgeController->edgeLeft = strip("EdgeLeft", false);
    edgeController->edgeRight = strip("EdgeRight", false);
    edgeController->edgeUp = strip("EdgeUp", true);
    edgeController->edgeDown = strip("EdgeDown", true);
    box->setEdgeController(edgeController);

    SceneObject* swipeObject = s.createObject("SwipeController", &root->transform());
    auto* swipes = swipeObject->addComponent<SwipeController>();
    const auto indicator = [&](const char* name, Direction pointsTo) {
      SceneObject* o = s.createObject(name, &swipeObject->transform());
      auto* tapArea = o->addComponent<SphereCollider>();
      tapArea->radius = 0.45f;
      const Vector2 middle = swipelooks::arrowCentre(pointsTo);
      tapArea->center = Vector3(middle.x, middle.y, 0);
      o->addComponent<SwipeIndicatorClick>();
      // A small gold arrow towards the side the next face comes from.
      auto* arrow = o->addComponent<MeshRenderer>();
      arrow->mesh = swipelooks::arrowMesh(pointsTo);
      arrow->setSharedMaterial(m.goldSmall);
      // Small and far from the window light, the leaf would read as brown.
      arrow->material()->setColor("_ShadowColor", {0.80f, 0.61f, 0.29f, 1});
      return o;
    };
    swipes->leftSwipeIndicator = indicator("LeftSwipeIndicator", Direction::left);
    swipes->rightSwipeIndicator = indicator("RightSwipeIndicator", Direction::right);
    swipes->topSwipeIndicator = indicator("TopSwipeIndicator", Direction::up);
    // Hint texts beside the indicators, just in front of the front face; placed
    // each time they change, as the face width follows the screen.
    // Each text is aligned to its screen edge, its rectangle ending a little
    // inside it, so a long destination name grows inwards.
    // The top text ends left of its arrow.
    static constexpr float hintWidth = 5.0f;
    static constexpr Color HINT_CREAM{0.95f, 0.91f, 0.82f, 0.85f};
    static constexpr Color HINT_INK{0.22f, 0.17f, 0.12f, 0.9f};
    // Beside a landscape face, where the screen leaves room, each text starts
    // at the face's edge and grows outwards, under its arrow.
    const auto hintText = [&](const char* name, float side, float y, float margin,
                              float besideY) -> Swipe::HintTextSink {
      SceneObject* o = s.createObject(name, &swipeObject->transform());
      auto* mesh = o->addComponent<TextMesh>();
      mesh->alignment = side < 0 ? TextAlignment::Left : TextAlignment::Right;
      mesh->wordWrapping = false;
      auto* text = o->addComponent<TextFadeController>();
      text->autoWidthToBoxSize = false;
      text->fontSize = 0.3f;
      text->rectSize = {hintWidth, 0.8f};
      text->color = HINT_CREAM;
      const Ref<TextFadeController> target(text);
      const Ref<TextMesh> glyphs(mesh);
      return [target, glyphs, side, y, margin, besideY](const Swipe::HintText& hint) {
        if (!target) return;
        const FaceSize& size = FaceSize::Instance();
        const bool beside = size.hintsBesideFace();
        // Cream reads on lacquer and on the night sky; a story page is paper,
        // where the hint is ink, unless the hint stands beside the page, over the sky.
        const float edge = size.displayWidth() / 2 - margin;
        const bool onPaper = !beside && BoxController::Instance().newFaceType() == FaceSelector::FaceType::Narrative &&
                             edge <= size.boxWidth() / 2;
        target->setColor(onPaper ? HINT_INK : HINT_CREAM);
        if (beside) {
          const float width = std::min(hintWidth, size.sideRoom() - 0.6f);
          const float from = size.boxWidth() / 2 + 0.3f;
          target->rectSize = {width, 0.8f};
          if (glyphs) glyphs->alignment = side < 0 ? TextAlignment::Right : TextAlignment::Left;
          target->offset = Vector3(side * (from + width / 2), besideY, -size.boxWidth() / 2 - 0.1f);
        } else {
          target->rectSize = {hintWidth, 0.8f};
          if (glyphs) glyphs->alignment = side < 0 ? TextAlignment::Left : TextAlignment::Right;
          target->offset = Vector3(side * (edge - hintWidth / 2), y, -size.boxWidth() / 2 - 0.1f);
        }
        target->setupManually(
            hint.content,
            {.customPosition = true, .fadeIn = hint.fadeIn, .fadeInWait = hint.fadeIn, .startDelay = hint.delay});
        target->labelKey = hint.key;
      };
    };
    swipes->hintTexts = {hintText("LeftSwipeText", -1, -7.6f, 0.3f, -7.6f),
                         hintText("RightSwipeText", 1, -7.6f, 0.3f, -7.6f),
                         hintText("TopSwipeText", 1, 7.5f, 1.5f, 6.9f)};
    {
      SceneObject* o = s.createObject("UprightHint", &swipeObject->transform());
      auto* mesh = o->addComponent<TextMesh>();
      mesh->alignment = TextAlignment::Center;
      mesh->wordWrapping = true;
      auto* text = o->addComponent<TextFadeController>();
      text->autoWidthToBoxSize = false;
      text->fontSize = 0.32f;
      text->color = HINT_CREAM;
      o->addComponent<UprightHint>()->text = Ref<TextFadeController>(text);
    }
    s.createObject("PauseNotice", &root->transform())->addComponent<PauseNotice>();
    s.createObject("SwipeGesture", &root->transform())->addComponent<SwipeGesture>();
    SceneObject* preSwipe = s.createObject("PreSwipe", &root->transform());
    preSwipe->addComponent<PreSwipe>();
    swipelooks::styleFingerTrail(*preSwipe->addComponent<LineRenderer>(), m.goldColor);

    // What the player must know about their progress, in front of every face.
    SceneObject* notice = s.createObject("SaveNotice", &root->transform());
    auto* noticeMesh = notice->addComponent<TextMesh>();
    noticeMesh->alignment = TextAlignment::Center;
    noticeMesh->wordWrapping = true;
    auto* noticeText = notice->addComponent<TextFadeController>();
    noticeText->autoWidthToBoxSize = false;
    noticeText->fontSize = 0.3f;
    notice->addComponent<SaveNoticeView>()->text = Ref<TextFadeController>(noticeText);
    return root;
  });
  scene.instantiate(&sceneTemplate);
  startOnElementOption(Main::Instance().universes);
  Main& main = Main::Instance();
  addDeveloperTools(scene, main.gameMode, {FaceSize::Instance().cameras(), {skyBackdrop}});
  if (documentRequested(Application::options())) addDocumentationStepper(scene);
}

void writeGameState(Json& state) {
  Main& main = Main::Instance();
  state["gameMode"] = gameModeName(main.gameMode);
  state["boxWidth"] = FaceSize::Instance().boxWidth();
  state["displayWidth"] = FaceSize::Instance().displayWidth();
  state["loading"] = main.loading();
  if (const auto* notice = Scene::current().findFirst<PauseNotice>()) notice->writeState(state);
  SaveData& save = SaveData::runtime;
  state["cursor"] = {{"universe", save.currentUniverse}, {"world", save.currentWorld}, {"element", save.currentLevel}};
  state["save"] = save.toJson();

  BoxController& box = BoxController::Instance();
  state["faceType"] = faceTypeName(box.newFaceType());
  state["oldFaceType"] = faceTypeName(box.oldFaceType());
  state["faceDir"] = directionName(box.FaceDir());
  state["animationLerp"] = box.AnimationLerp();
  const BoxEvents& events = BoxEvents::Instance();
  state["boxTurns"] = {{"reached", events.turnsReached()}, {"cancelled", events.turnsCancelled()}};
  Json special = Json::array();
  for (const auto& s : box.specialFaceContents()) special.push_back(s.go ? s.go->name() : std::string());
  state["specialFaces"] = special;
  const SaveNoticeView* notice = Scene::current().findFirst<SaveNoticeView>();
  state["saveNotice"] = notice ? notice->state() : Json(nullptr);
  Json swipes = Json::object();
  SwipeController& controller = SwipeController::Instance();
  const std::pair<const char*, Swipe*> named[] = {{"left", &controller.leftSwipe()},
                                                  {"right", &controller.rightSwipe()},
                                                  {"top", &controller.topSwipe()},
                                                  {"down", &controller.downSwipe()}};
  for (const auto& [name, swipe] : named) {
    swipes[name] = {{"command", commandName(swipe->command())}, {"allowed", swipe->allowed()}};
    // Where its arrow is drawn, so that a stray arrow of a closed swipe shows from outside.
    const MeshRenderer* arrow = swipe->swipeIndicator ? swipe->swipeIndicator->getComponent<MeshRenderer>() : nullptr;
    // An arrow behind the face in front is hidden by it, however it is placed.
    const bool behindFace =
        arrow && arrow->gameObject().transform().position().z >= -FaceSize::Instance().boxWidth() / 2;
    swipes[name]["indicator"] = arrow && !behindFace ? drawnRectangle(*arrow) : Json(nullptr);
  }
  state["swipes"] = swipes;

  // What is heard: the ambiences playing now, every sound played this run.
  Json audio = Json::object();
  Json ambience = Json::array();
  SoundManager& sound = SoundManager::Instance();
  for (const SoundSettings& s : sound.bank().settings())
    if (s.ambientActive) ambience.push_back({{"key", s.name()}, {"volume", s.ambientVolume}});
  audio["ambience"] = ambience;
  Json played = Json::array();
  if (const PooledSoundOutput* output = sound.output())
    for (const auto& p : output->played())
      played.push_back({{"key", std::string(p.key)},
                        {"frame", p.frame},
                        {"pitch", p.pitch},
                        {"volume", p.volume},
                        {"clip", std::string(p.clip)}});
  audio["played"] = played;
  state["audio"] = audio;

  // Every text on screen with where it is drawn.
  if (Camera* camera = Camera::main()) state["texts"] = visibleTexts(Scene::current(), *camera);
  writeDeveloperState(Scene::current(), state);

  // The face in front says what it shows.
  if (box.newFace())
    if (const Face* front = box.newFace()->getComponent<Face>()) {
      Json face = Json::object();
      front->writeState(face);
      if (!face.empty()) state["face"] = face;
    }
  // The overview and options faces are the box's own; their content reports.
  if (box.newFace() && !state.contains("face")) {
    Json face = Json::object();
    if (auto* overview = box.newFace()->getComponentInChildren<OverviewFaceManager>()) overview->writeState(face);
    if (auto* options = box.newFace()->getComponentInChildren<OptionsContent>()) options->writeState(face);
    if (!face.empty()) state["face"] = face;
  }
}

GameHooks gameHooks() {
  GameHooks hooks;
  hooks.title = "Quarterturn";
  hooks.extraOptions = gameOptions();
  hooks.extraSwitches = gameSwitches();
  hooks.extraHelp = developerKeysHelp() +
                    "\n--document walks every element of every universe, 6 s of game time each, in an\n"
                    "offscreen window, and writes Screenshots/Elements/uu_ww_ee.png under the current\n"
                    "folder (sky elements under the sky's world number, 09). It plays on its own save in\n"
                    "Screenshots/.save unless --save-dir is given, and quits after the last element.\n";
  hooks.adjustOptions = adjustLaunchOptions;
  hooks.buildScene = buildGameScene;
  hooks.writeState = writeGameState;
  return hooks;
}

}  // namespace qt
