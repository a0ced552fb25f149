#include <gtest/gtest.h>

#include <string>

#include "audio/SoundManager.h"
#include "core/BoxEvents.h"
#include "core/FaceSize.h"
#include "core/Prefabs.h"
#include "puzzles/black/PuzzleBlackFace.h"
#include "tests/support/GameHarness.h"
#include "tests/support/ScreenShapes.h"

// A turn by hand that falls back throws the new face away. Nothing on that face
// may act afterwards: not its arrival sound, not its ambience, not its late
// swipe conditions. Checked at every screen shape the game supports.
namespace qt {
namespace {

using namespace test;
using FaceType = FaceSelector::FaceType;

struct Turned {
  GameHarness g;
  Turned(const ScreenShape& shape, FaceType start) : g(std::string("cancel-") + shape.name, shape.width, shape.height) {
    SaveData::runtime.settings.swipeTutorialDone = true;
    // A black puzzle under the world face.
    SaveData::runtime.setSaveCache({0, 0, 2});
    g.box().setStartFaceType(start);
    g.settle();
  }
  static int plays() { return SoundManager::Instance().output()->playCount(); }
  static bool oceanPlaying() { return SoundManager::Instance().bank().getSoundSettings("OceanAmbient")->ambientActive; }
  // A drag that starts a turn by hand and lets go after `fraction` of the way.
  void pull(Direction direction, float fraction) {
    const float w = FaceSize::Instance().boxWidth();
    const float h = FaceSize::boxHeight;
    Vector2 from, to;
    switch (direction) {
      case Direction::down:  // finger up, the face below the top edge comes in
        from = {0, -4};
        to = {0, -4 + fraction * (h / 2 + 4)};
        break;
      case Direction::right:  // finger left
        from = {w / 4, 0};
        to = {w / 4 - fraction * (w / 4 + w / 2), 0};
        break;
      default:
        FAIL() << "only down and right are pulled here";
    }
    g.drag(from, to, 10);
    g.settle();
  }
};

TEST(CancelledTurn, AThrownAwayPuzzleFaceNeitherGreetsNorStartsItsOcean) {
  for (const ScreenShape& shape : SCREEN_SHAPES) {
    SCOPED_TRACE(shape.name);
    Turned t(shape, FaceType::World);
    ASSERT_EQ(t.g.face(), FaceType::World);
    ASSERT_FALSE(Turned::oceanPlaying());
    const int before = Turned::plays();
    t.pull(Direction::down, 0.3f);
    EXPECT_EQ(t.g.face(), FaceType::World) << "the turn fell back";
    EXPECT_FALSE(BoxEvents::Instance().faceChanging());
    EXPECT_FALSE(Turned::oceanPlaying()) << "the discarded puzzle started its ambience";
    EXPECT_EQ(Turned::plays(), before) << "the discarded puzzle played its arrival sound";

    // The same pull carried past half-way arrives, greets and starts the ocean.
    t.pull(Direction::down, 0.8f);
    ASSERT_EQ(t.g.face(), FaceType::Puzzle);
    EXPECT_NE(t.g.box().newFace()->getComponent<PuzzleBlackFace>(), nullptr);
    EXPECT_TRUE(Turned::oceanPlaying());
    EXPECT_GT(Turned::plays(), before);
  }
}

TEST(CancelledTurn, AThrownAwayCreditsFaceStaysSilent) {
  for (const ScreenShape& shape : SCREEN_SHAPES) {
    SCOPED_TRACE(shape.name);
    Turned t(shape, FaceType::Overview);
    ASSERT_EQ(t.g.face(), FaceType::Overview);
    ASSERT_EQ(t.g.swipes().rightSwipe().command(), Swipe::Commands::Credits);
    const int before = Turned::plays();
    t.pull(Direction::right, 0.3f);
    EXPECT_EQ(t.g.face(), FaceType::Overview);
    EXPECT_EQ(Turned::plays(), before) << "the discarded credits face played \"ToSettings\"";

    t.pull(Direction::right, 0.8f);
    EXPECT_EQ(t.g.face(), FaceType::Credits);
    EXPECT_EQ(Turned::plays(), before + 1) << "arriving, the credits face greets once";
  }
}

TEST(CancelledTurn, AThrownAwaySpecialFaceLeavesTheSwipesOfTheFaceThatStays) {
  for (const ScreenShape& shape : SCREEN_SHAPES) {
    SCOPED_TRACE(shape.name);
    Turned t(shape, FaceType::Overview);
    // The game start's content carries late conditions that open the right
    // swipe towards the overview.
    t.g.box().addSpecialFace(Prefabs::Instance().specialGameStart, Direction::right);
    t.pull(Direction::right, 0.3f);
    ASSERT_EQ(t.g.face(), FaceType::Overview);
    t.g.step(3);
    EXPECT_EQ(t.g.swipes().rightSwipe().command(), Swipe::Commands::Credits)
        << "the discarded face rewrote the swipes of the overview";
    EXPECT_TRUE(t.g.swipes().rightSwipe().allowed());
  }
}

// Counts the hooks it runs once its face has been thrown away or left.
class ActsAfterItsFace : public Component {
 public:
  int* count = nullptr;

