// The contract every board serves: a move applied as data does what the drag
// that made it did, a move no finger could make is refused without a trace,
// the board alone knows whether a drag is under way, and a move survives its
// trip through JSON.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "puzzles/black/rules/BlackBoard.h"
#include "puzzles/common/PuzzleFace.h"
#include "puzzles/green/rules/GreenBoard.h"
#include "puzzles/red/rules/RedBoard.h"
#include "tests/black_rules/BlackTestLevels.h"
#include "tests/red_rules/RedTestBoards.h"

namespace qt {
namespace {

// ---- black

// Two moons of one drop each; the first line opens the ocean.
BlackBoard twoMoons() { return blacktest::makeBoard({{{-2, 1}, 1}, {{2, 1}, 1}}); }

// Compares two boards through what they report: lines, drops, score, ocean and win. The line count
// is an ASSERT because the loop indexes both lists by the first board's length, and a mismatch
// leaves this helper, not the calling test. The moon loop has no such check, so both boards must
// come from the same level. The text in `when` names the step that failed.
void expectSameBlack(const BlackBoard& a, const BlackBoard& b, const std::string& when) {
  ASSERT_EQ(a.lines().size(), b.lines().size()) << when;
  for (size_t i = 0; i < a.lines().size(); ++i) {
    EXPECT_EQ(a.lines()[i].startStar, b.lines()[i].startStar) << when;
    EXPECT_EQ(a.lines()[i].endStar, b.lines()[i].endStar) << when;
    EXPECT_EQ(a.lines()[i].start, b.lines()[i].start) << when;
  }
  for (size_t i = 0; i < a.moons().size(); ++i) EXPECT_EQ(a.moons()[i].dropCount, b.moons()[i].dropCount) << when;
  EXPECT_EQ(a.currentPuzzleScore(), b.currentPuzzleScore()) << when;
  EXPECT_EQ(a.oceanIsOpen(), b.oceanIsOpen()) << when;
  EXPECT_EQ(a.won(), b.won()) << when;
}

TEST(BlackMoveContract, AMoveAppliedDoesWhatTheDragThatMadeItDid) {
  BlackBoard dragged = twoMoons();
  BlackBoard applied = twoMoons();
  // Asked of the board, since the ocean takes part in lines under an index of its own beside the
  // two moons.
  const int ocean = dragged.oceanIndex();
  // Released beside the moon and in the ocean's region, not on a centre.
  const struct {
    int from;
    Vector2 release;
    int to;
  } drags[] = {{0, {2.4f, 1.5f}, 1}, {1, {0.5f, -5.0f}, ocean}};
  // Both boards keep their state across the loop, so the order of the drags counts: the second
  // line may end in the ocean only because the first one opened it.
  for (const auto& d : drags) {
    ASSERT_TRUE(dragged.dragStart(d.from));
    // A drag takes three calls in this order: dragStart claims the moon, beginLine gives the
    // line's state, and lineDragEnd turns the release point into an end moon or refuses it.
    BlackLineState line = dragged.beginLine(d.from);
    const BlackLineReport live = dragged.lineDragEnd(line, d.release);
    ASSERT_TRUE(live.accepted);
    ASSERT_EQ(live.endMoon, d.to);
    // The replay gets only the two indices that the live release resolved. The point (2.4, 1.5)
    // lies about 0.64 from the moon at (2, 1), so it arrives here as {0, 1}.
    const BlackLineReport replayed = applied.apply(LineMove{live.startMoon, live.endMoon});
    EXPECT_TRUE(replayed.accepted);
    EXPECT_EQ(replayed.victory, live.victory);
    EXPECT_EQ(replayed.oceanOpened, live.oceanOpened);
    expectSameBlack(dragged, applied, "after the line to " + std::to_string(d.to));
  }
  // The loop proves only that the two boards agree; this proves that they agree on a win, one line
  // having left each of the one-drop moons.
  EXPECT_TRUE(applied.won());
}

TEST(BlackMoveContract, AMoveNoFingerCouldMakeIsRefusedAndChangesNothing) {
  BlackBoard board = twoMoons();
  const int ocean = board.oceanIndex();
  const struct {
    const char* name;
    LineMove move;
  } cases[] = {
      {"from no moon", {-1, 1}},           {"to no moon", {0, 7}},
      {"from the ocean", {ocean, 0}},      {"onto itself", {0, 0}},
      {"into a closed ocean", {0, ocean}},
  };
  // One board goes through every case and is compared with a fresh one after each, so a trace left
  // by a refusal is reported under the name of the case that left it.
  for (const auto& c : cases) {
    EXPECT_FALSE(board.apply(c.move).accepted) << c.name;
    expectSameBlack(board, twoMoons(), c.name);
  }
  ASSERT_TRUE(board.apply(LineMove{0, 1}).accepted);
  // The accepted line has changed the board, so a fresh one no longer serves for comparison; this
  // copy holds the state that the repeated line must leave alone.
  const BlackBoard once = board;
  EXPECT_FALSE(board.apply(LineMove{0, 1}).accepted) << "a moon that has sent its drops";
  expectSameBlack(board, once, "the same line twice");
}

TEST(BlackMoveContract, TheBoardKnowsTheDragFromPressToRelease) {
  BlackBoard board = twoMoons();
  EXPECT_FALSE(board.isDragging());
  EXPECT_FALSE(board.dragStart(board.oceanIndex())) << "the ocean starts no line";
  EXPECT_FALSE(board.dragStart(5));
  ASSERT_TRUE(board.dragStart(1));
  EXPECT_TRUE(board.isDragging());
  EXPECT_EQ(board.dragMoon(), 1);
  BlackLineState line = board.beginLine(1);
  // The point (4, 6) is over 5 units from both moons, the nearer one standing at (2, 1), so the
  // release finds no end for the line.
  EXPECT_FALSE(board.lineDragEnd(line, {4.0f, 6.0f}).accepted);
  EXPECT_FALSE(board.isDragging()) << "a refused release ends the drag too";
  // That this press is taken also shows that the refused release left nothing behind to block the
  // next drag.
  ASSERT_TRUE(board.dragStart(0));
  board.dragCancel();
  EXPECT_FALSE(board.isDragging());

  // The win is reached through apply alone, with no drag, and must still close the board to
  // fingers.
  ASSERT_TRUE(board.apply(LineMove{0, 1}).accepted);
  ASSERT_TRUE(board.apply(LineMove{1, board.oceanIndex()}).accepted);
  ASSERT_TRUE(board.won());
  EXPECT_FALSE(board.dragStart(0)) << "a won board takes no drag";
}

// ---- green

std::vector<GreenTreeState> ringOfThree(int kami) {
  std::vector<GreenTreeState> trees;
  for (int i = 0; i < 3; ++i) {
    // The trees stand on the unit circle at 0, 120 and 240 degrees. The centre is 1 away from
    // each, inside every radius of 1.6, so a space there touches all three.
    const float a = 6.2831853f * static_cast<float>(i) / 3.0f;
    trees.push_back({{std::cos(a), std::sin(a)}, 1.6f, kami, false});
  }
  return trees;
}

TEST(GreenMoveContract, AMoveIsARealReleaseOnlyWithKamiHoldingTreesInOrder) {
  GreenBoard board(ringOfThree(1));
  GreenBoard released(ringOfThree(1));
  // The trees come back in ascending index order, the same order that a DropMove must keep.
  const std::vector<int> close = released.closeTrees({0, 0});
  ASSERT_EQ(close, (std::vector<int>{0, 1, 2}));
  // Each tree starts with one kami, so this drop empties trees 0 and 1 and leaves tree 2 as the
  // only holder for the refusals below.
  const GreenDropReport live = released.dropSpace({0, 1});
  const GreenDropReport applied = board.apply(DropMove{{0, 1}});
  ASSERT_TRUE(applied.accepted);
  EXPECT_EQ(applied.position, live.position);
  EXPECT_EQ(applied.sends, live.sends);
  EXPECT_EQ(board.currentPuzzleScore(), 1);

  const struct {
    const char* name;
    std::vector<int> trees;
  } cases[] = {
      {"a tree that has given its kami", {0, 2}},
      {"out of tree order", {2, 1}},
      {"one tree twice", {2, 2}},
      {"a tree the board lacks", {2, 3}},
      {"a negative index", {-1, 2}},
      {"one tree", {2}},
      {"no tree", {}},
  };
  // The cases share the board after its one accepted drop. Every list but the empty one names tree
  // 2, so a refusal that took kami before noticing the fault in the list would show in that tree's
  // count.
  for (const auto& c : cases) {
    EXPECT_FALSE(board.apply(DropMove{c.trees}).accepted) << c.name;
    EXPECT_EQ(board.currentPuzzleScore(), 1) << c.name;
    EXPECT_EQ(board.trees()[2].kami, 1) << c.name;
  }
}

TEST(GreenMoveContract, TheBoardKnowsTheDragUntilTheRelease) {
  GreenBoard board(ringOfThree(1));
  ASSERT_TRUE(board.dragStart());
  EXPECT_TRUE(board.isDragging());
  EXPECT_FALSE(board.dragStart()) << "one space at a time";
  // A single tree is too few for a space, which makes this a refused release.
  EXPECT_FALSE(board.dropSpace({0}).accepted);
  EXPECT_FALSE(board.isDragging()) << "a refused release ends the drag too";
  ASSERT_TRUE(board.dragStart());
  board.dragCancel();
  EXPECT_FALSE(board.isDragging());
}

// ---- red

TEST(RedMoveContract, AMoveAppliedReleasesLikeTheDragThatDrewIt) {
  const struct {
    const char* types;
    int length;
  } cases[] = {{"spme", 4}, {"spme", 3}, {"sqe", 3}, {"sepme", 5}, {"s", 1}};
  for (const auto& c : cases) {
    RedBoard board = test::strip(c.types);
    const std::vector<int> path = test::upTo(c.length);
    // Replay gives the expected result before apply runs. The cases mix paths that cover the whole
    // strip with ones that stop short, so a path need not solve the board to count as released.
    const RedRelease expected = board.replay(path);
    const RedRelease r = board.apply(PathMove{path});
    EXPECT_TRUE(r.released) << c.types << " " << c.length;
    EXPECT_EQ(r.solved, expected.solved) << c.types << " " << c.length;
    EXPECT_EQ(r.number, expected.number) << c.types << " " << c.length;
    // The score is the path's length less two, solved or not: four triangles give 2 and a lone
    // start triangle gives -1.
    EXPECT_EQ(board.currentPuzzleScore(), c.length - 2) << c.types << " " << c.length;
    // Only a solving path stays on the board; after any other release the path is empty again.
    EXPECT_EQ(board.path(), expected.solved ? path : std::vector<int>{}) << c.types << " " << c.length;
    EXPECT_FALSE(board.isDragging()) << c.types << " " << c.length;
  }
}

TEST(RedMoveContract, APathNoFingerCouldDrawIsRefusedAndChangesNothing) {
  const struct {
    const char* name;
    std::vector<int> triangles;
  } cases[] = {
      {"no triangle", {}},
      {"not from a start triangle", {1, 2, 3}},
      {"a jump over a triangle", {0, 2, 3}},
      {"back onto the triangle before", {0, 1, 0}},
      {"one triangle twice", {0, 1, 1}},
      {"a triangle the board lacks", {0, 9}},
  };
  for (const auto& c : cases) {
    // Each case gets its own board with one accepted release behind it. The path 0, 1, 2 scores 3
    // - 2 = 1, and that score and number must outlive the refusal.
    RedBoard board = test::strip("sppe");
    ASSERT_TRUE(board.apply(PathMove{{0, 1, 2}}).released);  // a score of 1 stands
    const RedRelease r = board.apply(PathMove{c.triangles});
    EXPECT_FALSE(r.released) << c.name;
    EXPECT_FALSE(board.isDragging()) << c.name;
    EXPECT_TRUE(board.path().empty()) << c.name;
    EXPECT_FALSE(board.onPath(0)) << c.name;
    EXPECT_EQ(board.currentPuzzleScore(), 1) << c.name;
    EXPECT_EQ(board.number(), 1) << c.name;
  }
  // Here the path itself is drawable; the drag under way is the reason for the refusal, and the
  // finger's path must stay as it was.
  RedBoard drawing = test::strip("sppe");
  ASSERT_EQ(drawing.pathDragStart(0), RedPathChange::Started);
  EXPECT_FALSE(drawing.apply(PathMove{{0, 1}}).released) << "not while a finger draws";
  EXPECT_EQ(drawing.path(), std::vector<int>{0});
}

// ---- JSON

TEST(PuzzleMoveJson, EveryKindGoesThroughJsonAndBack) {
  // The empty DropMove is one the green board refuses, yet it must survive: the JSON layer checks
  // a move's shape, and the board judges whether it can be played.
  const PuzzleMove moves[] = {LineMove{0, 3}, LineMove{4, 0}, DropMove{{1, 2}}, DropMove{{}}, PathMove{{0, 1, 2}}};
  for (const PuzzleMove& m : moves) {
    const Json value = PuzzleFace::moveToJson(m);
    // Goes through text and a fresh parse, not just the Json value, so numbers and lists must
    // survive being written out.
    const std::optional<PuzzleMove> back = PuzzleFace::moveFromJson(Json::parse(json::compact(value)));
    ASSERT_TRUE(back) << json::compact(value);
    EXPECT_TRUE(*back == m) << json::compact(value);
  }
  // Pins the key names, because the keys alone tell the kinds apart on reading and no separate tag
  // is written.
  EXPECT_EQ(PuzzleFace::moveToJson(LineMove{2, 5}), Json::parse(R"({"from":2,"to":5})"));
  EXPECT_EQ(PuzzleFace::moveToJson(DropMove{{0, 3}}), Json::parse(R"({"trees":[0,3]})"));
  EXPECT_EQ(PuzzleFace::moveToJson(PathMove{{4, 1}}), Json::parse(R"({"triangles":[4,1]})"));
}

TEST(PuzzleMoveJson, AValueOfNoKindsShapeGivesNothing) {
  // The texts cover values that are no object, a missing key, a string or a fraction for an index,
  // keys of two kinds mixed, something other than a list, and an unknown key. Each must give an
  // empty result, not a move with defaults filled in.
  for (const char* text : {"null", "[]", "3", R"({"from":1})", R"({"from":1,"to":"2"})", R"({"from":1.5,"to":2})",
                           R"({"from":1,"to":2,"trees":[]})", R"({"trees":[1,"x"]})", R"({"trees":[1.5]})",
                           R"({"trees":{}})", R"({"triangles":null})", R"({"path":[0,1]})"})
    EXPECT_FALSE(PuzzleFace::moveFromJson(Json::parse(text))) << text;
}

}  // namespace
}  // namespace qt
