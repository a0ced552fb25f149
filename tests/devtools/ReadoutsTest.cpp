// The frame-rate read-out, the element and pressure read-outs, the
// transparent capture and the self-removing object, each in a small scene.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "devtools/CaptureTransparent.h"
#include "devtools/DebugReadouts.h"
#include "devtools/ShowFPS.h"
#include "platform/Camera.h"
#include "platform/Input.h"
#include "platform/Scene.h"
#include "platform/SceneObject.h"
#include "platform/text/ScreenLabel.h"
#include "tests/support/TestScene.h"

namespace qt {
namespace {

// Coarse colour classes, so the tests do not depend on the exact tints.
enum class Shade { Red, Yellow, Green };

// The order and the fallback matter: whatever is neither clearly red nor clearly yellow counts as
// Green. Blue is ignored, so white (1, 1, 1) comes out as Yellow and has to be compared directly.
Shade shadeOf(const Color& c) {
  if (c.r > 0.8f && c.g < 0.5f) return Shade::Red;
  if (c.r > 0.8f && c.g > 0.8f) return Shade::Yellow;
  return Shade::Green;
}

TEST(ShowFps, ShowsTheMeasuredRateInItsColour) {
  struct Case {
    float fps;
    const char* text;
    Shade shade;
  };
  const Case cases[] = {{60, "60.00 FPS", Shade::Green}, {25, "25.00 FPS", Shade::Yellow}, {8, "8.00 FPS", Shade::Red}};
  for (const Case& c : cases) {
    // A new environment and scene for each case, so no frames of the previous rate enter the
    // measurement.
    test::TestEnvironment env("fps");
    Scene scene;
    auto* fps = scene.createObject("Tools")->addComponent<showFPS>();
    // Two simulated seconds at each rate: 120 frames of 1/60 s for 60, 16 frames of 1/8 s for 8.
    test::stepFrames(scene, static_cast<int>(2 * c.fps), 1.0f / c.fps);
    ASSERT_NE(fps->TEXT_fps, nullptr);
    EXPECT_EQ(fps->TEXT_fps->text, c.text) << c.fps;
    EXPECT_EQ(shadeOf(fps->TEXT_fps->color), c.shade) << c.fps;
  }
}

TEST(ShowFps, ColourThresholdsSitAtTenAndThirty) {
  // Both limits belong to the upper colour: 10 is already yellow and 30 already green, while 9.99
  // and 29.99 stay below.
  const std::pair<float, Shade> cases[] = {{0.5f, Shade::Red},      {9.99f, Shade::Red}, {10, Shade::Yellow},
                                           {29.99f, Shade::Yellow}, {30, Shade::Green},  {144, Shade::Green}};
  for (const auto& [fps, shade] : cases) EXPECT_EQ(shadeOf(showFPS::colorFor(fps)), shade) << fps;
  // Rounded to two decimals, not cut: 59.996 becomes 60.00.
  EXPECT_EQ(showFPS::textFor(59.996f), "60.00 FPS");
  EXPECT_EQ(showFPS::textFor(7.5f), "7.50 FPS");
}

TEST(ShowFps, FollowsAChangeOfRateAndGoesWhenSwitchedOff) {
  test::TestEnvironment env("fps-change");
  Scene scene;
  auto* fps = scene.createObject("Tools")->addComponent<showFPS>();
  test::stepFrames(scene, 60, 1.0f / 60);
  ASSERT_EQ(fps->TEXT_fps->text, "60.00 FPS");
  // 20 frames of 1/8 s are 2.5 s, enough for the earlier 60 to be gone from the shown value.
  test::stepFrames(scene, 20, 1.0f / 8);
  EXPECT_EQ(fps->TEXT_fps->text, "8.00 FPS");
  fps->setEnabled(false);
  test::stepFrames(scene, 1);
  EXPECT_EQ(scene.find("FPS"), nullptr) << "the read-out object is destroyed";
  fps->setEnabled(true);
  // Half a second at the default step of 1/60 s; the object is looked up by name again because the
  // old one was destroyed.
  test::stepFrames(scene, 30);
  EXPECT_NE(scene.find("FPS"), nullptr) << "and comes back when switched on";
}

TEST(DebugReadouts, TouchPressureIsGreenWhileDownWithItsRatio) {
  test::TestEnvironment env("pressure");
  Scene scene;
  auto* pressure = scene.createObject("Tools")->addComponent<DebugTouchPressure>();
  // A pressed mouse alone must leave the labels hidden; they appear with the first touch.
  Input::pressMouse({10, 10});
  test::stepFrames(scene, 1);
  EXPECT_FALSE(pressure->label(0)->gameObject().activeInHierarchy()) << "a mouse has no pressure to show";
  Input::releaseMouse({10, 10});
  Touch t;
  // The ratio is pressure over maximum, 0.5 / 2.0 = 0.25, shown with three decimals.
  t.pressure = 0.5f;
  t.maximumPossiblePressure = 2.0f;
  Input::setTouches({t});
  test::stepFrames(scene, 1);
  EXPECT_TRUE(pressure->label(0)->gameObject().activeInHierarchy());
  EXPECT_EQ(shadeOf(pressure->label(0)->color), Shade::Green);
  EXPECT_EQ(pressure->label(0)->text, "Max: 2.000");
  EXPECT_EQ(pressure->label(1)->text, "Last: 0.500");
  EXPECT_EQ(pressure->label(2)->text, "Normed: 0.250");
  // Lifting the finger changes the colour back to white but leaves the texts alone.
  Input::setTouches({});
  test::stepFrames(scene, 1);
  EXPECT_EQ(pressure->label(0)->color, Color::white());
  EXPECT_EQ(pressure->label(2)->text, "Normed: 0.250") << "the last values stay on show";
}

TEST(DebugReadouts, RemoveMeGoesAfterOneSecond) {
  test::TestEnvironment env("removeme");
  Scene scene;
  scene.createObject("Temporary")->addComponent<RemoveMe>();
  // 50 frames of 1/60 s stay under the second; the 12 after them bring the total to 62 frames and
  // pass it.
  test::stepFrames(scene, 50);
  EXPECT_NE(scene.find("Temporary"), nullptr) << "0.83 s";
  test::stepFrames(scene, 12);
  EXPECT_EQ(scene.find("Temporary"), nullptr) << "1.03 s";
}

TEST(CaptureTransparent, FileNamesCarryTheLocalTimeAndTheCamera) {
  std::tm t{};
  // tm counts years from 1900 and months from 0, so month 0 appears as 01 in the name.
  t.tm_year = 2026 - 1900;
  t.tm_mon = 0;
  t.tm_mday = 5;
  t.tm_hour = 7;
  t.tm_min = 8;
  t.tm_sec = 9;
  // -1 lets mktime work out daylight saving itself, so the hour stays 7 in the local zone wherever
  // the test runs.
  t.tm_isdst = -1;
  const std::time_t when = std::mktime(&t);
  EXPECT_EQ(CaptureTransparent::fileName("/x/ScreenshotsTransparent", when, 0),
            "/x/ScreenshotsTransparent/2026-01-05-07-08-09_cam00_.png");
  // The camera number is padded to two digits: 0 gives cam00, 12 stays cam12.
  EXPECT_EQ(CaptureTransparent::fileName("f", when, 12), "f/2026-01-05-07-08-09_cam12_.png");
}

TEST(CaptureTransparent, TheHotkeyFrameHasNoBackgroundAndTheNextOneIsAsBefore) {
  test::TestEnvironment env("transparent");
  const auto previous = std::filesystem::current_path();
  // The capture creates ScreenshotsTransparent under the working folder, which is process-wide;
  // the old one is kept to be restored at the end.
  std::filesystem::current_path(env.dataFolder);
  Scene scene;
  Camera* camera = scene.createObject("Camera")->addComponent<Camera>();
  const Color background = camera->backgroundColor;
  SceneObject* sky = scene.createObject("Sky");
  // A read-out drawn over the screen, and one already switched off.
  auto* readout = scene.createObject("Readout")->addComponent<ScreenLabel>();
  auto* off = scene.createObject("Off")->addComponent<ScreenLabel>();
  // Switched off beforehand, to show that the restore brings back each label's earlier state
  // instead of enabling them all.
  off->setEnabled(false);
  auto* capture = scene.createObject("Tools")->addComponent<CaptureTransparent>();
  capture->cameras = {camera};
  capture->backdrop = {sky};
  std::vector<std::string> files;
  // These start at the opposite of the expected values, so the checks below cannot pass unless the
  // callback really sampled the scene.
  bool skyShownAtCapture = true;
  float alphaAtCapture = 1;
  bool readoutAtCapture = true;
  // Stands in for writing the picture and notes the scene's state at that very moment, since the
  // next frame undoes the changes.
  capture->capture = [&](const std::string& file) {
    files.push_back(file);
    readoutAtCapture = readout->enabled();
    skyShownAtCapture = sky->activeSelf();
    alphaAtCapture = camera->backgroundColor.a;
  };
  // Frames without the key must not capture anything.
  test::stepFrames(scene, 3);
  EXPECT_TRUE(files.empty());
  Input::pressKey("T");
  test::stepFrames(scene, 1);
  Input::beginFrame();
  Input::releaseKey("T");
  ASSERT_EQ(files.size(), 1u);
  EXPECT_FALSE(skyShownAtCapture);
  EXPECT_EQ(alphaAtCapture, 0.0f);
  EXPECT_FALSE(readoutAtCapture) << "only what the cameras draw: no read-outs over the picture";
  const std::string folder = (std::filesystem::path(env.dataFolder) / "ScreenshotsTransparent").string();
  // rfind from position 0 matches only at the start, so this asks whether the path begins with the
  // folder.
  EXPECT_EQ(files[0].rfind(folder + "/", 0), 0u) << files[0];
  EXPECT_TRUE(std::filesystem::is_directory(folder));
  EXPECT_NE(files[0].find("_cam00_.png"), std::string::npos);
  // One more frame is enough to bring back the backdrop, the background colour and the read-out.
  test::stepFrames(scene, 1);
  EXPECT_TRUE(sky->activeSelf());
  EXPECT_EQ(camera->backgroundColor, background);
  EXPECT_TRUE(readout->enabled());
  EXPECT_FALSE(off->enabled()) << "what was off stays off";
  test::stepFrames(scene, 5);
  EXPECT_EQ(files.size(), 1u) << "one capture per press";
  std::filesystem::current_path(previous);
}

}  // namespace
}  // namespace qt
