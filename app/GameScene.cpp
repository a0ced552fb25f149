/*
 * Assembles the game's scene in code and hands the platform the hooks that launch, build and
 * inspect it. Building registers the templates and definition kinds, instantiates one scene
 * template that holds the managers, the box, the swipes and the notices, and then applies the
 * start element and adds the developer tools. The snapshot writer reads the singletons that this
 * build brings to life, so it needs a built scene. Launch options steer several steps: a headless
 * run gets no read-ahead, --element moves the cursor, and --document sets up an offscreen walk.
 */
#include "app/GameScene.h"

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
#include "faces/end/WorldEndFace.h"
#include "faces/options/CreditsFace.h"
#include "faces/options/OptionsContent.h"
#include "faces/overview/OverviewFace.h"
#include "faces/overview/OverviewTemplates.h"
#include "faces/rating/AppRater.h"
#include "faces/sky/SkyFace.h"
#include "faces/sky/SkyTemplates.h"
#include "faces/start/StartContent.h"
#include "faces/world/WorldFace.h"
#include "faces/world/WorldTemplates.h"
#include "input/BoxTemplates.h"
#include "input/PointerClaim.h"
#include "input/SwipeController.h"
#include "input/SwipeScene.h"
#include "narrative/NarrativeEditor.h"
#include "narrative/NarrativeFace.h"
#include "narrative/NarrativeTemplates.h"
#include "platform/Application.h"
#include "platform/Camera.h"
#include "platform/Log.h"
#include "platform/Resources.h"
#include "platform/Scene.h"
#include "platform/Template.h"
#include "platform/render/Renderer.h"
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

namespace qt {

// Each pair holds an option's name and its description. startOnElementOption looks the value up
// under the same spelling, so the two places must change together.
std::vector<std::pair<std::string, std::string>> gameOptions() {
  return {{"--element", "start on universe,world,element"}};
}

// documentRequested counts this exact key among the extra options, so the spelling must match
// there too.
std::vector<std::pair<std::string, std::string>> gameSwitches() {
  return {{"--document", "photograph every element into ./Screenshots/Elements/uu_ww_ee.png, then quit"}};
}

// Presence alone decides; the value stored under the key is not looked at. Both the launch options
// and the scene build ask here, so the offscreen setup and the stepper come together or not at
// all.
bool documentRequested(const LaunchOptions& options) { return options.extra.count("--document") > 0; }

// Leaves an ordinary launch untouched. For a walk it overrides headless even when that was asked
// for, since photographs need drawn frames, but it keeps a save folder that was given.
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
  // The option's text waits in the extra options under its name; when it is absent, the cursor and
  // the start face stay as they are.
  const auto& extra = Application::options().extra;
  const auto it = extra.find("--element");
  if (it == extra.end()) return;
  int u = -1, w = -1, e = -1;
  char tail = 0;
  // The trailing %c catches leftovers: "0,2,5" fills three fields and passes, "0,2,5x" fills four
  // and "0,2" only two, so both are refused.
  const bool parsed = std::sscanf(it->second.c_str(), "%d,%d,%d%c", &u, &w, &e, &tail) == 3;
  // An ordinary world by index, or the universe's sky by its slot.
  const WorldEditor* world = nullptr;
  // Indexes count from zero, and negative ones are refused before the casts to size_t could turn
  // them into huge numbers. In a universe of four worlds, 3 is the last ordinary world and 4 is
  // accepted only if it is the sky's slot.
  if (parsed && u >= 0 && u < static_cast<int>(universes.size())) {
    const Universe& universe = universes[static_cast<size_t>(u)];
    if (w >= 0 && w < static_cast<int>(universe.worlds.size()))
      world = universe.worlds[static_cast<size_t>(w)];
    else if (w == SaveData::runtime.progress.skySlot())
      world = universe.sky;
  }
  // The world is still null after malformed text as well as after an index out of range, so this
  // one test turns each of these into a logged, ordinary start. It also guards the element access
  // below.
  if (!world || e < 0 || e >= world->elementCount()) {
    Log::error("[GameScene] --element " + it->second + " names no element; starting normally.");
    return;
  }
  // The cursor says which element to open and the start face type below says what kind of face
  // shows it, so the two must be set together.
  SaveData::runtime.setSaveCache({u, w, e});
  // A start in the middle of the game counts as past the swipe tutorial.
  SaveData::runtime.settings.swipeTutorialDone = true;
  // The index was checked against elementCount above. A puzzle element opens on a puzzle face,
  // anything else on a narrative face.
  const Element& element = world->elements[static_cast<size_t>(e)];
  BoxController::Instance().setStartFaceType(element.isPuzzle() ? FaceSelector::FaceType::Puzzle
                                                                : FaceSelector::FaceType::Narrative);
}

