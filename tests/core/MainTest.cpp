/*
 * Checks how the 3D face and its camera fit screens of many shapes, how screen pixels map to face
 * units and back, and how layouts scale, along with small rules of Main, the store preview tour
 * and the developer messages. The tests build a TestGame for a mode and screen size first and only
 * then ask the singletons, because the expected numbers depend on that setup. The singletons carry
 * state between calls, so the order of calls inside a test is often part of what it checks.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "core/AspectScaler.h"
#include "core/FaceSize.h"
#include "core/Message.h"
#include "core/StorePreviewTour.h"
#include "platform/Log.h"
#include "tests/support/TestGame.h"

namespace qt {
namespace {

using namespace test;

TEST(AspectSetup, ScreensOfEveryShape) {
  // shown: what the screen shows of the face's plane. Wherever the face is at
  // least 6 wide it fills the height (16 shown); a screen wider than 12
  // shows room beside the face, and its camera stands for the face, not for
  // the screen's width.
  const struct {
    int w, h;
    // display is 16 * w / h, so 1080x1920 gives 9. box is display held between 6 and 12. cameraZ
    // is -(6 + min(display, 12) / 2), which gives -10.5 at 9 and stops at -12 for wide screens.
    // farClip is twice display, without the upper limit: 56.889 for 28.444.
    float display, box, cameraZ, farClip;
    // True in the rows with a display of 7.389 and 5.333, false from 9 upwards.
    bool narrow;
    // The last row alone shows less than 16 in height. Its box stays at 6 while the camera follows
    // the 5.333 display, so the camera is 8.667 - 3 = 5.667 from the face's front instead of 6.
    // That gives 16 * 5.667 / 6 = 15.111 high and a third of it, 5.037, wide.
    float shownWidth, shownHeight;
  } cases[] = {
      {1080, 1920, 9.0f, 9.0f, -10.5f, 18.0f, false, 9.0f, 16.0f},           // 9:16 phone
      {1536, 2048, 12.0f, 12.0f, -12.0f, 24.0f, false, 12.0f, 16.0f},        // 3:4 tablet
      {1125, 2436, 7.389f, 7.389f, -9.695f, 14.778f, true, 7.389f, 16.0f},   // 9:19.5 phone
      {1920, 1080, 28.444f, 12.0f, -12.0f, 56.889f, false, 28.444f, 16.0f},  // landscape fullscreen
      {900, 600, 24.0f, 12.0f, -12.0f, 48.0f, false, 24.0f, 16.0f},          // landscape window
      {2400, 1080, 35.556f, 12.0f, -12.0f, 71.111f, false, 35.556f, 16.0f},  // phone turned sideways
      {600, 1800, 5.333f, 6.0f, -8.667f, 10.667f, true, 5.037f, 15.111f},    // narrower than any face
  };
  for (const auto& c : cases) {
    TestGame game("aspect", {chain(1)}, GameMode::Release, c.w, c.h);
    const FaceSize& size = FaceSize::Instance();
    EXPECT_NEAR(size.displayWidth(), c.display, 1e-3f) << c.w << "x" << c.h;
    EXPECT_NEAR(size.boxWidth(), c.box, 1e-3f) << c.w << "x" << c.h;
    EXPECT_NEAR(size.cameras()[0]->transform().localPosition().z, c.cameraZ, 1e-3f) << c.w << "x" << c.h;
    EXPECT_NEAR(size.cameras()[0]->farClipPlane, c.farClip, 1e-3f) << c.w << "x" << c.h;
    EXPECT_EQ(size.isIPhoneX(), c.narrow) << c.w << "x" << c.h;
    EXPECT_NEAR(size.shownWidth(), c.shownWidth, 1e-3f) << c.w << "x" << c.h;
    EXPECT_NEAR(size.shownHeight(), c.shownHeight, 1e-3f) << c.w << "x" << c.h;
    // The camera really shows that much: the face's top edge at the screen's.
    const Camera& camera = *size.cameras()[0];
    // The front of the box lies at z = -box / 2, so the point is taken there and not at the centre
    // of the box. Screen y grows upwards, which is why the top edge is expected at h and not at 0.
    const Vector3 top = camera.worldToScreenPoint({0, c.shownHeight / 2, -c.box / 2});
    EXPECT_NEAR(top.y, static_cast<float>(c.h), 0.5f) << c.w << "x" << c.h;
  }
}

TEST(AspectSetup, NoCameraFallsBackToNine) {
  TestGame game("nocamera", {chain(1)}, GameMode::Release, 1536, 2048);
  FaceSize::Instance().setCameras({});
  // Taking the cameras away is followed by an explicit setup, so the widths read below belong to
  // the camera-less state. The display width still comes from the screen, 16 * 1536 / 2048 = 12;
  // the box alone takes the fixed 9 where a camera would have given 12.
  FaceSize::Instance().aspectSetup();
  EXPECT_FLOAT_EQ(FaceSize::Instance().boxWidth(), 9.0f);
  EXPECT_FLOAT_EQ(FaceSize::Instance().displayWidth(), 12.0f);
}

TEST(AspectSetup, ResolutionChangeIsSeenAtTheNextCheckOnly) {
  TestGame game("resolution", {chain(1)}, GameMode::Developer);
  // The capture starts after the game is built, so the counts below cover the explicit checks.
  LogCapture log;
  FaceSize::Instance().checkForResolutionChange();
  EXPECT_EQ(log.count("aspect: 9:16 / resolution: 1080x1920 / dpi: 420 / diagonal inches: 5.24"), 1u)
      << "the first check always runs the setup again";
  FaceSize::Instance().checkForResolutionChange();
  // A check that finds the same resolution logs nothing, so the total stays at 1.
  EXPECT_EQ(log.count("aspect: "), 1u);
  LaunchOptions tablet = Application::options();
  tablet.width = 1536;
  tablet.height = 2048;
  Application::setupForTests(tablet);
  EXPECT_FLOAT_EQ(FaceSize::Instance().boxWidth(), 9.0f) << "nothing moves until the next face change";
  FaceSize::Instance().checkForResolutionChange();
  EXPECT_FLOAT_EQ(FaceSize::Instance().boxWidth(), 12.0f);
}

TEST(MainTest, ReviewRequestsAndPreviewLocations) {
  // Both numbers decide: world 3 is due at element 0 but not at element 1.
  const struct {
    int world, element;
    bool due;
  } cases[] = {{0, 0, false}, {2, 3, false}, {3, 0, true}, {3, 1, false}, {5, 9, true}, {4, 10, false}};
  for (const auto& c : cases) EXPECT_EQ(Main::reviewRequestDue(c.world, c.element), c.due);

  TestGame game("preview", {chain(1)}, GameMode::StorePreviews);
  // Each call hands out the next location and moves the index on, so these lines depend on their
  // order.
  EXPECT_EQ(StorePreviewTour::Instance().returnPreviewBlackLocation(), Int3(0, 1, 7));
  EXPECT_EQ(StorePreviewTour::Instance().returnPreviewBlackLocation(), Int3(0, 7, 2));
  EXPECT_EQ(StorePreviewTour::Instance().returnPreviewBlackLocation(), Int3(0, 1, 6));
  // Past the third location the answer is empty, and the index rests at 3 rather than counting on.
  EXPECT_FALSE(StorePreviewTour::Instance().returnPreviewBlackLocation().has_value());
  EXPECT_EQ(StorePreviewTour::Instance().previewIndex(), 3);
}

TEST(StorePreviewTourTest, MoonColoursWalkThePaletteAcrossBoards) {
  // Each board asks for its moons' colours in turn; the walk goes on where the
  // last board stopped and starts over when a smaller palette comes.
  TestGame game("preview-colours", {chain(1)}, GameMode::StorePreviews);
  StorePreviewTour& tour = StorePreviewTour::Instance();
  const struct {
    int size;
    int expected;
  } asks[] = {{4, 0}, {4, 1}, {4, 2}, {4, 3}, {4, 0}, {4, 1}, {2, 0}, {2, 1}, {3, 0}, {3, 1}, {1, 0}, {0, 0}, {3, 0}};
  // After {4, 1} the next index would be 2, which a palette of 2 doesn't have, so the walk
  // restarts at 0. After {2, 1} it has already wrapped, so the following palette of 3 begins at 0
  // and not at 2. A palette of size 0 answers 0, and the ask after it starts at 0 too.
  for (const auto& a : asks) EXPECT_EQ(tour.nextConsistentColorIndex(a.size), a.expected) << a.size;
}

TEST(MainTest, ContentGettersFollowTheCursor) {
  TestGame game("getters", {chain(2), chain(4)});
  game.save().setCurrentWorld(1);
  game.save().setCurrentElement(3);
  // Addresses are compared, so the getters must hand out the game's own objects and not equal
  // copies.
  EXPECT_EQ(&game.main->getWorldEditor(), &game.world(1));
  EXPECT_EQ(&game.main->getElement(), &game.world(1).elements[3]);
  game.save().goToSky();
  EXPECT_EQ(&game.main->getWorldEditor(), game.main->universes[0].sky);
  // The flag stays set for both checks below; changing the element's state from U to P is what
  // turns the answer.
  game.world(1).elements[0].isTutorial = true;
  game.save().setSaveCache({0, 1, 0});
  game.set(1, 0, U);
  EXPECT_TRUE(game.main->isUnperfectedTutorial());
  game.set(1, 0, P);
  EXPECT_FALSE(game.main->isUnperfectedTutorial());
}

TEST(DeveloperMessages, RowsWrapAndLiveTenSeconds) {
  TestGame game("messages", {chain(1)}, GameMode::Developer);
  // Clears whatever messages are in the scene and restarts the counter, so that the loop's first
  // message gets number 0 and row 0.
  for (auto* m : game.scene.findAll<MessageController>()) game.scene.destroyImmediate(&m->gameObject());
  game.main->developerMessageCount = 0;
  for (int i = 0; i < 32; ++i) Message::Log("message " + std::to_string(i));
  const auto messages = game.scene.findAll<MessageController>();
  // Stops the test on a wrong count, since the lines below index up to 31.
  ASSERT_EQ(messages.size(), 32u);
  EXPECT_EQ(messages[30]->marker, 30);
  // Rows run from 0 to 30, so the marker is the message number modulo 31.
  EXPECT_EQ(messages[31]->marker, 0) << "the 32nd message is drawn in row 0 again";
  EXPECT_EQ(messages[0]->s, "[0] message 0");
  EXPECT_EQ(messages[0]->gameObject().tag(), "Message");
  EXPECT_FLOAT_EQ(messages[5]->screenRect(1080).y, 110.0f);
  // At 60 frames a second, half a second of the ten is left here and the message is half faded.
  stepFrames(game.scene, 570);  // 9.5 s
  EXPECT_NEAR(messages[0]->opacity(), 0.5f, 0.02f);
  // 601 frames in all, one more than ten seconds, so the end isn't tested on the exact boundary.
  stepFrames(game.scene, 31);
  EXPECT_TRUE(game.scene.findAll<MessageController>().empty());
}

TEST(DeveloperMessages, DiscardedOutsideDeveloperMode) {
  TestGame game("quiet", {chain(1)}, GameMode::Release);
  Message::Log("nobody sees this");
  EXPECT_TRUE(game.scene.findAll<MessageController>().empty());
}

TEST(ScreenFitting, FitsLayoutsAndMeasuresScreens) {
  TestGame game("fitting", {chain(1)});
  std::vector<Vector2> points{{0, 0}, {10, 0}, {0, 5}};
  float factor = 0;
  // The layout spans 10 x 5. The margins leave 9 - 2 = 7 by 16 - 6 = 10, so the factor is the
  // smaller of 7 / 10 and 10 / 5. The points are also centred: (0, 0) lies (-5, -2.5) from the
  // middle and lands at (-3.5, -1.75).
  AspectScaler::OptimizeWorld(points, 1.0f, {0, 0}, {-2, -6}, factor);
  EXPECT_FLOAT_EQ(factor, 0.7f);
  EXPECT_NEAR(points[0].x, -3.5f, 1e-5f);
  EXPECT_NEAR(points[0].y, -1.75f, 1e-5f);
  EXPECT_NEAR(points[2].y, 1.75f, 1e-5f);
  EXPECT_NEAR(AspectScaler::levelAllowedDimensions.x, 7.0f, 1e-5f);

  // Coinciding points have no extent to scale by, and they stay where they are, without even being
  // centred.
  std::vector<Vector2> same{{1, 1}, {1, 1}};
  AspectScaler::OptimizeWorld(same, 1.0f, {0, 0}, {-2, -6}, factor);
  EXPECT_EQ(same[0], Vector2(1, 1));

  EXPECT_NEAR(AspectScaler::diagonalInches(1080, 1920, 420), 5.245f, 0.01f);
  // The diagonal is about 2203 pixels. A dpi of 0 or an implausible 2000 is replaced by 150,
  // giving 14.69 inches; 420 is used as it is.
  EXPECT_NEAR(AspectScaler::diagonalInches(1080, 1920, 0), 14.69f, 0.01f);
  EXPECT_NEAR(AspectScaler::diagonalInches(1080, 1920, 2000), 14.69f, 0.01f);

  const Vector3 centre = ScreenMapping::ConvertToFaceSpace({540, 960}, -0.5f);
  EXPECT_NEAR(centre.x, 0, 1e-5f);
  EXPECT_NEAR(centre.y, 0, 1e-5f);
  EXPECT_FLOAT_EQ(centre.z, -0.5f);
}

TEST(ScreenFitting, LandscapeEdgeClampsToTheFace) {
  TestGame game("landscape", {chain(1)}, GameMode::Release, 1920, 1080);
  // The screen's left edge is at -14.22 face units here, but the face ends at -6. In height the
  // face fills the screen, so the top pixel is 8, half of 16.
  EXPECT_NEAR(ScreenMapping::ConvertToFaceSpace({0, 540}, 0).x, -6.0f, 1e-5f);
  EXPECT_NEAR(ScreenMapping::ConvertToFaceSpace({1920, 1080}, 0).y, 8.0f, 1e-5f);
}

// A pointer over something drawn on the face maps to where that thing is, at
// every screen shape, and beside a landscape face a swipe still has a place.
TEST(ScreenFitting, APointerLandsOnWhatIsDrawnUnderIt) {
  const struct {
    int w, h;
  } screens[] = {{1080, 1920}, {1536, 2048}, {1125, 2436}, {900, 600}, {1920, 1080}, {2400, 1080}, {1000, 1000}};
  // These spots lie inside the narrowest face of the list, 7.389 wide and 16 high, so clamping
  // never alters them.
  const Vector2 spots[] = {{0, 0}, {2.5f, -6.0f}, {-2.9f, 7.5f}, {-2.0f, -3.0f}};
  for (const auto& s : screens) {
    TestGame game("pointer", {chain(1)}, GameMode::Release, s.w, s.h);
    const FaceSize& size = FaceSize::Instance();
    const Camera& camera = *size.cameras()[0];
    for (const Vector2& spot : spots) {
      const Vector3 drawn = camera.worldToScreenPoint({spot.x, spot.y, -size.boxWidth() / 2});
      const Vector3 p = ScreenMapping::ConvertToFaceSpace({drawn.x, drawn.y}, 0);
      EXPECT_NEAR(p.x, spot.x, 1e-3f) << s.w << "x" << s.h << " at " << spot.x << "," << spot.y;
      EXPECT_NEAR(p.y, spot.y, 1e-3f) << s.w << "x" << s.h << " at " << spot.x << "," << spot.y;
      const Vector2 back = ScreenMapping::FaceUnitsOnScreen({spot.x, spot.y, -size.boxWidth() / 2});
      EXPECT_NEAR(back.x, spot.x, 1e-3f) << s.w << "x" << s.h;
      EXPECT_NEAR(back.y, spot.y, 1e-3f) << s.w << "x" << s.h;
    }
    // Halfway between the face's left edge and the screen's, a swipe is seen
    // where the finger is; what lies on the face stays clamped to it.
    const float beside = -(size.boxWidth() + size.shownWidth()) / 4;
    // For 1920x1080 this is -(12 + 28.444) / 4 = -10.11, between the face's edge at -6 and the
    // screen's at -14.22. Where the face fills the width the two edges coincide, and the point is
    // the edge itself.
    const Vector3 drawn = camera.worldToScreenPoint({beside, 0, -size.boxWidth() / 2});
    EXPECT_NEAR(ScreenMapping::ConvertToScreenFaceSpace({drawn.x, drawn.y}, 0).x, beside, 1e-3f) << s.w << "x" << s.h;
    // The max is the expected clamp: -6 for that landscape screen, and beside itself when there is
    // no room next to the face.
    EXPECT_NEAR(ScreenMapping::ConvertToFaceSpace({drawn.x, drawn.y}, 0).x, std::max(beside, -size.boxWidth() / 2),
                1e-3f)
        << s.w << "x" << s.h;
  }
}

}  // namespace
}  // namespace qt
