// Levels built on the rules' exact boundaries: the board, the solver and the
// release the game takes must agree on them at every face width.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "core/AspectScaler.h"
#include "puzzles/black/rules/BlackGeometry.h"
#include "puzzles/black/rules/BlackSolver.h"
#include "tests/black_rules/BlackTestLevels.h"

namespace qt {
namespace {

using blacktest::BoundaryLevel;
using blacktest::boundaryLevels;
using blacktest::makeBoard;
using blacktest::makeLevel;

TEST(BlackBoundaryLevels, SolverProvesTheHandMinimumAtEveryWidth) {
  for (const BoundaryLevel& c : boundaryLevels()) {
    for (const float width : BlackSolver::faceWidths()) {
      if (width < c.narrowestWidth) continue;
      BlackBoardSettings settings;
      settings.boxWidth = width;
      const BlackSolveResult result = BlackSolver::solve(c.level, settings);
      ASSERT_TRUE(result.solvable) << c.name << " at width " << width;
      EXPECT_TRUE(result.complete) << c.name;
      EXPECT_EQ(result.minimumScore, c.minimum) << c.name << " at width " << width;
      EXPECT_TRUE(BlackSolver::replay(BlackBoard::fromLevel(c.level, settings), result.solution)) << c.name;
    }
  }
  // Squeezed onto a 6-wide face the collinear level's middle moon passes its
  // lower neighbour too closely on the way to the ocean: no solution there.
  const BlackLevelCheck collinear = BlackSolver::checkLevel(boundaryLevels()[0].level);
  EXPECT_FALSE(collinear.ok);
  EXPECT_NE(collinear.problem.find("width 6:"), std::string::npos) << collinear.problem;
  const BlackLevelCheck ocean = BlackSolver::checkLevel(boundaryLevels()[1].level);
  EXPECT_TRUE(ocean.ok) << ocean.problem;
}

TEST(BlackBoundaryLevels, CollinearLinesMeetInTheMiddleInEitherOrder) {
  for (const bool outerFirst : {true, false}) {
    BlackBoard board = makeBoard({{{-2.5f, 2.5f}, 1}, {{-2, -1}, 3}, {{-1.75f, -2.75f}, 1}}, 2);
    const int first = outerFirst ? 0 : 2;
    const int second = outerFirst ? 2 : 0;
    ASSERT_TRUE(board.tryLine(first, 1).accepted);
    EXPECT_TRUE(board.tryLine(second, 1).accepted) << "a line on the same straight line does not cross";
    const BlackLineReport last = board.tryLine(1, board.oceanIndex());
    ASSERT_TRUE(last.victory);
    EXPECT_EQ(board.currentPuzzleScore(), 2);
  }
}

TEST(BlackBoundaryLevels, ReleaseJustAboveTheOceanRegionFindsTheMoonThere) {
  BlackBoard board = makeBoard({{{0, -5}, 3}, {{-2, 2}, 1}, {{2, 2}, 1}});
  int found = -1;
  bool snap = true;
  BlackLineState line = board.beginLine(1);
  board.lineCanDrop(line, {0, -5}, found, snap);
  EXPECT_EQ(found, board.oceanIndex()) << "the moon's own centre lies in the ocean's region";

  const std::optional<Vector2> release = board.releasePointFor(2, 0);
  ASSERT_TRUE(release.has_value());
  EXPECT_FALSE(BlackBoard::inOceanRegion(*release));
  EXPECT_LT(Vector2::distance(*release, {0, -5}), BlackBoard::MOON_SNAPRADIUS);

  ASSERT_TRUE(board.tryLine(1, 2).accepted);
  BlackLineState drag = board.beginLine(2);
  EXPECT_TRUE(board.lineDragEnd(drag, {0.1f, -4.4f}).accepted) << "a release 0.6 above the moon";
  EXPECT_TRUE(board.tryLine(0, board.oceanIndex()).victory);
  EXPECT_EQ(board.currentPuzzleScore(), 1);
}

TEST(BlackBoundaryLevels, NoReleaseFindsAMoonHiddenByAnother) {
  // Moon 1 sits on moon 0: every release nearer to it is as near to moon 0,
  // and the earlier moon keeps a tie.
  const BlackBoard board = makeBoard({{{1, 1}, 1}, {{1, 1}, 1}, {{-2, 3}, 1}});
  EXPECT_FALSE(board.releasePointFor(2, 1).has_value());
  EXPECT_TRUE(board.releasePointFor(2, 0).has_value());
}

// A moon exactly 0.25 from a line is not closer than 0.25, whichever way the
// line runs; a little closer is.
TEST(BlackBoundaryLevels, AMoonExactlyAQuarterFromTheLineIsPassed) {
  struct Case {
    float angleDegrees;
    double offset;
    bool accepted;
  };
  // Float positions at 17, 61 and 128 degrees on the far side come out a
  // hair under 0.25 in single precision.
  const Case cases[] = {{0, 0.25, true},   {17, 0.25, true},   {33, 0.25, true},    {45, 0.25, true},
                        {61, 0.25, true},  {128, 0.25, true},  {17, -0.25, true},   {45, -0.25, true},
                        {61, -0.25, true}, {128, -0.25, true}, {33, 0.2495, false}, {61, -0.249, false},
                        {0, 0.2, false}};
  for (const Case& c : cases) {
    const double a = c.angleDegrees * 3.14159265358979323846 / 180.0;
    const double dx = std::cos(a), dy = std::sin(a);
    const Vector2 from{static_cast<float>(-2.5 * dx), static_cast<float>(1 - 2.5 * dy)};
    const Vector2 to{static_cast<float>(2.5 * dx), static_cast<float>(1 + 2.5 * dy)};
    const Vector2 beside{static_cast<float>(0.3 * dx - c.offset * dy),
                         static_cast<float>(1 + 0.3 * dy + c.offset * dx)};
    BlackBoard board = makeBoard({{from, 1}, {to, 1}, {beside, 1}});
    EXPECT_EQ(board.tryLine(0, 1).accepted, c.accepted) << c.angleDegrees << " degrees, " << c.offset << " off";
  }
}

TEST(BlackGeometry, SegmentsCrossAtTheirBoundaries) {
  struct Case {
    const char* name;
    Vector2 p1, p2, q1, q2;
    bool cross;
  };
  const Case cases[] = {
      {"cross in the middle", {-1, 0}, {1, 0}, {0, -1}, {0, 1}, true},
      {"end point on the other segment", {-1, 0}, {1, 0}, {0, 0}, {0, 2}, true},
      {"end points touch", {0, 0}, {1, 1}, {1, 1}, {2, 0}, true},
      {"stops short of the other", {-1, 0}, {1, 0}, {0, 0.001f}, {0, 2}, false},
      {"parallel", {0, 0}, {2, 0}, {0, 1}, {2, 1}, false},
      {"collinear, overlapping", {0, 0}, {2, 0}, {1, 0}, {3, 0}, false},
      // The collinear level narrowed to a 6-wide face: on one line but for float steps.
      {"collinear, a float step off",
       {-2.5f * (6.0f / 9.0f), 2.5f},
       {-2 * (6.0f / 9.0f), -1},
       {-1.75f * (6.0f / 9.0f), -2.75f},
       {-2 * (6.0f / 9.0f) + 1e-6f, -1},
       false},
      {"touching ends, not on one line", {0, 0}, {1, 1}, {1, 1}, {2, 1}, true},
      {"nearly collinear but clearly apart", {0, 0}, {4, 0}, {1, 0.01f}, {3, -0.01f}, true},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(blackgeometry::segmentsCross(c.p1, c.p2, c.q1, c.q2), c.cross) << c.name;
    EXPECT_EQ(blackgeometry::segmentsCross(c.q1, c.q2, c.p1, c.p2), c.cross) << c.name << " (swapped)";
    EXPECT_EQ(blackgeometry::segmentsCross(c.p2, c.p1, c.q2, c.q1), c.cross) << c.name << " (reversed)";
  }
}

TEST(BlackLevelCheck, ASearchCutOffByItsLimitFails) {
  const BlackLevel level = makeLevel({{{-2, 2}, 1}, {{2, 2}, 1}, {{0, 4}, 1}, {{0, -2}, 2}}, 2);
  ASSERT_TRUE(BlackSolver::checkLevel(level).ok) << BlackSolver::checkLevel(level).problem;
  BlackSolverOptions tight;
  tight.nodeLimit = 1;
  const BlackLevelCheck cut = BlackSolver::checkLevel(level, tight);
  EXPECT_FALSE(cut.ok);
  EXPECT_NE(cut.problem.find("gave up"), std::string::npos) << cut.problem;

  BlackLevel wrongIdeal = level;
  wrongIdeal.idealPuzzleScore = 1;
  EXPECT_FALSE(BlackSolver::checkLevel(wrongIdeal).ok);
}

// From the narrowest face the game clamps to up to the widest.
TEST(BlackLevelCheck, CoversEveryFaceWidthFromSixToTwelve) {
  const std::vector<float> widths = BlackSolver::faceWidths();
  ASSERT_FALSE(widths.empty());
  EXPECT_EQ(widths.front(), AspectScaler::boxWidthClamp.x);
  EXPECT_EQ(widths.back(), AspectScaler::boxWidthClamp.y);
  for (const float w : {6.0f, 7.0f, 8.0f, 9.0f, 10.0f, 11.0f, 12.0f})
    EXPECT_NE(std::find(widths.begin(), widths.end(), w), widths.end()) << w;
}

}  // namespace
}  // namespace qt
