/*
 * Sets up saving when the application root is created, then turns the saved universe, world and
 * element numbers into authored content. The lookups build on each other: the element asks for the
 * world, which asks for the universe, each taking its index from SaveData::runtime. An index past
 * the end falls back to other content, so callers always get a reference. Later saves hang on
 * progress signals, late updates, pause and quit.
 */
#include "core/Main.h"

#include <cmath>

#include "core/FaceSize.h"
#include "core/Message.h"
#include "core/Prefabs.h"
#include "platform/Application.h"
#include "platform/Log.h"
#include "progress/SaveData.h"
#include "progress/SaveModule.h"

namespace qt {

// Searches the scene as well, so a Main that HasInstance does not report still counts.
bool Main::HasContent() {
  return HasInstance() || (Scene::hasCurrent() && Scene::current().findFirst<Main>() != nullptr);
}

void Main::onCreate() {
  // After every other component's frame, so a change made anywhere in it is saved in that frame.
  runLateUpdateLast();
  SaveData::useContent(&progressContent_);
  // A step forward is written the moment it is made; everything else by the end of its frame.
  progressMoved_ = SaveData::progressMoved().connect([] { SaveModule::saveIfChanged(); });
  SaveModule::useSavePath(SaveModule::getSavePath());
  Message::Log("Save Path: " + SaveModule::savePath());
  Application::setTargetFrameRate(60);
  Application::setSleepTimeout(-1);
  FaceSize::Instance().aspectSetup();
  // Runtime starts blank before load, and the launch is counted afterwards, on top of whatever
  // load left there.
  SaveData::runtime = SaveData();
  SaveModule::load();
  SaveData::runtime.settings.countLaunch();
}

const Universe& Main::getUniverse() {
  static const Universe empty;
  const int u = SaveData::runtime.CurrentUniverse();
  if (u >= static_cast<int>(universes.size())) {
    Log::error("[Main] There is no universe " + std::to_string(u) + ".");
    return universes.empty() ? empty : universes.front();
  }
  return universes[static_cast<size_t>(u)];
}

const std::vector<WorldEditor*>& Main::getWorlds() { return getUniverse().worlds; }

WorldEditor& Main::getWorldEditor() {
  const Universe& universe = getUniverse();
  const int w = SaveData::runtime.CurrentWorld();
  // An index at or past the world count means the sky, without an error: with five worlds, index 5
  // gives it. An empty world slot falls through to the error below.
  if (w >= static_cast<int>(universe.worlds.size()) && universe.sky) return *universe.sky;
  if (w < static_cast<int>(universe.worlds.size()) && universe.worlds[static_cast<size_t>(w)])
    return *universe.worlds[static_cast<size_t>(w)];
  // Content without worlds: answer an empty world rather than crash.
  static WorldEditor none;
  Log::error("[Main] The current universe has no world " + std::to_string(w) + ".");
  // The fallback is shared and handed out as a mutable reference, so elements added by an earlier
  // caller are dropped.
  none.elements.clear();
  return none;
}

Element& Main::getElement() {
  WorldEditor& world = getWorldEditor();
  const int e = SaveData::runtime.CurrentElement();
  if (e >= world.elementCount()) {
    static Element empty;
    Log::error("[Main] The current world has no element " + std::to_string(e) + ".");
    return world.elements.empty() ? empty : world.elements.front();
  }
  return world.elements[static_cast<size_t>(e)];
}

void Main::fallbackCheck() {
  const int worlds = static_cast<int>(getWorlds().size());
  // The element count belongs to the world selected before the check, as arguments are evaluated
  // before the call.
  SaveData::runtime.fallbackCheck(worlds, getWorldEditor().elementCount());
}

bool Main::isUnperfectedTutorial() {
  return getElement().isTutorial && SaveData::runtime.getCurrentElementProgress() != Element::Progress::Perfected;
}

bool Main::reviewRequestDue(int currentWorld, int currentElement) {
  // World 3 with element 0, 3 or 6 is due; worlds 0 to 2 never are.
  return currentWorld > 2 && currentElement % 3 == 0;
}

void Main::onLateUpdate() { SaveModule::saveIfChanged(); }
void Main::onPause(bool) { SaveModule::save(); }
void Main::onQuit() { SaveModule::save(); }
// SaveData was given a pointer to a member of this object, so it has to be released before the
// object goes.
void Main::onSingletonDestroy() { SaveData::releaseContent(&progressContent_); }

void EnableInDemo::onFirstFrame() {
  const GameMode mode = Main::Instance().gameMode;
  gameObject().setActive(mode == GameMode::Developer || mode == GameMode::Exhibition);
}

}  // namespace qt
