/*
 * Steps the box through the content's elements, photographs them and then ends the run. onCreate
 * turns the content into a table of element counts, places the cursor and picks the first face;
 * onUpdate counts the time down, takes the picture and moves on one frame later. The walk is a
 * search over that table, and an empty location_ means that it is over. The run works on the live
 * SaveData, where it opens universes and moves the cursor.
 */
#include "devtools/DocumentationStepper.h"

#include <cstdio>

#include "box/BoxController.h"
#include "core/Main.h"
#include "platform/Application.h"
#include "platform/FileSystem.h"
#include "platform/Log.h"
#include "platform/Time.h"
#include "progress/SaveData.h"

namespace qt {

// A null world keeps its place with 0 elements, so the worlds after it keep their indices.
DocumentationWalk DocumentationWalk::ofContent(const std::vector<Universe>& universes, int skySlot) {
  std::vector<std::vector<World>> shape;
  for (const Universe& universe : universes) {
    std::vector<World> worlds;
    for (size_t w = 0; w < universe.worlds.size(); ++w)
      worlds.push_back({static_cast<int>(w), universe.worlds[w] ? universe.worlds[w]->elementCount() : 0});
    if (universe.sky) worlds.push_back({skySlot, universe.sky->elementCount()});
    shape.push_back(std::move(worlds));
  }
  return DocumentationWalk(std::move(shape));
}

std::optional<Int3> DocumentationWalk::firstFrom(size_t universe, size_t world) const {
  // The start world counts for the first universe searched; later universes begin at 0. Worlds
  // without elements are passed over.
  for (size_t u = universe; u < universes_.size(); ++u, world = 0)
    for (size_t w = world; w < universes_[u].size(); ++w)
      if (universes_[u][w].elements > 0) return Int3(static_cast<int>(u), universes_[u][w].index, 0);
  return std::nullopt;
}

std::optional<Int3> DocumentationWalk::first() const { return firstFrom(0, 0); }

// In a world of 3 elements, z 1 leads to z 2, and z 2 leads to element 0 of the next world that
// has any, in a later universe if need be. A location outside the table ends the walk.
std::optional<Int3> DocumentationWalk::next(const Int3& at) const {
  if (at.x < 0 || static_cast<size_t>(at.x) >= universes_.size()) return std::nullopt;
  const std::vector<World>& worlds = universes_[static_cast<size_t>(at.x)];
  for (size_t w = 0; w < worlds.size(); ++w) {
    if (worlds[w].index != at.y) continue;
    if (at.z + 1 < worlds[w].elements) return Int3(at.x, at.y, at.z + 1);
    // The search goes on from the place in the list, not from at.y + 1, because the sky is listed
    // under skySlot.
    return firstFrom(static_cast<size_t>(at.x), w + 1);
  }
  return std::nullopt;
}

std::string DocumentationWalk::fileName(const Int3& at) {
  char name[32];
  // Location (1, 4, 12) becomes 01_04_12.png, so the names sort in walking order while the numbers
  // stay below 100.
  std::snprintf(name, sizeof name, "%02d_%02d_%02d.png", at.x, at.y, at.z);
  return name;
}

int DocumentationWalk::locationCount() const {
  int n = 0;
  for (const auto& worlds : universes_)
    for (const World& w : worlds) n += w.elements;
  return n;
}

void DocumentationStepper::onCreate() {
  folder_ = FileSystem::currentDirectory() + "/Screenshots/Elements";
  SaveData& save = SaveData::runtime;
  walk_ = DocumentationWalk::ofContent(Main::Instance().universes, save.progress.skySlot());
  location_ = walk_->first();
  timer = secondsPerElement;
  if (!location_) {
    Log::error("[DocumentationStepper] The content has no elements; nothing to photograph.");
    finish();
    return;
  }
  Log::info("[DocumentationStepper] Photographing " + std::to_string(walk_->locationCount()) + " elements into " +
            folder_);
  // Every universe is shown, whatever the save says, and no tutorial face comes first.
  for (size_t u = 0; u < save.progress.universeAvailable.size(); ++u) save.progress.universeAvailable[u] = true;
  save.settings.swipeTutorialDone = true;
  save.setSaveCache({location_->x, location_->y, location_->z});
  const Element& element = Main::Instance().getElement();
  BoxController::Instance().setStartFaceType(element.isPuzzle() ? FaceSelector::FaceType::Puzzle
                                                                : FaceSelector::FaceType::Narrative);
}

void DocumentationStepper::onUpdate() {
  // This test must come before advanceNext_: a photograph that fails clears location_ but the flag
  // is still set after it, and advance() would then read an empty location.
  if (!location_) return;
  if (advanceNext_) {
    // The photograph was taken of last frame's picture; only now does the box move on.
    advanceNext_ = false;
    advance();
    return;
  }
  timer -= Time::deltaTime();
  if (timer > 0) return;
  timer = secondsPerElement;
  photograph();
  advanceNext_ = true;
}

void DocumentationStepper::photograph() {
  if (!FileSystem::makeDirectories(folder_)) {
    Log::error("[DocumentationStepper] Cannot create the folder " + folder_ + "; the walk stops.");
    location_.reset();
    finish();
    return;
  }
  // The developer listing: the progress of the world on show.
  std::string progress;
  if (const auto* elements = SaveData::runtime.getElements(location_->x, location_->y))
    for (size_t e = 0; e < elements->size(); ++e)
      progress += std::to_string(static_cast<int>(SaveData::runtime.getElementProgress(static_cast<int>(e))));
  const std::string file = folder_ + "/" + DocumentationWalk::fileName(*location_);
  Log::info("[DocumentationStepper] " + file + " (world progress " + progress + ")");
  if (capture)
    capture(file);
  else
    Application::requestScreenshot(file);
  photographed_ += 1;
}

void DocumentationStepper::advance() {
  location_ = walk_->next(*location_);
  if (!location_) {
    Log::info("[DocumentationStepper] Done: " + std::to_string(photographed_) + " elements photographed.");
    setEnabled(false);
    finish();
    return;
  }
  BoxController::Instance().loadElement(*location_);
}

// Without a finished callback the application quits. For content without elements this already
// runs inside onCreate, so a callback set after that is not called.
void DocumentationStepper::finish() {
  if (finished)
    finished();
  else
    Application::quit();
}

}  // namespace qt
