/*
 * Checks when a Scene calls its components' hooks: on creation, across frames, on activation
 * changes and on destruction. Recorder writes to the shared journal from its hooks, and the tests
 * compare the journal with the exact order they expect. Clearing it between steps limits the next
 * check to the calls made since then. Spawner and SelfDestroyer change the scene from inside an
 * update.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/Scene.h"
#include "platform/Template.h"
#include "tests/support/TestScene.h"

namespace qt {
namespace {

// At file scope, so components write here without a link to the fixture. It also outlives the
// fixture's scene, so a hook run during teardown still has a valid vector.
std::vector<std::string> journal;

class Recorder : public Component {
 public:
  std::string id = "r";
  int value = 0;

 protected:
  void onCreate() override { journal.push_back(id + ".create(" + std::to_string(value) + ")"); }
  void onShow() override { journal.push_back(id + ".show"); }
  void onFirstFrame() override { journal.push_back(id + ".first"); }
  void onUpdate() override { journal.push_back(id + ".update"); }
  void onLateUpdate() override { journal.push_back(id + ".late"); }
  void onHide() override { journal.push_back(id + ".hide"); }
  void onDestroy() override { journal.push_back(id + ".destroy"); }
};

class LifecycleTest : public ::testing::Test {
 protected:
  void SetUp() override { journal.clear(); }
  test::TestEnvironment env{"lifecycle"};
  Scene scene;
};

TEST_F(LifecycleTest, HooksRunInOrderAcrossFrames) {
  auto* r = scene.createObject("a")->addComponent<Recorder>();
  // On an active object, addComponent runs create and show before it returns; the first-frame hook
  // waits for a step.
  EXPECT_EQ(journal, (std::vector<std::string>{"r.create(0)", "r.show"}));
  journal.clear();
  scene.step(1.0f / 60);
  scene.step(1.0f / 60);
  EXPECT_EQ(journal, (std::vector<std::string>{"r.first", "r.update", "r.late", "r.update", "r.late"}));
  journal.clear();
  scene.destroy(&r->gameObject());
  EXPECT_TRUE(journal.empty()) << "destruction waits for the end of the frame";
  scene.step(1.0f / 60);
  // An object queued for destruction still gets its update and late update in that step; then hide
  // comes before destroy.
  EXPECT_EQ(journal, (std::vector<std::string>{"r.update", "r.late", "r.hide", "r.destroy"}));
  EXPECT_EQ(scene.find("a"), nullptr);
}

TEST_F(LifecycleTest, TemplateFieldsAreSetBeforeCreate) {
  const Template t("Things/Thing", [](Scene& s) {
    SceneObject* o = s.createObject("Thing");
    auto* r = o->addComponent<Recorder>();
    // The journal shows create(7) and not create(0), so inside a template the hooks are held back
    // until the builder has set its fields.
    r->value = 7;
    return o;
  });
  SceneObject* a = scene.instantiate(&t);
  SceneObject* b = scene.instantiate(&t);
  EXPECT_EQ(journal, (std::vector<std::string>{"r.create(7)", "r.show", "r.create(7)", "r.show"}));
  ASSERT_NE(a, b);
  a->getComponent<Recorder>()->value = 1;
  EXPECT_EQ(b->getComponent<Recorder>()->value, 7) << "instances are independent copies";
  EXPECT_EQ(scene.instantiate(nullptr), nullptr);
}

class Spawner : public Component {
 public:
  Recorder* spawned = nullptr;

 protected:
  void onUpdate() override {
    if (spawned) return;
    spawned = scene().createObject("child")->addComponent<Recorder>();
    // Create and show have already run under the default id, so the new name appears only from the
    // child's first frame on.
    spawned->id = "child";
  }
};

TEST_F(LifecycleTest, ObjectsMadeDuringAFrameStartInTheNext) {
  scene.createObject("spawner")->addComponent<Spawner>();
  scene.step(1.0f / 60);
  EXPECT_EQ(journal, (std::vector<std::string>{"r.create(0)", "r.show"})) << "created at once, named after";
  journal.clear();
  scene.step(1.0f / 60);
  EXPECT_EQ(journal, (std::vector<std::string>{"child.first", "child.update", "child.late"}));
}

class SelfDestroyer : public Component {
 public:
  bool immediate = false;

 protected:
  void onUpdate() override {
    // Destroying yourself mid-update, even at once, must not free the running hook.
    if (immediate)
      scene().destroyImmediate(&gameObject());
    else
      scene().destroy(&gameObject());
    journal.push_back("after destroy");
  }
};

TEST_F(LifecycleTest, DestroyDuringUpdateIsSafe) {
  for (bool immediate : {false, true}) {
    journal.clear();
    auto* d = scene.createObject("d")->addComponent<SelfDestroyer>();
    d->immediate = immediate;
    auto* r = scene.createObject("neighbour")->addComponent<Recorder>();
    // The raw pointer d dangles after the step; the Ref turns false instead and can still be
    // tested.
    Ref<Component> ref(d);
    scene.step(1.0f / 60);
    EXPECT_FALSE(ref) << "gone after the frame";
    EXPECT_EQ(scene.find("d"), nullptr);
    EXPECT_NE(std::find(journal.begin(), journal.end(), "r.update"), journal.end()) << "the others still ran";
    // Removes the neighbour so the second pass starts without it; its hide and destroy entries go
    // with the clear at the top of the loop.
    scene.destroyImmediate(&r->gameObject());
  }
}

TEST_F(LifecycleTest, DestroyImmediateIsGoneAtOnce) {
  SceneObject* parent = scene.createObject("parent");
  auto* child = scene.createObject("child", &parent->transform())->addComponent<Recorder>();
  Ref<Recorder> ref(child);
  // No step follows: the child goes with its parent inside this call, and its destroy hook is the
  // last entry.
  scene.destroyImmediate(parent);
  EXPECT_FALSE(ref);
  EXPECT_EQ(scene.find("parent"), nullptr);
  EXPECT_TRUE(scene.findAll<Recorder>().empty());
  EXPECT_EQ(journal.back(), "r.destroy");
}

TEST_F(LifecycleTest, DeactivationHidesChildrenAndActivationShowsThem) {
  SceneObject* parent = scene.createObject("parent");
  auto* r = scene.createObject("child", &parent->transform())->addComponent<Recorder>();
  scene.step(1.0f / 60);
  journal.clear();
  parent->setActive(false);
  EXPECT_FALSE(r->gameObject().activeInHierarchy());
  // The child's own flag stays true; only the parent makes it inactive in the hierarchy.
  EXPECT_TRUE(r->gameObject().activeSelf());
  scene.step(1.0f / 60);
  EXPECT_EQ(journal, (std::vector<std::string>{"r.hide"}));
  EXPECT_TRUE(scene.findAll<Recorder>().empty()) << "inactive objects are not found";
  journal.clear();
  parent->setActive(true);
  // Show alone: create ran when the component was added and is not repeated.
  EXPECT_EQ(journal, (std::vector<std::string>{"r.show"}));
}

TEST_F(LifecycleTest, InactiveObjectCreatesOnFirstActivation) {
  SceneObject* o = scene.createObject("late");
  o->setActive(false);
  // Adding to an inactive object runs no hook; create and show both run inside the later
  // setActive(true).
  o->addComponent<Recorder>();
  EXPECT_TRUE(journal.empty());
  o->setActive(true);
  EXPECT_EQ(journal, (std::vector<std::string>{"r.create(0)", "r.show"}));
}

TEST_F(LifecycleTest, LookupsByTypeOnObjectChildrenAndScene) {
  SceneObject* root = scene.createObject("root");
  SceneObject* child = scene.createObject("child", &root->transform());
  auto* deep = scene.createObject("deep", &child->transform())->addComponent<Recorder>();
  EXPECT_EQ(root->getComponent<Recorder>(), nullptr);
  EXPECT_EQ(root->getComponentInChildren<Recorder>(), deep);
  EXPECT_EQ(deep->gameObject().getComponentInParent<Recorder>(), deep);
  EXPECT_EQ(scene.findFirst<Recorder>(), deep);
  EXPECT_EQ(root->transform().find("child/deep"), &deep->transform());
  child->setActive(false);
  EXPECT_EQ(root->getComponentInChildren<Recorder>(), nullptr);
  // The recorder is switched off through its parent; passing true makes the search include
  // inactive objects.
  EXPECT_EQ(root->getComponentInChildren<Recorder>(true), deep);
}

}  // namespace
}  // namespace qt
