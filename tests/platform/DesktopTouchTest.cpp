// A touch screen on a desktop drives the same pointer as the mouse: the first
// finger presses where it went down and drags, further fingers are ignored.
#include <SDL2/SDL.h>
#include <gtest/gtest.h>

#include <cstdlib>

#include "platform/Backend.h"
#include "platform/Input.h"
#include "platform/Scene.h"
#include "tests/support/TestScene.h"

namespace qt {
namespace {

void pushFinger(Uint32 type, SDL_FingerID finger, float x, float y) {
  SDL_Event e{};
  e.type = type;
  e.tfinger.type = type;
  e.tfinger.touchId = 1;
  e.tfinger.fingerId = finger;
  e.tfinger.x = x;
  e.tfinger.y = y;
  e.tfinger.pressure = 1;
  ASSERT_EQ(SDL_PushEvent(&e), 1) << SDL_GetError();
}

TEST(DesktopTouch, TheFirstFingerIsThePointerPressedWhereItWentDown) {
  setenv("SDL_VIDEODRIVER", "offscreen", 0);
  test::TestEnvironment env("desktop-touch", 400, 800);
  LaunchOptions o;
  o.width = 400;
  o.height = 800;
  o.sizeGiven = true;
  auto backend = makeDesktopBackend();
  ASSERT_TRUE(backend->init(o, "touch")) << "no offscreen window";
  Scene scene;
  std::vector<AppEvent> events;
  const auto frame = [&] {
    scene.step(1.0f / 60);
    Input::beginFrame();
    backend->pollEvents(events);
  };
  frame();

  // Down and a long first motion in one frame, with a second finger tapping.
  pushFinger(SDL_FINGERDOWN, 7, 0.25f, 0.5f);
  pushFinger(SDL_FINGERMOTION, 7, 0.3f, 0.5f);
  pushFinger(SDL_FINGERDOWN, 8, 0.9f, 0.1f);
  pushFinger(SDL_FINGERUP, 8, 0.9f, 0.1f);
  pushFinger(SDL_FINGERMOTION, 7, 0.5f, 0.25f);
  frame();
  EXPECT_TRUE(Input::getMouseButtonDown(0));
  EXPECT_TRUE(Input::getMouseButton(0));
  EXPECT_FLOAT_EQ(Input::mousePosition().x, 100);  // where it went down
  EXPECT_FLOAT_EQ(Input::mousePosition().y, 400);

  frame();  // the motion that came with the press, and nothing of the other finger
  EXPECT_FALSE(Input::getMouseButtonDown(0));
  EXPECT_TRUE(Input::getMouseButton(0));
  EXPECT_FLOAT_EQ(Input::mousePosition().x, 200);
  EXPECT_FLOAT_EQ(Input::mousePosition().y, 600);

  pushFinger(SDL_FINGERUP, 7, 0.5f, 0.25f);
  frame();
  EXPECT_TRUE(Input::getMouseButtonUp(0));
  EXPECT_FALSE(Input::getMouseButton(0));
}

}  // namespace
}  // namespace qt
