// The notice that tells the player their progress is not kept: shown once,
// in their language, one after another, and reported in the state.
#include <gtest/gtest.h>

#include "app/SaveNoticeView.h"
#include "platform/SaveNotice.h"
#include "tests/support/GameHarness.h"

namespace qt {
namespace {

// Writes the state afresh on each call, so a result is a snapshot that later steps don't change.
// Indexing a missing entry yields null, which is what the test reads before anything is raised.
Json noticeState() {
  Json state;
  writeGameState(state);
  return state["saveNotice"];
}

// Looks among the texts reported in the state instead of the notice's own onScreen flag, so the
// two can be checked against each other. Key and object name must match on the same text; a text
// lacking either field counts as no match.
bool noticeOnScreen(const std::string& key) {
  Json state;
  writeGameState(state);
  for (const auto& text : state["texts"])
    if (text.value("key", "") == key && text.value("object", "").find("SaveNotice") != std::string::npos) return true;
  return false;
}

// Display time in frames at 60 steps a second, any fraction cut off: 2.5 seconds would give 150.
constexpr int kFramesShown = static_cast<int>(SaveNoticeView::kSecondsShown * 60);

TEST(SaveNotice, ARaisedNoticeIsShownOnceInThePlayersLanguageWithItsDetail) {
  const struct {
    int language;
    const char* opening;  // the start of the text in that language
  } cases[] = {{10, "Progress cannot be saved: the folder /x/y"},
               {15, "Der Fortschritt kann nicht gespeichert werden: In den Ordner /x/y"},
               {22, "進行を保存できません。フォルダー /x/y"}};
  for (const auto& c : cases) {
    test::GameHarness game("notice");
    SaveData::runtime.settings.language = c.language;
    EXPECT_TRUE(noticeState().is_null()) << "nothing raised yet";
    SaveNotice::raise(SaveNotice::kFolderNotWritable, "/x/y");
    SaveNotice::raise(SaveNotice::kFolderNotWritable, "/other");  // once per run
    ASSERT_EQ(SaveNotice::raised().size(), 1u);
    game.settle();
    game.step(60);
    const Json notice = noticeState();
    ASSERT_TRUE(notice.is_object()) << c.language;
    EXPECT_EQ(notice["key"], SaveNotice::kFolderNotWritable);
    // rfind from position 0 can match only at the very start, so this is a prefix test; the
    // wording after the folder is left open.
    EXPECT_EQ(notice["text"].get<std::string>().rfind(c.opening, 0), 0u) << notice["text"];
    EXPECT_EQ(notice["onScreen"], true);
    EXPECT_TRUE(noticeOnScreen(SaveNotice::kFolderNotWritable)) << c.language;

    // The 60 frames already stepped are the margin that carries this past the end of the display
    // time.
    game.step(kFramesShown);
    EXPECT_EQ(noticeState()["onScreen"], false);
    EXPECT_FALSE(noticeOnScreen(SaveNotice::kFolderNotWritable));
    game.step(kFramesShown);
    EXPECT_FALSE(noticeOnScreen(SaveNotice::kFolderNotWritable)) << "shown once, not again";
    EXPECT_EQ(noticeState()["key"], SaveNotice::kFolderNotWritable) << "the state still names it";
  }
}

TEST(SaveNotice, TwoNoticesFollowEachOtherAndTheStateNamesTheLatest) {
  test::GameHarness game("notices");
  SaveNotice::raise(SaveNotice::kSaveDamaged, "/d/progress.dat.broken");
  game.settle();
  game.step(30);
  EXPECT_TRUE(noticeOnScreen(SaveNotice::kSaveDamaged));
  SaveNotice::raise(SaveNotice::kWriteFailed, "/d");
  // The state switches to the newest notice at once, while the screen still holds the first.
  EXPECT_EQ(noticeState()["key"], SaveNotice::kWriteFailed);
  EXPECT_EQ(noticeState()["onScreen"], false) << "waits for the first one";
  EXPECT_NE(noticeState()["text"].get<std::string>().find("/d"), std::string::npos);
  // The first notice has had 30 frames already, so this outlasts it; the next 60 give the second
  // time to appear.
  game.step(kFramesShown);
  game.step(60);
  EXPECT_FALSE(noticeOnScreen(SaveNotice::kSaveDamaged));
  EXPECT_TRUE(noticeOnScreen(SaveNotice::kWriteFailed));
}

TEST(SaveNotice, FillPutsTheDetailWhereTheTextSaysAndLeavesOtherTextsAlone) {
  const struct {
    const char* text;
    const char* detail;
    const char* expected;
  } cases[] = {
      {"in {0}.", "/a b", "in /a b."},
      {"{0}", "", ""},
      {"no place for it", "/a", "no place for it"},
      {"{0} and {1}", "x", "x and {1}"},
  };
  // Only {0} is replaced, so {1} survives, and an empty detail leaves nothing in its place.
  for (const auto& c : cases) EXPECT_EQ(SaveNotice::fill(c.text, {"k", c.detail}), c.expected) << c.text;
}

}  // namespace
}  // namespace qt
