/*
 * Follows the sky's button on the overview from closed, through open and announced, to tapped. The
 * test edits the runtime save data directly, then creates the overview again so that the new face
 * reads it. Announcements are counted in the sound log from a mark taken before each visit.
 */
#include <gtest/gtest.h>

#include "faces/overview/OverviewFaceManager.h"
#include "platform/Physics.h"
#include "tests/sky/SkyWorld.h"

namespace qt {
namespace {

using namespace test;
using P = Element::Progress;
using FaceType = FaceSelector::FaceType;

// Looks at whichever overview is current. The button is searched for on every call and never kept,
// since each visit creates a new face.
struct OverviewVisit {
  GameHarness& h;
  OverviewSkyButton* sky() {
    auto* manager = BoxController::Instance().newFace()->getComponentInChildren<OverviewFaceManager>(true);
    // Null when the face has no manager or no sky button, and only the first button is used.
    return manager && !manager->skyButtons.empty() ? manager->skyButtons[0] : nullptr;
  }
  int announcements(size_t from) {
    int n = 0;
    const auto& played = SoundManager::Instance().output()->played();
    for (size_t i = from; i < played.size(); ++i) n += played[i].key == "SolutionButtonPressed" ? 1 : 0;
    return n;
  }
};

// The sky opens once the sixth world is perfected (the seventh slot's first
// element unlocked) or the player stands in the seventh world; its button on
// the overview announces itself on every visit until it is tapped.
TEST(SkyOverview, TheSkyButtonOpensWithTheSixthWorldAndAnnouncesItselfUntilTapped) {
  GameHarness h("sky-overview");
  SaveData::runtime.settings.swipeTutorialDone = true;
  BoxController::Instance().setStartFaceType(FaceType::Overview);
  h.settle();
  OverviewVisit visit{h};
  ASSERT_NE(visit.sky(), nullptr);
  EXPECT_FALSE(SaveData::runtime.progress.isSkyAvailable(0));
  EXPECT_FALSE(visit.sky()->active) << "a sky not yet open is silver and cannot be tapped";
  EXPECT_FALSE(visit.sky()->announced);

  // Indices start at 0, so slot 6 is the seventh world.
  SaveData::runtime.progress.saveUniverses[0].saveWorlds[6].saveElements[0] = P::Unlocked;
  // Two visits without a tap between them: the second shows that an announcement alone does not
  // count as done.
  for (int round = 0; round < 2; ++round) {
    const size_t before = SoundManager::Instance().output()->played().size();
    h.box().createFace(Direction::up, FaceType::Overview);
    h.settle();
    h.step(120);
    EXPECT_TRUE(SaveData::runtime.progress.isSkyAvailable(0)) << "round " << round;
    ASSERT_TRUE(visit.sky()->active) << "round " << round;
    EXPECT_TRUE(visit.sky()->announced) << "round " << round << ": announced again until tapped";
    EXPECT_EQ(visit.announcements(before), 1) << "round " << round;
  }

  const Vector3 at = visit.sky()->transform().position();
  h.press(at.x, at.y);
  h.release();
  h.settle();
  EXPECT_EQ(h.face(), FaceType::Sky);
  EXPECT_TRUE(SaveData::runtime.progress.isSkyPopupDone(0));
  EXPECT_TRUE(SaveData::runtime.isSky());

  // The same visit as in the loop, with the same waiting time, so the tap is the only difference
  // that can explain the silence.
  const size_t before = SoundManager::Instance().output()->played().size();
  h.box().createFace(Direction::up, FaceType::Overview);
  h.settle();
  h.step(120);
  EXPECT_TRUE(visit.sky()->active);
  EXPECT_FALSE(visit.sky()->announced) << "once tapped, the sky is not announced again";
  EXPECT_EQ(visit.announcements(before), 0);
}

}  // namespace
}  // namespace qt