 protected:
  void onCreate() override {
    const auto gone = [this](const FaceTurn& turn) {
      if (BoxEvents::onFace(gameObject(), turn)) gone_ = true;
    };
    cancelled_ = BoxEvents::Instance().turnCancelled.connect(gone);
    left_ = BoxEvents::Instance().faceLeft.connect(gone);
  }
  void onUpdate() override { acted(); }
  void onLateUpdate() override { acted(); }

 private:
  void acted() {
    if (gone_ && count) ++*count;
  }
  bool gone_ = false;
  Subscription cancelled_, left_;
};

// Not only the known offenders: any component on the face is switched off in
// the frame its face goes, though the object lives to the end of that frame.
TEST(CancelledTurn, NothingOnAThrownAwayOrLeftFaceRunsAgain) {
  for (const ScreenShape& shape : SCREEN_SHAPES) {
    SCOPED_TRACE(shape.name);
    Turned t(shape, FaceType::World);
    int thrownAway = 0;
    const Subscription probe = BoxEvents::Instance().turnStarted.connect(
        [&thrownAway](const FaceTurn& turn) { turn.face->addComponent<ActsAfterItsFace>()->count = &thrownAway; });
    t.pull(Direction::down, 0.3f);
    ASSERT_EQ(t.g.face(), FaceType::World);
    EXPECT_EQ(thrownAway, 0) << "a component of the thrown-away face ran after the turn fell back";

    int left = 0;
    t.g.box().newFace()->addComponent<ActsAfterItsFace>()->count = &left;
    t.pull(Direction::down, 0.8f);
    ASSERT_EQ(t.g.face(), FaceType::Puzzle);
    EXPECT_EQ(left, 0) << "a component of the face turned away from ran after it was left";
  }
}

// What the box announces, in order, for a turn that falls back and one that
// arrives, and whether a listener hears the box busy: from the start until the
// turn is reached or cancelled, not after.
TEST(CancelledTurn, TheBoxAnnouncesEveryStepOfATurn) {
  Turned t(SCREEN_SHAPES[0], FaceType::World);
  std::vector<std::string> heard;
  BoxEvents& events = BoxEvents::Instance();
  const auto note = [&heard, &events](const char* what) {
    return [&heard, &events, what](const FaceTurn& turn) {
      heard.push_back(std::string(what) + " " + faceTypeName(turn.from) + ">" + faceTypeName(turn.to) +
                      (turn.byHand ? " hand" : "") + (events.faceChanging() ? " busy" : ""));
    };
  };
  const Subscription subs[] = {events.turnStarted.connect(note("started")),
                               events.turnCommitted.connect(note("committed")),
                               events.faceReached.connect(note("reached")),
                               events.turnCancelled.connect(note("cancelled")), events.faceLeft.connect(note("left"))};
  t.pull(Direction::down, 0.3f);
  EXPECT_EQ(heard, (std::vector<std::string>{"started World>Puzzle hand busy", "cancelled World>Puzzle hand"}));
  EXPECT_FALSE(events.faceChanging());
  heard.clear();
  t.pull(Direction::down, 0.8f);
  EXPECT_EQ(heard, (std::vector<std::string>{"started World>Puzzle hand busy", "committed World>Puzzle hand busy",
                                             "reached World>Puzzle hand", "left World>Puzzle hand"}));
  heard.clear();
  t.g.box().createFace(Direction::up, FaceType::World);
  t.g.settle();
  EXPECT_EQ(heard, (std::vector<std::string>{"started Puzzle>World busy", "committed Puzzle>World busy",
                                             "reached Puzzle>World", "left Puzzle>World"}));
  EXPECT_FALSE(events.faceChanging());
}

}  // namespace
}  // namespace qt
