// The black face as a view of its board, at the screen shapes the game meets:
// 9:16 (a phone), 3:8 (a tall narrow phone, the narrowest face) and 3:4 (a
// tablet, the widest).
#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "app/GameScene.h"
#include "core/FaceSize.h"
#include "platform/Json.h"
#include "puzzles/black/PuzzleBlackDrop.h"
#include "puzzles/black/PuzzleBlackMoon.h"
#include "puzzles/black/SolutionButtonBlack.h"
#include "tests/black_face/BlackFaceWorld.h"
#include "tests/support/ScreenShapes.h"

namespace qt {
namespace {

using namespace test;

// Takes a new snapshot of the running game on each call. A Json returned earlier does not follow
// later moves, so tests call this again after every action they want to observe.
Json gameState() {
  Json state;
  writeGameState(state);
  return state;
}

// Points are stored in the state as arrays with x first and y second.
Vector2 xy(const Json& point) { return {point[0].get<float>(), point[1].get<float>()}; }

TEST(BlackFaceView, TutorialLinesRunFromMoonToMoonWhereTheMoonsAreDrawn) {
  for (const ScreenShape& shape : SCREEN_SHAPES) {
    // 00_00_02 is wide enough to be squeezed on the narrowest face.
    BlackFaceWorld w(std::string("black-tutorial-") + shape.name, 0, 0, 2, shape.width, shape.height);
    const Json state = gameState();
    const Json& face = state["face"];
    ASSERT_EQ(face["tutorialLines"].size(), 1u) << shape.name;
    for (const Json& line : face["tutorialLines"]) {
      // The line's two ends are used as positions in the moons array, so that array has to be in
      // moon index order.
      const Vector2 from = xy(face["moons"][line["from"].get<size_t>()]["position"]);
      const Vector2 to = xy(face["moons"][line["to"].get<size_t>()]["position"]);
      EXPECT_LT(Vector2::distance(xy(line["start"]), from), 1e-4f) << shape.name;
      EXPECT_LT(Vector2::distance(xy(line["end"]), to), 1e-4f) << shape.name;
    }
  }
}

// A release 1.0 from a moon, nearer to it than to any other and outside the
// ocean's region, for a line from `from`.
std::optional<Vector2> releaseOneAway(const BlackBoard& board, int from, int to) {
  // Tries the four points exactly 1.0 above, right, left and below the moon and returns the first
  // that the board accepts for it. For a moon at (1, 2) these are (1, 3), (2, 2), (0, 2) and (1,
  // 1). Empty means that none of the four would end the line there, which the store preview test
  // expects.
  const Vector2 centre = board.moons()[static_cast<size_t>(to)].position;
  for (const Vector2 dir : {Vector2(0, 1), Vector2(1, 0), Vector2(-1, 0), Vector2(0, -1)}) {
    const Vector2 p = centre + dir;
    // Each direction gets a fresh line, so nothing a failed attempt wrote into the state carries
    // over to the next one.
    BlackLineState line = board.beginLine(from);
    // Starts as the source moon, so if the board leaves it untouched it cannot pass for the
    // target.
    int found = from;
    bool snap = true;
    // Acceptance alone is not enough: the point may lie nearer to a different moon, and then the
    // line would end there.
    if (board.lineCanDrop(line, p, found, snap) && found == to) return p;
  }
  return std::nullopt;
}

// The moon counts read by --state: every numeral shown, by the moon it names.
std::map<int, Json> countTexts(const Json& state) {
  std::map<int, Json> out;
  for (const Json& t : state["texts"]) {
    const std::string path = t["object"];
    const size_t at = path.find("/Moon_");
    // Both parts of the path are required, so other texts under a moon, and counts that belong to
    // something else, are left out.
    if (at == std::string::npos || path.find("/Count/") == std::string::npos) continue;
    // Skips the six characters of "/Moon_"; stoi then reads digits up to the next slash, so
    // "/Moon_12/Count/" gives 12. A second text for the same moon would replace the first.
    out[std::stoi(path.substr(at + 6))] = t;
  }
  return out;
}

// While a line is drawn each moon holding drops shows how many, as a numeral
// big enough to read, beside its own body and off every other moon; before
// the press, after the release and on an emptied moon there is none.
TEST(BlackFaceView, MoonCountsShowWhileALineIsDrawn) {
  for (const ScreenShape& shape : SCREEN_SHAPES) {
    SCOPED_TRACE(shape.name);
    BlackFaceWorld w(std::string("black-counts-") + shape.name, 0, 0, 3, shape.width, shape.height);
    // A long wait first, so that a numeral appearing late without any press would be caught too.
    w.h.step(200);
    EXPECT_TRUE(countTexts(gameState()).empty()) << "no counts before a press";

    // Presses a moon, pulls the pointer a little away and takes the snapshot with the button still
    // down, because the counts exist only during a drag. The caller has to release.
    const auto dragAndLook = [&](int from) {
      const Vector3 a = w.at(from);
      w.h.press(a.x, a.y);
      w.h.moveTo(a.x + 0.6f, a.y - 0.9f, 4);
      return gameState();
    };
    // Round 0 looks at the drops as authored; round 1 looks again after a line from moon 1 to moon
    // 2, when one moon is empty and another has grown.
    for (int round = 0; round < 2; ++round) {
      SCOPED_TRACE("round " + std::to_string(round));
      const Json state = dragAndLook(round == 0 ? 0 : 2);
      const Json& moons = state["face"]["moons"];
      const std::map<int, Json> counts = countTexts(state);
      for (const Json& moon : moons) {
        const int i = moon["index"];
        // The expected number comes from the board, so a numeral that was not refreshed after a
        // line fails here.
        const int drops = w.face()->getBoard().moons()[static_cast<size_t>(i)].dropCount;
        if (moon["isOcean"].get<bool>() || drops == 0) {
          EXPECT_EQ(counts.count(i), 0u) << "moon " << i << " holds nothing to count";
          continue;
        }
        ASSERT_EQ(counts.count(i), 1u) << "moon " << i << " shows its count";
        const Json& t = counts.at(i);
        EXPECT_EQ(t["text"], std::to_string(drops));
        // The corners of the drawn text give both its height, for legibility, and its centre, for
        // its place among the moons.
        const Vector2 lo = xy(t["min"]), hi = xy(t["max"]);
        EXPECT_GE(hi.y - lo.y, 0.25f) << "readable at a glance";
        const Vector2 centre = (lo + hi) * 0.5f;
        // The numeral's centre must be within 1.0 of its own moon and more than 0.6 from the
        // others. The ocean is left out of the second check.
        for (const Json& other : moons) {
          const float d = (centre - xy(other["position"])).magnitude();
          if (other["index"] == i)
            EXPECT_LT(d, 1.0f) << "beside its own moon";
          else if (!other["isOcean"].get<bool>())
            EXPECT_GT(d, 0.6f) << "clear of moon " << other["index"];
        }
      }
      if (round == 0) {
        w.h.release();  // on empty sky: the line is refused
        w.h.step(2);
        EXPECT_TRUE(countTexts(gameState()).empty()) << "no counts after the release";
        w.line(1, 2);  // moon 2 (four drops) takes moon 1's one
        w.h.step(120);
        // Makes sure that round 1 really has an emptied moon, so that the check for a missing
        // numeral is put to use.
        EXPECT_EQ(w.face()->getBoard().moons()[1].dropCount, 0);
      } else {
        w.h.release();
      }
    }
  }
}

TEST(BlackFaceView, AStorePreviewsBoardLeavesTheNextBoardItsOwnSnapRadius) {
  {
    // Lives in its own block so that this world is gone before the next ones are built; a preview
    // radius left behind in shared state would then show in their boards.
    BlackFaceWorld previews("black-previews", 0, 0, 5, 1080, 1920, "store-previews");
    ASSERT_NE(previews.face(), nullptr);
    EXPECT_FLOAT_EQ(previews.face()->getBoard().settings().snapRadius, BlackBoard::MOON_SNAPRADIUS_STOREPREVIEWS);
    EXPECT_FALSE(releaseOneAway(previews.face()->getBoard(), 0, 2).has_value()) << "1.0 is too far in previews";
  }
  for (const ScreenShape& shape : SCREEN_SHAPES) {
    BlackFaceWorld w(std::string("black-after-previews-") + shape.name, 0, 0, 5, shape.width, shape.height);
    PuzzleBlackFace* face = w.face();
    EXPECT_FLOAT_EQ(face->getBoard().settings().snapRadius, 1.3f) << shape.name;
    // The same distance of 1.0 that previews refuse lies within the normal radius of 1.3, so a
    // point must be found now.
    const std::optional<Vector2> release = releaseOneAway(face->getBoard(), 0, 2);
    ASSERT_TRUE(release.has_value()) << shape.name;
    const Vector2 start = face->getBoard().moons()[0].position;
    // Asking the board is not enough: the drag proves that the running game snaps at this distance
    // as well.
    w.h.drag(start, *release, 8);
    w.h.step(3);
    EXPECT_EQ(face->lineList.size(), 1u) << shape.name << ": a release 1.0 away snaps";
  }
}

TEST(BlackFaceView, StateReportsScoreIconsCardHintButtonAndDancers) {
  for (const ScreenShape& shape : SCREEN_SHAPES) {
    BlackFaceWorld w(std::string("black-state-") + shape.name, 0, 3, 0, shape.width, shape.height);
    PuzzleBlackFace* face = w.face();
    ASSERT_NE(face, nullptr);
    Json state = gameState();
    // Refers into state, so it must not be read once state is assigned a new snapshot further
    // down.
    const Json& before = state["face"];
    EXPECT_EQ(before["scoreIcons"]["allowed"], face->getIdealPuzzleScore()) << shape.name;
    EXPECT_EQ(before["scoreIcons"]["filled"], 0);
    EXPECT_TRUE(before["card"].is_null());
    ASSERT_TRUE(before["hintButton"].is_object());
    EXPECT_EQ(before["hintButton"]["visible"], false) << "no hints on a first play";
    EXPECT_EQ(before["hintButton"]["step"], 0);
    ASSERT_EQ(before["dancers"].size(), face->getBoard().dancers().size());
    ASSERT_FALSE(before["dancers"].empty());
    EXPECT_EQ(before["dancers"][0]["atMoon"], face->getBoard().dancers()[0].startMoon);

    // The solution's name has to match the universe, world and element given to the world above:
    // 0, 3 and 0.
    const auto solution = PuzzleBlackSolution::load("00_03_00");
    ASSERT_TRUE(solution);
    const BlackSolutionStep first = solution->datas.front();
    const std::optional<Vector2> release = face->getBoard().releasePointFor(first.from, first.to);
    ASSERT_TRUE(release.has_value());
    w.h.drag(face->getBoard().moons()[static_cast<size_t>(first.from)].position, *release, 8);
    w.h.step(3);
    state = gameState();
    // The filled icons follow the number of start moons, not the number of lines: a second line
    // from a moon already counted would fill nothing more.
    EXPECT_EQ(state["face"]["scoreIcons"]["filled"], face->getBoard().startMoons().size()) << shape.name;
    EXPECT_EQ(state["face"]["hintButton"]["step"], 1);
    // Taken after the drag, so it shows where the board has put the dancer by now; the snapshot
    // must agree.
    const BlackDancerState& dancer = face->getBoard().dancers()[0];
    EXPECT_EQ(state["face"]["dancers"][0]["killed"], dancer.killed);
    EXPECT_EQ(state["face"]["dancers"][0]["atMoon"], dancer.getCurrentMoon());
    // Every dancer view shows its board dancer: where it dances and with how many drops.
    ASSERT_EQ(face->dancerList.size(), face->getBoard().dancers().size());
    // Views and board dancers are paired by position, so dancerList has to keep the board's order.
    for (size_t d = 0; d < face->dancerList.size(); ++d) {
      const BlackDancerState& rule = face->getBoard().dancers()[d];
      EXPECT_EQ(face->dancerList[d]->getCurrentMoon()->index, rule.getCurrentMoon()) << shape.name << " " << d;
      EXPECT_EQ(face->dancerList[d]->dropCount(), rule.dropCount) << shape.name << " " << d;
    }

    // Starts at 1 because the first step was drawn above.
    for (size_t i = 1; i < solution->datas.size(); ++i) {
      const BlackSolutionStep step = solution->datas[i];
      const std::optional<Vector2> r = face->getBoard().releasePointFor(step.from, step.to);
      ASSERT_TRUE(r.has_value());
      w.h.drag(face->getBoard().moons()[static_cast<size_t>(step.from)].position, *r, 8);
      w.h.step(3);
    }
    ASSERT_TRUE(face->isPuzzleFinished()) << shape.name;
    // The card comes 0.17 s per moon plus 4 s after the last line, so this leaves half a second to
    // spare.
    w.seconds(0.17f * static_cast<float>(face->moonList.size()) + 4.5f);
    state = gameState();
    EXPECT_EQ(state["face"]["card"], "vocabulary") << shape.name;
    EXPECT_EQ(state["face"]["hintButton"]["visible"], false) << "the end hides the hint button";
  }
}

// Any winning play whose score is `score`, by a depth-first walk over the lines.
std::vector<BlackSolutionStep> winningPlay(const BlackBoard& start, int score) {
  // Searches depth first, trying every ordered pair of different moons at each board. The result
  // lists the lines in the order they are to be drawn, and is empty when no play was found.
  const int moons = static_cast<int>(start.moons().size());
  std::vector<BlackSolutionStep> plan;
  // Shared by the whole search and spent one per board visited. Once it runs out every deeper call
  // fails, so an empty result can also mean that the search gave up.
  int budget = 100000;
  // A lambda cannot name itself, so it is handed itself as the first argument in order to recurse.
  const auto find = [&](auto&& self, const BlackBoard& b) -> bool {
    if (--budget < 0) return false;
    for (int from = 0; from < moons; ++from)
      for (int to = 0; to < moons; ++to) {
        if (from == to) continue;
        // Each attempt works on its own copy, so a refused line or a dead end leaves the current
        // board as it was and needs no undoing.
        BlackBoard next = b;
        const BlackLineReport report = next.tryLine(from, to);
        if (!report.accepted) continue;
        plan.push_back({from, to});
        // A winning board is not searched further: with the right score the plan is complete, with
        // another score the line is dropped and the next pair is tried.
        if (report.victory ? next.currentPuzzleScore() == score : self(self, next)) return true;
        // Keeps the plan equal to the path from the start to the current board, so after a failed
        // search it is empty again.
        plan.pop_back();
      }
    return false;
  };
  return find(find, start) ? plan : std::vector<BlackSolutionStep>{};
}

// Won with a start moon over the ideal: the extra icon shows beyond the row,
// the element is only completed and the replay card follows; the replay shows
// the hint button, and a tap draws the hint of its first step.
// Played on the first level of world 0 without tutorial lines that allows it.
TEST(BlackFaceView, StateReportsTheOverflowTheReplayCardAndTheHint) {
  // Stays at −1 until a suitable level is found; it also ends the search loop at the first match.
  int element = -1;
  {
    BlackFaceWorld probe("black-over-probe", 0, 0, 0);
    const int count = Main::Instance().getWorldEditor().elementCount();
    for (int e = 0; e < count && element < 0; ++e) {
      // The current element has to be set before the face is created, as the face is built for
      // whichever element is current.
      SaveData::runtime.setSaveCache({0, 0, e});
      probe.h.box().createFace(Direction::left, FaceSelector::FaceType::Puzzle);
      probe.h.settle();
      PuzzleBlackFace* face = probe.face();
      // Tutorial lines hide the hint button.
      if (face && !face->moonList.empty() && face->tutorialLineList.empty() &&
          !winningPlay(face->getBoard(), face->getIdealPuzzleScore() + 1).empty())
        element = e;
    }
  }
  ASSERT_GE(element, 0) << "no level of world 0 can be won with one start moon over its ideal";
  for (const ScreenShape& shape : SCREEN_SHAPES) {
    SCOPED_TRACE(shape.name);
    BlackFaceWorld w(std::string("black-over-") + shape.name, 0, 0, element, shape.width, shape.height);
    PuzzleBlackFace* face = w.face();
    ASSERT_NE(face, nullptr);
    const int ideal = face->getIdealPuzzleScore();
    // Planned again for each shape, because the probe ran at one screen size only and the face's
    // own board is what gets played.
    const std::vector<BlackSolutionStep> plan = winningPlay(face->getBoard(), ideal + 1);
    ASSERT_FALSE(plan.empty()) << "element " << element << " can be won one over its ideal on every shape";
    // Sets a known progress below Completed before playing, so the Completed read afterwards must
    // come from this win.
    SaveData::runtime.setCurrentElementProgress(Element::Progress::Unlocked);
    for (const BlackSolutionStep& step : plan) {
      const std::optional<Vector2> release = face->getBoard().releasePointFor(step.from, step.to);
      ASSERT_TRUE(release.has_value());
      w.h.drag(face->getBoard().moons()[static_cast<size_t>(step.from)].position, *release, 8);
      w.h.step(3);
    }
    ASSERT_TRUE(face->isPuzzleFinished());
    EXPECT_EQ(face->getCurrentPuzzleScore(), ideal + 1);
    EXPECT_EQ(SaveData::runtime.getCurrentElementProgress(), Element::Progress::Completed);
    Json state = gameState();
    EXPECT_EQ(state["face"]["scoreIcons"]["allowed"], ideal);
    // The row is capped at the ideal: with an ideal of 3 and a score of 4 the state reads 3
    // allowed, 3 filled and 1 overflow.
    EXPECT_EQ(state["face"]["scoreIcons"]["filled"], ideal);
    EXPECT_EQ(state["face"]["scoreIcons"]["overflow"], 1) << "the start moon over the ideal shows beyond the row";
    w.seconds(0.17f * static_cast<float>(face->moonList.size()) + 4.5f);
    EXPECT_EQ(gameState()["face"]["card"], "replay");

    // The replay swipe builds the level again with its colours.
    SwipeController& swipes = w.h.swipes();
    // Checks that the left swipe leads back to the same element and is open before running its
    // command directly, without a pointer gesture.
    ASSERT_EQ(swipes.leftSwipe().command(), Swipe::Commands::currentElement);
    ASSERT_TRUE(swipes.leftSwipe().allowed());
    swipes.executeSwipeCommand(Direction::left, swipes.leftSwipe().command());
    w.h.settle();
    // The hint button needs time to ease in after the face has been rebuilt.
    w.seconds(2.5f);
    state = gameState();
    ASSERT_TRUE(state["face"]["hintButton"].is_object());
    EXPECT_EQ(state["face"]["hintButton"]["visible"], true) << "a replay offers the hint";
    EXPECT_EQ(state["face"]["hintButton"]["step"], 0);
    EXPECT_EQ(state["face"]["hintButton"]["hintLines"], 0);
    EXPECT_LT(std::fabs(xy(state["face"]["hintButton"]["position"]).x), FaceSize::Instance().boxWidth() / 2)
        << "the button lies on the face";
    // The face is looked up again, since the earlier pointer belongs to the face from before the
    // swipe.
    w.face()->getSolutionButton()->OnMonoMouseUp();
    EXPECT_EQ(gameState()["face"]["hintButton"]["hintLines"], 1);
  }
}

}  // namespace
}  // namespace qt
