// A world file that is missing or broken keeps its place: the worlds are found
// by index, and so are their save slots, so no other world may slide into it.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "platform/FileSystem.h"
#include "platform/Json.h"
#include "platform/Log.h"
#include "platform/Resources.h"
#include "platform/Scene.h"
#include "progress/ContentLoader.h"
#include "tests/support/AssetsFixture.h"
#include "tests/support/TestScene.h"

namespace qt {
namespace {

// Checks that a world which cannot be loaded leaves an empty world at its index, first through the
// loader and then through the real game. The loader test builds a universe with several kinds of
// broken entry between two good worlds and compares name, element count, type and log line place
// by place. The game test runs the executable repeatedly on one save folder, first with a world
// file removed and then with the shipped assets, and reads the outcome from the state file of each
// run. The order of those runs matters, because the later ones check slots written by an earlier
// one.
TEST(WorldPlaces, AWorldThatCannotBeReadStaysEmptyAtItsIndex) {
  test::TestEnvironment env("world-places");
  const std::string assets = test::makeTempFolder("world-places-assets");
  std::filesystem::create_directories(assets + "/Content");
  const auto write = [&](const std::string& name, const std::string& text) {
    std::ofstream(assets + "/Content/" + name + ".json") << text;
  };
  const std::string element = R"({"elementsNext": [0]})";
  write("green", R"({"worldType": "Green", "worldName": "w_green", "elements": [)" + element + "]}");
  write("red", R"({"worldType": "Red", "worldName": "w_red", "elements": [)" + element + ", " + element + "]}");
  // Read halfway before it fails: nothing of it may stay.
  write("kind", R"({"worldName": "w_kind", "elements": [)" + element + R"(], "worldType": "Blue"})");
  // The link points at index 3 in a world whose one element has index 0.
  write("link", R"({"worldType": "Green", "worldName": "w_link", "elements": [{"elementsNext": [3]}]})");
  write("text", "{\"worldType\": \"Green\", \"elements\": [");
  // The entries are world names without the .json ending; the bare 7 stands for an entry that is
  // no name at all.
  write("universes", R"({"universes": [{"worlds": ["Content/green", "Content/gone", "Content/kind", 7,
                                                   "Content/link", "Content/text", "Content/red"],
                                        "sky": "Content/gone"}]})");
  Resources::setAssetsRoot(assets);
  LogCapture log;
  Scene scene;
  const std::vector<Universe> universes = ContentLoader::load(scene);
  // The root is global, so it goes back before an ASSERT can leave the test.
  Resources::setAssetsRoot(QT_ASSETS_DIR);

  ASSERT_EQ(universes.size(), 1u);
  const auto& worlds = universes[0].worlds;
  // Has to stop the test on a mismatch, since the loop below uses the world's index to pick its
  // row among the seven cases.
  ASSERT_EQ(worlds.size(), 7u) << "one world per entry, read or not";
  // An empty place has no name, no elements and the type Black. The "kind" row shows that the name
  // and element ahead of its bad type were discarded too.
  const struct {
    const char* name;
    int elements;
    WorldEditor::WorldType type;
    const char* logged;
  } cases[] = {
      {"w_green", 1, WorldEditor::WorldType::Green, nullptr},
      {"", 0, WorldEditor::WorldType::Black, "Content/gone is missing or not JSON; the world stays empty in its place"},
      {"", 0, WorldEditor::WorldType::Black, "Content/kind is left empty in its place"},
      {"", 0, WorldEditor::WorldType::Black, "world 3 of universe 0 names no world file; it stays empty in its place"},
      {"", 0, WorldEditor::WorldType::Black, "Content/link is left empty in its place"},
      {"", 0, WorldEditor::WorldType::Black, "Content/text is missing or not JSON"},
      {"w_red", 2, WorldEditor::WorldType::Red, nullptr},
  };
  for (size_t w = 0; w < worlds.size(); ++w) {
    const auto& c = cases[w];
    ASSERT_NE(worlds[w], nullptr) << "world " << w;
    EXPECT_EQ(worlds[w]->worldName, c.name) << "world " << w;
    EXPECT_EQ(worlds[w]->elementCount(), c.elements) << "world " << w;
    EXPECT_EQ(worlds[w]->worldType, c.type) << "world " << w;
    if (c.logged) {
      EXPECT_TRUE(log.contains(c.logged)) << c.logged;
    }
  }
  // The sky names a missing file as well, and still has to be an empty world rather than a null
  // pointer.
  ASSERT_NE(universes[0].sky, nullptr);
  EXPECT_EQ(universes[0].sky->elementCount(), 0);
}

