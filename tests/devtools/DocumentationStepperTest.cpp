// The documentation walk through the real game on a small cut of the content,
// and the --document switch end to end on a fixture content folder.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <set>
#include <string>
#include <vector>

#include "app/GameScene.h"
#include "box/BoxController.h"
#include "core/BoxEvents.h"
#include "core/Main.h"
#include "devtools/DeveloperTools.h"
#include "devtools/DocumentationStepper.h"
#include "platform/FileSystem.h"
#include "platform/Json.h"
#include "platform/render/Image.h"
#include "progress/SaveData.h"
#include "tests/support/GameHarness.h"

namespace qt {
namespace {

// What the game looked like at the moment a picture was asked for. The values are copied because
// the cursor and box move on while the walk continues.
struct Shot {
  std::string file;
  SaveCache cursor;
  bool loading;
  FaceSelector::FaceType face;
  bool rotating;
};

// Runs the stepper inside the test process with its callbacks replaced, so the order, file names
// and resting state can be checked against a content cut of six elements.
TEST(DocumentationStepper, PhotographsEachElementOnItsOwnFaceAndStopsAfterTheLastUniverse) {
  test::GameHarness game("doc-walk");
  Main& main = Main::Instance();
  // A cut of the content: two elements of world 0, one of world 1, two of the
  // sky; a second universe of one world with one element.
  ASSERT_GE(main.universes[0].worlds.size(), 3u);
  ASSERT_NE(main.universes[0].sky, nullptr);
  Universe& first = main.universes[0];
  // Read before the resize below drops this entry from the list; the world is used again as the
  // content of the second universe.
  WorldEditor* third = first.worlds[2];
  first.worlds.resize(2);
  first.worlds[0]->elements.resize(2);
  first.worlds[1]->elements.resize(1);
  first.sky->elements.resize(2);
  third->elements.resize(1);
  main.universes.resize(1);
  // Changing the size of main.universes can move its elements, so `first` must not be used from
  // here on. Later code goes through main.universes[0] instead.
  main.universes.push_back(Universe{{third}, nullptr});

  DocumentationStepper* stepper = addDocumentationStepper(game.scene)->getComponent<DocumentationStepper>();
  // Both values are set: one is the wait per element, the other the countdown already running,
  // which would otherwise keep its earlier value for the first element.
  stepper->secondsPerElement = 1.5f;
  stepper->timer = 1.5f;
  std::vector<Shot> shots;
  int finished = 0;
  // Records the cursor, face and motion at the very call that asks for the picture; reading them
  // after the step could already show the next element.
  stepper->capture = [&](const std::string& file) {
    BoxController& box = BoxController::Instance();
    shots.push_back({file, SaveData::runtime.getSaveCache(), BoxEvents::Instance().faceChanging(), box.newFaceType(),
                     box.currentlyRotating()});
  };
  stepper->finished = [&] { ++finished; };

  // The frame limit turns a walk that never finishes into a failed assertion instead of a hang.
  for (int frame = 0; frame < 1200 && finished == 0; ++frame) game.step();
  ASSERT_EQ(finished, 1) << "the walk ends by itself";
  const int sky = SaveData::runtime.progress.skySlot();
  // The walk takes a universe's worlds in order, then its sky, then the next universe. Names are
  // two-digit universe, world and element, so the sky's second element is 00_09_01.png.
  const std::vector<std::pair<std::string, SaveCache>> expected = {
      {"00_00_00.png", {0, 0, 0}},   {"00_00_01.png", {0, 0, 1}},   {"00_01_00.png", {0, 1, 0}},
      {"00_09_00.png", {0, sky, 0}}, {"00_09_01.png", {0, sky, 1}}, {"01_00_00.png", {1, 0, 0}}};
  // Has to stop the test on a mismatch, because the loop indexes `expected` by the position in
  // `shots`.
  ASSERT_EQ(shots.size(), expected.size());
  for (size_t i = 0; i < shots.size(); ++i) {
    const Shot& s = shots[i];
    EXPECT_EQ(s.file, stepper->folder() + "/" + expected[i].first);
    EXPECT_EQ(s.cursor.universe, expected[i].second.universe) << s.file;
    EXPECT_EQ(s.cursor.world, expected[i].second.world) << s.file;
    EXPECT_EQ(s.cursor.element, expected[i].second.element) << s.file;
    EXPECT_FALSE(s.loading) << s.file << ": the box rests on the element when it is photographed";
    EXPECT_FALSE(s.rotating) << s.file;
    // The sky is not in `worlds`, which has two entries after the cut, so its slot number would
    // index past the end. It is picked out before the ordinary lookup.
    const WorldEditor* world =
        s.cursor.universe == 0 && s.cursor.world == sky
            ? main.universes[0].sky
            : main.universes[static_cast<size_t>(s.cursor.universe)].worlds[static_cast<size_t>(s.cursor.world)];
    const bool puzzle = world->elements[static_cast<size_t>(s.cursor.element)].isPuzzle();
    EXPECT_EQ(s.face, puzzle ? FaceSelector::FaceType::Puzzle : FaceSelector::FaceType::Narrative) << s.file;
  }
  EXPECT_EQ(stepper->folder(), FileSystem::currentDirectory() + "/Screenshots/Elements");
  // Steps well past the end to show that the stepper stays stopped and doesn't call `finished`
  // twice.
  game.step(300);
  EXPECT_EQ(shots.size(), expected.size()) << "nothing more after the last universe";
  EXPECT_EQ(finished, 1);
}

TEST(DocumentSwitch, IsASwitchThatTurnsTheRunIntoAnOffscreenWalk) {
  const GameHooks hooks = gameHooks();
  struct Case {
    std::vector<std::string> args;
    bool document;
    std::string saveDir;
  };
  // The third case puts --save-dir ahead of --document and still keeps its folder, so the default
  // applies only when none was given. The last case shows that without the switch nothing is
  // changed.
  const Case cases[] = {
      {{"--document"}, true, "Screenshots/.save"},
      {{"--document", "--frames", "5"}, true, "Screenshots/.save"},
      {{"--save-dir", "/tmp/mine", "--document"}, true, "/tmp/mine"},
      {{"--frames", "5"}, false, ""},
  };
  for (const Case& c : cases) {
    LaunchOptions o;
    std::string message;
    ASSERT_TRUE(Application::parseOptions(c.args, hooks, o, message)) << message;
    // Runs after parsing, when the whole command line is known, so the outcome doesn't depend on
    // the order of the arguments.
    hooks.adjustOptions(o);
    EXPECT_EQ(o.offscreen, c.document);
    EXPECT_EQ(o.fixedStep, c.document);
    EXPECT_EQ(o.renderOnDemand, c.document);
    EXPECT_EQ(o.saveDir, c.saveDir);
  }
  const std::string help = Application::usage(hooks);
  // The trailing space and the absent VALUE together show that the help lists --document as a
  // plain switch without an argument.
  EXPECT_NE(help.find("--document "), std::string::npos);
  EXPECT_EQ(help.find("--document VALUE"), std::string::npos);
  EXPECT_NE(help.find("Screenshots/Elements/uu_ww_ee.png"), std::string::npos);
  EXPECT_NE(help.find("the cheat wins"), std::string::npos) << "says which of pause and cheat owns P";
}

// A content folder of one universe with one world of two elements, beside the real assets.
std::string fixtureAssets(const std::string& folder) {
  namespace fs = std::filesystem;
  const fs::path assets = fs::path(folder) / "assets";
  // Content is a real folder here while its neighbours are linked. Linking it as well would make
  // the writes below land in the real assets.
  fs::create_directories(assets / "Content" / "universe_0");
  for (const auto& entry : fs::directory_iterator(QT_ASSETS_DIR))
    if (entry.path().filename() != "Content")
      fs::create_directory_symlink(entry.path(), assets / entry.path().filename());
  const auto world = FileSystem::readFile(std::string(QT_ASSETS_DIR) + "/Content/universe_0/world_00.json");
  Json j = Json::parse(world.value_or("{}"));
  Json& elements = j["elements"];
  // Keeps elements 0 and 1. The second one's elementsNext is then emptied so that it can't name an
  // element that was just removed.
  elements.erase(elements.begin() + 2, elements.end());
  elements[1]["elementsNext"] = Json::array();
  FileSystem::writeFileAtomic((assets / "Content/universe_0/world_00.json").string(), j.dump(2));
  // World paths are listed without the .json ending, and no sky is given, so the walk has exactly
  // two elements to visit.
  FileSystem::writeFileAtomic((assets / "Content/universes.json").string(),
                              R"({"universes": [{"worlds": ["Content/universe_0/world_00"]}]})");
  return assets.string();
}

TEST(DocumentSwitch, WritesOneScreenshotPerElementAndQuitsAfterTheLast) {
  namespace fs = std::filesystem;
  const std::string folder = test::makeTempFolder("document");
  const std::string assets = fixtureAssets(folder);
  const std::string run = folder + "/run";
  fs::create_directories(run);
  // The game runs from its own folder because the screenshots, save, state and log all go to
  // relative paths. The asset path is passed separately and stays outside that folder.
  const std::string command = "cd " + run + " && SDL_AUDIODRIVER=dummy MESA_SHADER_CACHE_DISABLE=true " + QT_GAME_EXE +
                              " --document --size 270x480 --seed 3 --assets " + assets +
                              " --frames 4000 --state state.json > out.txt 2>&1";
  ASSERT_EQ(std::system(command.c_str()), 0) << "see " << run << "/out.txt";
  std::vector<std::string> files;
  for (const auto& entry : fs::directory_iterator(run + "/Screenshots/Elements"))
    files.push_back(entry.path().filename().string());
  // Directory iteration has no fixed order, so the names are sorted before they are compared.
  std::sort(files.begin(), files.end());
  EXPECT_EQ(files, (std::vector<std::string>{"00_00_00.png", "00_00_01.png"}));
  Image image;
  ASSERT_TRUE(readPng(run + "/Screenshots/Elements/00_00_01.png", 4, image));
  EXPECT_EQ(image.width, 270);
  EXPECT_EQ(image.height, 480);
  const Json state = Json::parse(FileSystem::readFile(run + "/state.json").value_or("{}"));
  // The 4000 frames are only an upper limit for a run that fails to stop; a count below 1000 shows
  // that the walk itself ended the game.
  EXPECT_LT(state["frame"].get<int>(), 1000) << "quit by itself after the last element, long before --frames";
  EXPECT_EQ(state["cursor"]["element"], 1);
  EXPECT_TRUE(fs::exists(run + "/Screenshots/.save/progress.dat")) << "the walk keeps its own save";
  // Removes the asset links without following them, so the real assets stay. A failed ASSERT
  // returns earlier and leaves the folder, with out.txt, to be read.
  fs::remove_all(folder);
}

// The walk over the shipped content: one screenshot for every element of every
// listed world and sky (the sky is world 9), each a drawn face, not a blank one.
TEST(DocumentSwitch, PhotographsEveryShippedElement) {
  namespace fs = std::filesystem;
  const auto list =
      Json::parse(FileSystem::readFile(std::string(QT_ASSETS_DIR) + "/Content/universes.json").value_or("{}"));
  ASSERT_TRUE(list.contains("universes"));
  std::vector<std::string> expected;
  for (size_t u = 0; u < list["universes"].size(); ++u) {
    const Json& universe = list["universes"][u];
    // Pairs each world's number with its path. A universe with three worlds and a sky gives 0, 1,
    // 2 and 9, whatever the number of listed worlds.
    std::vector<std::pair<int, std::string>> worlds;
    for (size_t w = 0; w < universe["worlds"].size(); ++w)
      worlds.emplace_back(static_cast<int>(w), universe["worlds"][w].get<std::string>());
    if (universe.contains("sky")) worlds.emplace_back(9, universe["sky"].get<std::string>());
    for (const auto& [w, path] : worlds) {
      const auto world =
          Json::parse(FileSystem::readFile(std::string(QT_ASSETS_DIR) + "/" + path + ".json").value_or("{}"));
      ASSERT_TRUE(world.contains("elements")) << path;
      for (size_t e = 0; e < world["elements"].size(); ++e) {
        // Pads to two digits as the file names do: 4 becomes "04" and 12 stays "12".
        const auto two = [](size_t n) { return (n < 10 ? "0" : "") + std::to_string(n); };
        expected.push_back(two(u) + "_" + two(static_cast<size_t>(w)) + "_" + two(e) + ".png");
      }
    }
  }
  std::sort(expected.begin(), expected.end());

  const std::string folder = test::makeTempFolder("document-shipped");
  const std::string command = "cd " + folder + " && SDL_AUDIODRIVER=dummy MESA_SHADER_CACHE_DISABLE=true " +
                              QT_GAME_EXE + " --document --size 270x480 --seed 3 --assets " + QT_ASSETS_DIR +
                              " --frames 200000 > out.txt 2>&1";
  ASSERT_EQ(std::system(command.c_str()), 0) << "see " << folder << "/out.txt";
  std::vector<std::string> files;
  for (const auto& entry : fs::directory_iterator(folder + "/Screenshots/Elements"))
    files.push_back(entry.path().filename().string());
  std::sort(files.begin(), files.end());
  // Compares the full sorted lists, so a missing picture and an unexpected one both fail.
  EXPECT_EQ(files, expected);
  const std::string shots = folder + "/Screenshots/Elements/";
  for (const std::string& file : files) {
    Image image;
    ASSERT_TRUE(readPng(shots + file, 4, image)) << file;
    ASSERT_EQ(image.width, 270) << file;
    ASSERT_EQ(image.height, 480) << file;
    std::set<uint32_t> colours;
    // Samples every fourth pixel both ways, at most 68 x 120 = 8160 per picture, and stops after
    // the row in which the fiftieth colour turns up.
    for (int y = 0; y < image.height && colours.size() < 50; y += 4)
      for (int x = 0; x < image.width; x += 4) {
        const uint8_t* p = image.at(x, y);
        // Packs red, green and blue into one number so that the set counts distinct colours; alpha
        // is left out.
        colours.insert(static_cast<uint32_t>(p[0]) << 16 | static_cast<uint32_t>(p[1]) << 8 | p[2]);
      }
    EXPECT_GE(colours.size(), 50u) << file << " is nearly one colour";
  }
  fs::remove_all(folder);
}

}  // namespace
}  // namespace qt
