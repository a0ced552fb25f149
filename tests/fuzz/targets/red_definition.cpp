// One red definition file (Editors/Puzzle/Red/uu_ww_ee), read as the game
// reads it: through a world element, then the level file it names.
#include <unistd.h>

#include <filesystem>
#include <fstream>

#include "platform/Resources.h"
#include "platform/Scene.h"
#include "progress/ContentLoader.h"
#include "puzzles/red/PuzzleRedEditor.h"
#include "tests/fuzz/targets/FuzzMain.h"

// Writes each input over one definition file in a temporary assets folder, then has a fixed world
// name that file as its only element. The element is instantiated in a fresh scene, and if it
// carries a red editor, that loads its level.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  using namespace qt;
  // Runs once per process: the folder, level file and registration serve all later inputs, and the
  // process id keeps parallel fuzzers out of each other's files.
  static const std::string root = [] {
    const auto folder = std::filesystem::temp_directory_path() / ("qt-fuzz-red-" + std::to_string(::getpid()));
    std::filesystem::create_directories(folder / "Editors" / "Puzzle" / "Red" / "JSON");
    // The level file a definition may name: a start and an end triangle.
    std::ofstream(folder / "Editors" / "Puzzle" / "Red" / "JSON" / "00_02_00.json")
        << R"({"triangles": [{"type": "s", "id": 0, "p1x": 0, "p1y": 0, "p2x": 64, "p2y": 0, "p3x": 32, "p3y": 55},
                             {"type": "e", "id": 1, "p1x": 64, "p1y": 0, "p2x": 96, "p2y": 55, "p3x": 32, "p3y": 55}]})";
    PuzzleRedEditor::registerDefinitionKind();
    return folder.string();
  }();
  // The unnamed stream closes at the end of this statement, so the definition is fully on disk
  // before the world is read.
  std::ofstream(root + "/Editors/Puzzle/Red/00_02_00.json", std::ios::trunc | std::ios::binary)
      .write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
  Resources::setAssetsRoot(root);
  Scene scene;
  auto* world = scene.createObject("world")->addComponent<WorldEditor>();
  const auto worldJson = json::parse(
      R"({"worldType": "Red", "elements": [{"elementType": "Puzzle", "definition": "Editors/Puzzle/Red/00_02_00"}]})");
  // The world text is fixed, so a failure here traps whatever the input; a definition that yields
  // no object may only end the run quietly below.
  if (!worldJson || !ContentLoader::readWorld(*worldJson, *world, "fuzz") || world->elements.empty()) __builtin_trap();
  SceneObject* content = scene.instantiate(world->elements[0].elementObject);
  if (!content) return 0;
  if (auto* editor = content->getComponent<PuzzleRedEditor>()) editor->LoadJSON();
  return 0;
}
