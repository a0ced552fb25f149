/*
 * Checks how a lazily resolved component service comes to exist: found in the scene, built from a
 * registered template, or created bare on first use. Three small services differ only in the
 * constants they declare, and those constants choose the path that Instance() takes. The tests
 * build a fresh Scene inside a TestEnvironment, place components or templates first, then call
 * Instance() and read the object, its name and the captured log. Templates and the missing-service
 * hook live outside the scene, so tests that change them put them back.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/Prefabs.h"
#include "core/SingletonComponent.h"
#include "platform/Log.h"
#include "platform/Resources.h"
#include "tests/support/TestScene.h"

namespace qt {

namespace TallowfenTimer {
// Declares neither a prefab path nor kSetUpByRoot, so Instance() may build it bare on first use
// without a report.
class ProbeService : public SingletonComponent<ProbeService> {
 public:
  static constexpr const char* kTypeName = "TallowfenTimer.ProbeService";
  int createdCount = 0;

 protected:
  // Counts creations, so a second Instance() call that built another component or ran the hook
  // again would show as a count other than 1.
  void onCreate() override { ++createdCount; }
};
}  // namespace TallowfenTimer

class PrefabService : public SingletonComponent<PrefabService> {
 public:
  static constexpr const char* kTypeName = "PrefabService";
  static constexpr const char* kPrefabPath = "Services/PrefabService";
  int configured = 0;
};

// A service only the application root can set up.
class WiredService : public SingletonComponent<WiredService> {
 public:
  static constexpr const char* kTypeName = "WiredService";
  static constexpr bool kSetUpByRoot = true;
  int wiring = 0;
};

namespace {

using TallowfenTimer::ProbeService;

// Swaps the test's failing hook for one that records, for the test's length.
struct MissingServices {
  // Static because the recording lambda captures nothing and has to reach the list without an
  // object. It therefore outlives each MissingServices, which is why the constructor clears it.
  inline static std::vector<std::string> reported;
  // Initialised before the constructor body runs, so it holds the earlier hook and not the
  // recording one.
  locator::MissingServiceHook saved = locator::missingServiceHook;
  MissingServices() {
    reported.clear();
    locator::missingServiceHook = [](const char* typeName) { reported.emplace_back(typeName); };
  }
  ~MissingServices() { locator::missingServiceHook = saved; }
  // A copy would put the old hook back when it died, while the first object was still meant to be
  // recording.
  MissingServices(const MissingServices&) = delete;
  MissingServices& operator=(const MissingServices&) = delete;
};

TEST(SingletonTest, AServiceOfTheRootAskedForBeforeItWasSetUpIsReportedOnceAndStillAnswers) {
  test::TestEnvironment env("singleton-missing");
  MissingServices missing;
  {
    Scene scene;
    LogCapture log;
    WiredService& standIn = WiredService::Instance();
    EXPECT_EQ(MissingServices::reported, std::vector<std::string>{"WiredService"});
    EXPECT_EQ(log.count("[Locator] WiredService was asked for but never set up"), 1u);
    EXPECT_EQ(standIn.wiring, 0) << "a default stands in, so a game goes on";
    EXPECT_EQ(&WiredService::Instance(), &standIn);
    EXPECT_EQ(MissingServices::reported.size(), 1u) << "reported once, not at every ask";
  }
  MissingServices::reported.clear();
  {
    Scene scene;
    LogCapture log;
    scene.createObject("Root's")->addComponent<WiredService>()->wiring = 3;
    EXPECT_EQ(WiredService::Instance().wiring, 3);
    ProbeService::Instance();
    EXPECT_TRUE(MissingServices::reported.empty()) << "set up, or built on first use by design";
    EXPECT_FALSE(log.contains("[Locator]"));
  }
}

TEST(SingletonTest, CreatedOnDemandUnderItsFullTypeName) {
  test::TestEnvironment env("singleton-create");
  Scene scene;
  LogCapture log;
  ProbeService& s = ProbeService::Instance();
  EXPECT_EQ(s.gameObject().name(), "TallowfenTimer.ProbeService");
  EXPECT_TRUE(log.contains("Creating instance of singleton: TallowfenTimer.ProbeService"));
  EXPECT_EQ(&ProbeService::Instance(), &s);
  EXPECT_EQ(s.createdCount, 1);
}

TEST(SingletonTest, DuplicatesLoseTheirWholeObjects) {
  test::TestEnvironment env("singleton-dupes");
  Scene scene;
  SceneObject* first = scene.createObject("first");
  auto* kept = first->addComponent<ProbeService>();
  SceneObject* second = scene.createObject("second");
  second->addComponent<ProbeService>();
  scene.createObject("child of second", &second->transform());
  // Taken before Instance() destroys the object, because the raw pointer can't be used to ask
  // afterwards. No step runs in between, so the reference is empty only if destruction is
  // immediate.
  Ref<SceneObject> secondRef(second);
  LogCapture log;
  EXPECT_EQ(&ProbeService::Instance(), kept);
  EXPECT_FALSE(secondRef) << "destroyed at once, children and all";
  EXPECT_EQ(scene.find("child of second"), nullptr);
  EXPECT_TRUE(
      log.contains("Multiple instances of singleton TallowfenTimer.ProbeService found; destroying all but the first."));
}

TEST(SingletonTest, ResolvesAfreshAfterDestruction) {
  test::TestEnvironment env("singleton-fresh");
  Scene scene;
  ProbeService& a = ProbeService::Instance();
  scene.destroy(&a.gameObject());
  scene.step(1.0f / 60);
  EXPECT_FALSE(ProbeService::HasInstance());
  // Placed before Instance() is called again, so the lookup has to find this component rather than
  // build a new one.
  auto* placed = scene.createObject("placed")->addComponent<ProbeService>();
  EXPECT_EQ(&ProbeService::Instance(), placed) << "a component in the scene is preferred";
}

TEST(SingletonTest, TemplatesBuildTheInstanceWhenNamed) {
  test::TestEnvironment env("singleton-prefab");
  {
    Scene scene;
    LogCapture log;
    // No template is registered yet, so Instance() logs the failed lookup and falls back to a bare
    // object named after the type. This block has to stay ahead of the registrations below.
    PrefabService& missing = PrefabService::Instance();
    EXPECT_TRUE(log.contains("Could not find prefab Services/PrefabService for singleton of type PrefabService."));
    EXPECT_EQ(missing.gameObject().name(), "PrefabService");
  }
  {
    Resources::registerTemplate("Services/PrefabService", [](Scene& s) {
      SceneObject* o = s.createObject("Built");
      // The 5 proves that the component came from the template, since a new one starts at 0. The
      // object is then renamed from "Built" to the prefab path.
      o->addComponent<PrefabService>()->configured = 5;
      return o;
    });
    Scene scene;
    PrefabService& built = PrefabService::Instance();
    EXPECT_EQ(built.configured, 5);
    EXPECT_EQ(built.gameObject().name(), "Services/PrefabService");
  }
  {
    // Registering the same path again replaces the template above. This one has no component, so
    // Instance() adds it to complete the object.
    Resources::registerTemplate("Services/PrefabService", [](Scene& s) { return s.createObject("Empty"); });
    Scene scene;
    LogCapture log;
    PrefabService::Instance();
    EXPECT_TRUE(
        log.contains("There wasn't a component of type \"PrefabService\" inside prefab \"Services/PrefabService\"; "
                     "creating one now."));
    Resources::unregisterTemplate("Services/PrefabService");
  }
}

TEST(PrefabsTest, LoadsEveryPathBeforeInstanceReturns) {
  test::TestEnvironment env("prefabs");
  // Registered before Prefabs::Instance(), because the fields are already filled when that call
  // returns.
  Resources::registerTemplate("Puzzle/Black/MoonPrefab", [](Scene& s) { return s.createObject("MoonPrefab"); });
  Scene scene;
  Prefabs& prefabs = Prefabs::Instance();
  ASSERT_TRUE(prefabs.puzzleBlackMoon);
  EXPECT_EQ(prefabs.puzzleBlackMoon->name(), "MoonPrefab");
  EXPECT_FALSE(prefabs.foxWalkingPrefab) << "a missing template leaves its field empty";
  // Pins the table's size and first entry, so adding or removing a prefab path means changing this
  // number too.
  EXPECT_EQ(Prefabs::table().size(), 55u);
  EXPECT_STREQ(Prefabs::table().front().second, "BoxFacePrefab");
  Resources::unregisterTemplate("Puzzle/Black/MoonPrefab");
}

}  // namespace
}  // namespace qt
