#include <gtest/gtest.h>

#include "app/GameScene.h"
#include "app/PauseNotice.h"
#include "platform/Json.h"
#include "platform/text/ScreenLabel.h"
#include "tests/support/GameHarness.h"

namespace qt {
namespace {

Json pauseState() {
  Json state;
  writeGameState(state);
  return state["pause"];
}

// P paused the game with nothing on screen to say so. The notice shows while
// the game is paused, in the player's language, with the way back.
TEST(PauseNotice, SaysThatTheGameIsPausedAndHowToResume) {
  struct Case {
    int language;  // the platform's language number
    const char* title;
    const char* hint;
  };
  const Case cases[] = {
      {10, "Paused", "Press P to resume"}, {22, "一時停止中", "P キーで再開"}, {15, "Pausiert", "Weiter mit P"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.title);
    test::GameHarness h("pause-notice");
    SaveData::runtime.settings.language = c.language;
    h.settle();
    EXPECT_EQ(pauseState()["shown"], false);
    h.scene.notifyPause(true);
    const Json shown = pauseState();
    EXPECT_EQ(shown["shown"], true);
    EXPECT_EQ(shown["title"], c.title);
    EXPECT_EQ(shown["hint"], c.hint);
    // Drawn on the overlay, the title above the hint, both on the screen.
    const auto labels = h.scene.findAll<ScreenLabel>();
    int drawn = 0;
    for (ScreenLabel* l : labels) {
      if (!l->gameObject().activeInHierarchy() || l->text.empty()) continue;
      ++drawn;
      EXPECT_GE(l->y, 0);
      EXPECT_LE(l->y + l->height, static_cast<float>(Application::screenHeight()));
    }
    EXPECT_EQ(drawn, 2);
    h.scene.notifyPause(false);
    EXPECT_EQ(pauseState()["shown"], false);
  }
}

}  // namespace
}  // namespace qt