// The face catalogue beyond the box's own faces.
void registerFaces(FaceSelector& faces) {
  using FaceType = FaceSelector::FaceType;
  faces.add(FaceType::Overview, FaceSelector::factory<OverviewFace>());
  faces.add(FaceType::Credits, FaceSelector::factory<CreditsFace>());
  faces.add(FaceType::World, FaceSelector::factory<WorldFace>());
  faces.add(FaceType::Narrative, FaceSelector::factory<NarrativeFace>());
  faces.add(FaceType::Sky, FaceSelector::factory<SkyFace>());
  // Puzzle faces are filed by puzzle type, because FaceType::Puzzle, which startOnElementOption
  // asks for, does not say which board is meant.
  faces.addPuzzle(FaceSelector::PuzzleFaceType::Black, FaceSelector::factory<PuzzleBlackFace>());
  faces.addPuzzle(FaceSelector::PuzzleFaceType::Green, FaceSelector::factory<PuzzleGreenFace>());
  faces.addPuzzle(FaceSelector::PuzzleFaceType::Red, FaceSelector::factory<PuzzleRedFace>());
}

}  // namespace

// Works in three stages whose order matters: registration, instantiation of the whole scene, and
// then the steps that need Main and the other singletons alive.
void buildGameScene(Scene& scene) {
  registerBoxTemplates();
  registerStartTemplates();
  registerWorldTemplates();
  registerSkyTemplates();
  registerOverviewTemplates();
  registerOptionsTemplates();
  registerRatingTemplates();
  registerEndTemplates();
  registerPuzzleTemplates();
  registerBlackTemplates();
  // Each definition kind is registered ahead of ContentLoader::load, which runs inside the scene
  // template below, so the kinds are known by the time content is read. A new kind of puzzle needs
  // its calls in this list as well.
  PuzzleBlackEditor::registerDefinitionKind();
  registerGreenTemplates();
  PuzzleGreenEditor::registerDefinitionKind();
  registerRedTemplates();
  PuzzleRedEditor::registerDefinitionKind();
  registerNarrativeTemplates();
  NarrativeEditor::registerDefinitionKind();
  // Filled in by the template's lambda, which captures it by reference; it is null until
  // instantiate has run and is read after that for the developer tools.
  SceneObject* skyBackdrop = nullptr;
  // Built as one template, so every authored field is in place before any
  // component's onCreate runs, as in an authored scene.
  const Template sceneTemplate("Scene", [&skyBackdrop](Scene& s) -> SceneObject* {
    SceneObject* root = s.createObject("Scene");
    Transform& top = root->transform();

    // The camera comes first because the backdrop and FaceSize are both given it.
    Camera* camera = addMainCamera(s, top);
    skyBackdrop = addSkyBackdrop(s, top, *camera);

    SceneObject* mainObject = s.createObject("Main", &top);
    // The pointer is kept because the mode and the universes are filled in further down, still
    // before Main's onCreate runs.
    Main* main = mainObject->addComponent<Main>();
    // A turn then finds the largest pictures decoded; a headless run has no frame to keep.
    if (!Application::options().headless) {
      // Only the list is filled here; ReadAhead passes it on in its second update and then
      // disables itself.
      ReadAhead* ahead = mainObject->addComponent<ReadAhead>();
      ahead->pictures = Resources::listFolder("Art/Narratives", ".png");
      const std::vector<std::string> instruments = Resources::listFolder("Art/Instruments", ".png");
      ahead->pictures.insert(ahead->pictures.end(), instruments.begin(), instruments.end());
    }
    // PauseNotice reads this list too: it hangs its dark quad on the first camera in it.
    FaceSize::Instance().setCameras({camera});
    main->gameMode = gameModeFromOption(Application::options().mode);
    // The universes must be in Main before the template is finished, as startOnElementOption reads
    // them from there right after instantiation.
    main->universes = ContentLoader::load(s);
    SharedLooks::Instance().materialReference.loadMaterials();
    PuzzlePalettes::Instance().puzzleBlackSettings.colorPalette = defaultBlackPalette();
    PuzzlePalettes::Instance().puzzleGreenSettings.colorPalette = defaultGreenPalette();
    mainObject->addComponent<ExhibitionRestart>();

    s.createObject("Prefabs", &top)->addComponent<Prefabs>();
    s.createObject("LocalizationHandler", &top)->addComponent<LocalizationHandler>();
    SceneObject* sound = s.createObject("SoundManager", &top);
    sound->addComponent<SoundManager>();
    sound->addComponent<AmbienceMuter>();
    sound->addComponent<MusicSettings>();
    s.createObject("CrossInput", &top)->addComponent<CrossInput>();
    // The catalogue is filled as soon as the selector exists, before the box object is created.
    registerFaces(*s.createObject("FaceSelector", &top)->addComponent<FaceSelector>());

    // The box and its edge strips share this parent; the strips hang beside the box, not under it,
    // and the controller is handed them directly.
    SceneObject* boxParent = s.createObject("BoxParent", &top);
    auto* box = s.createObject("Box", &boxParent->transform())->addComponent<BoxController>();
    addBoxMaterialSelector(s, top);
    box->setEdgeController(addEdgeStrips(s, boxParent->transform()));

    // The upright hint is parented to the swipe controller's transform, so the controller has to
    // be made first.
    SwipeController* swipes = addSwipeController(s, top);
    addUprightHint(s, swipes->transform());
    s.createObject("PauseNotice", &top)->addComponent<PauseNotice>();
    addSwipeGesture(s, top);
    // What the player must know about their progress, in front of every face.
    addSaveNoticeView(s, top);
    return root;
  });
  // Runs the lambda above and brings the components to life; Main::Instance() and
  // BoxController::Instance() are used only from here on.
  scene.instantiate(&sceneTemplate);
  // Needs the loaded universes and a live BoxController, so it cannot move ahead of instantiate.
  startOnElementOption(Main::Instance().universes);
  Main& main = Main::Instance();
  addDeveloperTools(scene, main.gameMode, {FaceSize::Instance().cameras(), {skyBackdrop}});
  // The stepper relies on the offscreen, fixed-step setup that adjustLaunchOptions makes under the
  // same condition.
  if (documentRequested(Application::options())) addDocumentationStepper(scene);
}

