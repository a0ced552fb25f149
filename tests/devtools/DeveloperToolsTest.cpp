// The developer tools in the real game: present in the developer mode only;
// the progress cheats rebuild the map; the unlock buttons on the options face.
#include <gtest/gtest.h>

#include <string>

#include "app/GameScene.h"
#include "box/BoxController.h"
#include "core/Main.h"
#include "devtools/CreditsButtonUnlock.h"
#include "devtools/DeveloperTools.h"
#include "platform/Json.h"
#include "progress/SaveData.h"
#include "tests/support/GameHarness.h"

namespace qt {
namespace {

using Progress = Element::Progress;

// The real game resting on a face, in the given mode.
struct Game {
  test::GameHarness h;
  Game(const std::string& name, const std::string& mode, FaceSelector::FaceType start) : h(name, 1080, 1920, mode) {
    SaveData::runtime.tutorialDone_Swipe = true;
    BoxController::Instance().setStartFaceType(start);
    h.settle();
    h.step(30);
  }
  Json state() {
    Json s;
    writeGameState(s);
    return s;
  }
  std::vector<Progress>& world(int w) {
    return SaveData::runtime.saveUniverses[0].saveWorlds[static_cast<size_t>(w)].saveElements;
  }
  int elementCount(int w) { return Main::Instance().universes[0].worlds[static_cast<size_t>(w)]->elementCount(); }
};

TEST(DeveloperTools, TheLockKeyLeavesOnlyElementZeroOpenAndRebuildsTheMap) {
  Game g("dev-lock", "developer", FaceSelector::FaceType::World);
  SaveData& save = SaveData::runtime;
  // World 1 played through, the cursor on its fourth element; world 0 as it was.
  for (auto& p : g.world(1)) p = Progress::Perfected;
  g.world(0)[0] = Progress::Completed;
  save.setSaveCache({0, 1, 3});
  BoxController::Instance().createFace(Direction::right, FaceSelector::FaceType::World);
  g.h.settle();
  SceneObject* before = BoxController::Instance().newFace();
  ASSERT_EQ(g.state()["faceType"], "World");

  g.h.key("L");
  g.h.settle();
  EXPECT_EQ(g.state()["faceType"], "World");
  EXPECT_NE(BoxController::Instance().newFace(), before) << "the map is built again";
  EXPECT_EQ(save.currentWorld, 1);
  const int n = g.elementCount(1);
  for (int e = 0; e < n; ++e)
    EXPECT_EQ(g.world(1)[static_cast<size_t>(e)], e == 0 ? Progress::Unlocked : Progress::Locked) << "element " << e;
  EXPECT_EQ(g.world(0)[0], Progress::Completed) << "other worlds keep their progress";
  // The rebuilt map shows it: one open icon.
  const Json icons = g.state()["face"]["icons"];
  ASSERT_EQ(static_cast<int>(icons.size()), n);

  g.h.key("P");
  g.h.settle();
  for (int e = 0; e < n; ++e) EXPECT_EQ(g.world(1)[static_cast<size_t>(e)], Progress::Perfected) << "element " << e;
  EXPECT_EQ(g.state()["faceType"], "World");
}

TEST(DeveloperTools, AreAbsentOutsideTheDeveloperMode) {
  for (const char* mode : {"release", "exhibition", "store-previews"}) {
    Game g(std::string("dev-absent-") + mode, mode, FaceSelector::FaceType::World);
    EXPECT_EQ(g.h.scene.find("DeveloperTools"), nullptr) << mode;
    EXPECT_FALSE(g.state().contains("developer")) << mode;
    SceneObject* before = BoxController::Instance().newFace();
    const auto progress = g.world(0);
    const int language = SaveData::runtime.language;
    for (const char* key : {"L", "P", "W", "T"}) {
      g.h.key(key);
      g.h.settle();
    }
    EXPECT_EQ(g.world(0), progress) << mode << ": the cheat keys do nothing";
    EXPECT_EQ(BoxController::Instance().newFace(), before) << mode;
    EXPECT_EQ(SaveData::runtime.language, language) << mode;
  }
}

TEST(DeveloperTools, TheOptionsFaceCarriesUnlockButtonsInTheDeveloperModeOnly) {
  {
    Game release("dev-options-release", "release", FaceSelector::FaceType::Credits);
    ASSERT_EQ(release.state()["face"]["kind"], "options");
    EXPECT_EQ(BoxController::Instance().newFace()->getComponentsInChildren<CreditsButtonUnlock>().size(), 0u);
  }
  for (const char* type : {"half", "all"}) {
    Game g(std::string("dev-options-") + type, "developer", FaceSelector::FaceType::Credits);
    const Json buttons = g.state()["developer"]["unlockButtons"];
    ASSERT_EQ(buttons.size(), 2u);
    Json position;
    for (const Json& b : buttons)
      if (b["type"] == type) position = b["position"];
    ASSERT_TRUE(position.is_array()) << type;
    EXPECT_FALSE(SaveData::runtime.shopEnabled);
    g.h.press(position[0].get<float>(), position[1].get<float>());
    g.h.release();
    g.h.step(2);
    EXPECT_TRUE(SaveData::runtime.shopEnabled) << type;
    int perfected = 0, total = 0;
    for (const Universe& u : Main::Instance().universes)
      for (size_t w = 0; w < u.worlds.size(); ++w) {
        const auto& saved = SaveData::runtime.saveUniverses[0].saveWorlds[w].saveElements;
        for (int e = 0; e < u.worlds[w]->elementCount(); ++e) {
          ++total;
          perfected += saved[static_cast<size_t>(e)] == Progress::Perfected ? 1 : 0;
        }
      }
    if (std::string(type) == "all")
      EXPECT_EQ(perfected, total);
    else
      EXPECT_TRUE(perfected > 0 && perfected < total) << perfected << " of " << total;
  }
}

}  // namespace
}  // namespace qt