// Runs the game headless; its exit code, and the state it wrote into `state`.
int play(const std::string& assets, const std::string& saveDir, const std::string& extra, Json& state) {
  const std::string file = saveDir + "/state.json";
  // The folder is shared between runs, so a state left by the previous one could pass for the
  // result of a run that wrote nothing.
  std::filesystem::remove(file);
  const std::string command = std::string("'") + QT_GAME_EXE + "' --headless --frames 150 --seed 2 --assets '" +
                              assets + "' --save-dir '" + saveDir + "' --state '" + file + "' " + extra +
                              " 2>/dev/null";
  const int code = std::system(command.c_str());
  const auto text = FileSystem::readFile(file);
  // Parsing does not throw: bad text gives a discarded value and a missing file gives null, so
  // callers check the exit code first.
  state = text ? Json::parse(*text, nullptr, false) : Json();
  return code;
}

// Reads universe 0 only. The state must hold a save with that world in it, because a const lookup
// does not create missing keys.
std::vector<int> slots(const Json& state, int world) {
  std::vector<int> out;
  for (const auto& p : state["save"]["saveUniverses"][0]["saveWorlds"][world]["saveElements"])
    out.push_back(p.get<int>());
  return out;
}

// Without the first world's file, --element 0,1,2 is still the green world's
// third puzzle, and what is done there belongs to that world once the file is back.
TEST(WorldPlaces, WithoutTheFirstWorldTheOthersKeepTheirElementsAndSlots) {
  const std::string base = test::makeTempFolder("world-gone");
  // The nullopt removes the file from the copied assets, which the next line confirms.
  const std::string without = test::assetsWith(base, {{"Content/universe_0/world_00.json", std::nullopt}});
  ASSERT_FALSE(std::filesystem::exists(without + "/Content/universe_0/world_00.json"));
  const std::string save = base + "/save";
  std::filesystem::create_directories(save);
  const std::string perfect = base + "/perfect.txt";
  FileSystem::writeFileAtomic(perfect, "120 key P\n");  // the developer's cheat: the cursor's world perfected

  // An element is given as universe, world and puzzle, counted from 0. Had the worlds moved up by
  // one, 0,1,2 would open a red puzzle and 0,2,0 a black one.
  const struct {
    const char* what;
    const std::string& assets;
    const char* element;
    const char* kind;
  } opens[] = {
      {"without world_00", without, "0,1,2", "green"},
      {"without world_00", without, "0,2,0", "red"},
      {"without world_00", without, "0,3,1", "black"},
  };
  for (const auto& o : opens) {
    Json state;
    ASSERT_EQ(play(o.assets, save, std::string("--element ") + o.element, state), 0) << o.what << " " << o.element;
    EXPECT_EQ(state["faceType"], "Puzzle") << o.element;
    EXPECT_EQ(state["face"]["kind"], o.kind) << o.what << " " << o.element;
  }

  Json cheat;
  ASSERT_EQ(play(without, save, "--element 0,1,2 --mode developer --script '" + perfect + "'", cheat), 0);
  // The cheat is expected to leave all 25 slots of the green world at 3.
  const std::vector<int> perfected(25, 3);
  EXPECT_EQ(slots(cheat, 1), perfected) << "the green world's slots took the progress";
  // The red world comes next, so its slots would show progress stored one place too far.
  EXPECT_NE(slots(cheat, 2), perfected);

  // The file back: world 0 is the black world again and no world's progress moved.
  Json back;
  // Same save folder, now with the shipped assets, so the slots compared below come from the file
  // the cheat run left.
  ASSERT_EQ(play(QT_ASSETS_DIR, save, "--element 0,1,2", back), 0);
  EXPECT_EQ(back["face"]["kind"], "green");
  EXPECT_EQ(slots(back, 1), perfected);
  // Slots of world 0 exist even in the run without its file, so both states can be compared.
  EXPECT_EQ(slots(back, 0), slots(cheat, 0));
  EXPECT_EQ(slots(back, 2), slots(cheat, 2));
  Json first;
  ASSERT_EQ(play(QT_ASSETS_DIR, save, "--element 0,0,0", first), 0);
  EXPECT_EQ(first["face"]["kind"], "black");
}

}  // namespace
}  // namespace qt