// Gathers the state of the live singletons into one Json object. What may be absent is either
// written as null, such as saveNotice, or left out, such as texts without a main camera, so a
// reader of the snapshot must allow for both.
void writeGameState(Json& state) {
  Main& main = Main::Instance();
  state["gameMode"] = gameModeName(main.gameMode);
  state["boxWidth"] = FaceSize::Instance().boxWidth();
  state["displayWidth"] = FaceSize::Instance().displayWidth();
  state["loading"] = BoxEvents::Instance().faceChanging();
  if (const auto* notice = Scene::current().findFirst<PauseNotice>()) notice->writeState(state);
  SaveData& save = SaveData::runtime;
  const SaveCache cursor = save.getSaveCache();
  state["cursor"] = {{"universe", cursor.universe}, {"world", cursor.world}, {"element", cursor.element}};
  state["save"] = save.toJson();

  BoxController& box = BoxController::Instance();
  state["faceType"] = faceTypeName(box.newFaceType());
  state["oldFaceType"] = faceTypeName(box.oldFaceType());
  state["faceDir"] = directionName(box.FaceDir());
  state["animationLerp"] = box.AnimationLerp();
  const BoxEvents& events = BoxEvents::Instance();
  state["boxTurns"] = {{"reached", events.turnsReached()}, {"cancelled", events.turnsCancelled()}};
  // A slot without an object is written as an empty string instead of being skipped, so positions
  // in this list keep matching the slots.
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
    // With a box 9 wide the front face lies at z -4.5: an arrow at -4.6 is in front of it and gets
    // its rectangle, one at -4.5 or deeper gives null. A swipe without an arrow and an arrow that
    // drawnRectangle finds undrawn give null as well.
    swipes[name]["indicator"] = arrow && !behindFace ? drawnRectangle(*arrow) : Json(nullptr);
  }
  state["swipes"] = swipes;
  // Who holds the press in progress, and what keeps the box from swiping.
  Json blocks = Json::array();
  for (const std::string& reason : SwipeBlock::standingReasons()) blocks.push_back(reason);
  // The owner is asked for only while a claim stands; otherwise claimedBy is null.
  state["pointer"] = {{"claimedBy", PointerClaim::claimed() ? Json(PointerClaim::owner()) : Json(nullptr)},
                      {"swipeBlocks", blocks}};

  // What is heard: the ambiences playing now, every sound played this run.
  Json audio = Json::object();
  Json ambience = Json::array();
  SoundManager& sound = SoundManager::Instance();
  for (const SoundSettings& s : sound.bank().settings())
    if (s.ambientActive) ambience.push_back({{"key", s.name()}, {"volume", s.ambientVolume}});
  audio["ambience"] = ambience;
  // Stays an empty array when the manager has no output, so the key is there in either case.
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
      // The face writes into an object of its own, so its keys cannot collide with those above; a
      // face that writes nothing adds no "face" key.
      Json face = Json::object();
      front->writeState(face);
      if (!face.empty()) state["face"] = face;
    }
}

// The option lists and the help text are made here at once, while adjusting, building and the
// snapshot are stored as functions and run when the platform calls them.
GameHooks gameHooks() {
  GameHooks hooks;
  hooks.title = "Quarterturn";
  hooks.extraOptions = gameOptions();
  hooks.extraSwitches = gameSwitches();
  // The help repeats facts set elsewhere: the save folder in adjustLaunchOptions and the picture
  // path in gameSwitches. Change them together.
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
