/*
 * Checks the rules of the black puzzle on BlackBoard with small hand-made levels. Tests draw lines
 * through tryLine, or through beginLine and lineDragEnd where the release point matters, and read
 * the outcome from the returned BlackLineReport and from the board's drop counts, start moons and
 * score. An accepted line changes the board for the lines after it, so the order of calls inside a
 * test is part of the case. Moons are numbered in list order and the ocean takes the index after
 * the last moon, which is why drop count lists have one extra entry at the end.
 */
#include <gtest/gtest.h>

#include "puzzles/black/rules/BlackBoard.h"
#include "tests/black_rules/BlackTestLevels.h"

namespace qt {
namespace {

using blacktest::dropCounts;
using blacktest::makeBoard;
using blacktest::makeLevel;

// ---- snapping

struct SnapCase {
  const char* name;
  Vector2 release;
  float snapRadius;
  bool touches;
  // On a miss this is the moon the line started from, not -1.
  int endStar;
};

TEST(BlackSnap, NearestMoonEarlierOnTieOceanRegion) {
  // Moon 2 starts the line; moons 0 and 1 lie 2 apart on the x axis.
  const BlackBoard board = makeBoard({{{-1, 0}, 1}, {{1, 0}, 1}, {{0, 3}, 1}});
  const BlackLineState line = board.beginLine(2);
  // {-0.2, 0.1} is about 0.81 from moon 0 and 1.20 from moon 1, both under the radius of 1.3, so
  // the distance has to decide. The ocean goes by a region instead: {1.7, -4.6} is about 2.9 from
  // its centre at (0, -7) and still hits, while {1.8, -4.6} and {0, -4.4} miss. The start moon is
  // no hit, even 0.2 from its centre.
  const SnapCase cases[] = {
      {"nearer to moon 0", {-0.2f, 0.1f}, 1.3f, true, 0},
      {"nearer to moon 1", {0.2f, -0.1f}, 1.3f, true, 1},
      {"tie goes to the earlier moon", {0, 0}, 1.3f, true, 0},
      {"out of reach of every moon", {3, -2}, 1.3f, false, 2},
      {"1.0 away snaps with the normal radius", {-1, -1}, 1.3f, true, 0},
      {"1.0 away is too far in store previews", {-1, -1}, BlackBoard::MOON_SNAPRADIUS_STOREPREVIEWS, false, 2},
      {"back on the start moon", {0, 3.2f}, 1.3f, false, 2},
      {"ocean region far from the ocean", {1.7f, -4.6f}, 1.3f, true, 3},
      {"beside the ocean region", {1.8f, -4.6f}, 1.3f, false, 2},
      {"above the ocean region", {0, -4.4f}, 1.3f, false, 2},
  };
  for (const SnapCase& c : cases) {
    // No case expects -7, so a call that left endStar unwritten would show up, on a miss too.
    int endStar = -7;
    EXPECT_EQ(BlackBoard::LineTouchesMoon(c.release, endStar, board.moons(), line, c.snapRadius), c.touches) << c.name;
    EXPECT_EQ(endStar, c.endStar) << c.name;
  }

  // The tie follows list order, not position: swap the two moons.
  const BlackBoard swapped = makeBoard({{{1, 0}, 1}, {{-1, 0}, 1}, {{0, 3}, 1}});
  int endStar = -7;
  // Both moons are 1.0 away and index 0 now lies on the right. A rule that favoured the left moon
  // would answer 1.
  EXPECT_TRUE(BlackBoard::LineTouchesMoon({0, 0}, endStar, swapped.moons(), swapped.beginLine(2), 1.3f));
  EXPECT_EQ(endStar, 0);
}

TEST(BlackSnap, ReleaseBesideAMoonDrawsToItsCentre) {
  BlackBoard board = makeBoard({{{-2, 1}, 1}, {{2, 1}, 1}});
  BlackLineState line = board.beginLine(0);
  // The release is about 0.64 from the centre of moon 1, near enough to snap. The stored line must
  // then end at (2, 1) and not at the pointer.
  const BlackLineReport report = board.lineDragEnd(line, {2.4f, 1.5f});
  ASSERT_TRUE(report.accepted);
  EXPECT_EQ(report.endMoon, 1);
  EXPECT_EQ(board.lines().back().end, Vector2(2, 1));
}

// ---- ocean

TEST(BlackOcean, RefusedWhileClosedThenOpensAtOneMoonWithDrops) {
  BlackBoard board = makeBoard({{{-2, 1}, 1}, {{2, 1}, 1}});
  const int ocean = board.oceanIndex();
  EXPECT_FALSE(board.oceanIsOpen());
  EXPECT_FALSE(board.tryLine(0, ocean).accepted);
  // Released in the ocean region rather than on the ocean itself.
  BlackLineState line = board.beginLine(0);
  EXPECT_FALSE(board.lineDragEnd(line, {0.5f, -5}).accepted);

  // Two moons with a drop each keep the ocean closed. This line gathers both drops on moon 1, and
  // the report of that same line already carries oceanOpened.
  const BlackLineReport first = board.tryLine(0, 1);
  ASSERT_TRUE(first.accepted);
  EXPECT_TRUE(first.oceanOpened);
  EXPECT_TRUE(board.oceanIsOpen());
  const BlackLineReport last = board.tryLine(1, ocean);
  ASSERT_TRUE(last.accepted);
  EXPECT_FALSE(last.oceanOpened) << "the island rises once";
  EXPECT_TRUE(last.victory);
}

TEST(BlackOcean, OpenAtLoadWithASingleMoonHoldingDrops) {
  const BlackBoard one = makeBoard({{{0, 0}, 4}});
  EXPECT_TRUE(one.oceanIsOpen());
  // The moon with 0 drops does not count: the ocean opens when one moon holds drops, however many
  // empty ones lie beside it.
  const BlackBoard emptyBeside = makeBoard({{{0, 0}, 4}, {{2, 2}, 0}});
  EXPECT_TRUE(emptyBeside.oceanIsOpen());
  EXPECT_EQ(one.ocean().position, Vector2(0, -7));
}

// ---- drop counts

TEST(BlackDrops, TargetMustHoldAtLeastAsManyDrops) {
  struct Case {
    int start, target;
    bool accepted;
  };
  // A start may send at most what the target already holds, so 3 onto 3 passes and 3 onto 2 does
  // not. An empty target takes only an empty start: 0 onto 0 is a legal line, 1 onto 0 is not.
  const Case cases[] = {{3, 2, false}, {3, 3, true}, {3, 4, true}, {1, 0, false}, {0, 0, true}};
  for (const Case& c : cases) {
    BlackBoard board = makeBoard({{{-2, 0}, c.start}, {{2, 0}, c.target}});
    EXPECT_EQ(board.tryLine(0, 1).accepted, c.accepted) << c.start << " onto " << c.target;
  }
  // The ocean takes any number.
  BlackBoard single = makeBoard({{{0, 0}, 9}});
  // The ocean holds 0 here, so the rule for moons would refuse these 9 drops.
  EXPECT_TRUE(single.tryLine(0, single.oceanIndex()).victory);
}

TEST(BlackDrops, DropsInFlightAreSentOnWithTheNextLine) {
  BlackBoard board = makeBoard({{{-2, 2}, 1}, {{0, 0}, 1}, {{2, 2}, 2}});
  ASSERT_TRUE(board.tryLine(0, 1).accepted);
  // Moon 1 counts the drop still flying to it, so it may now go to moon 2.
  EXPECT_EQ(dropCounts(board), (std::vector<int>{0, 2, 2, 0}));
  // Moon 1 sends its own drop plus the one from moon 0. These 2 just meet the limit set by the 2
  // on moon 2, which then holds 4.
  const BlackLineReport onward = board.tryLine(1, 2);
  ASSERT_TRUE(onward.accepted);
  EXPECT_EQ(onward.movedDrops, 2);
  EXPECT_EQ(dropCounts(board), (std::vector<int>{0, 0, 4, 0}));
}

// ---- lines meeting and crossing

TEST(BlackLines, MeetHeadToTailAndAtTheSameEnd) {
  BlackBoard board = makeBoard({{{-2, 2}, 1}, {{2, 2}, 1}, {{0, -1}, 3}});
  ASSERT_TRUE(board.tryLine(0, 2).accepted);
  ASSERT_TRUE(board.tryLine(1, 2).accepted) << "two lines may end at the same moon";
  // Moon 2 has grown from 3 to 5 and is now the one moon with drops, which the ocean needs to be
  // open.
  ASSERT_TRUE(board.tryLine(2, board.oceanIndex()).accepted) << "a line may start where others end";
  EXPECT_TRUE(board.won());
}

TEST(BlackLines, CrossingIsRefusedAndNamesTheCrossedLine) {
  // A square: lines along both diagonals would cross.
  BlackBoard board = makeBoard({{{-2, 2}, 1}, {{2, 2}, 1}, {{2, -2}, 1}, {{-2, -2}, 1}});
  ASSERT_TRUE(board.tryLine(0, 2).accepted);
  BlackLineState line = board.beginLine(1);
  // lineCanDrop is called directly here, so the start point is first set by hand to the one
  // lineStartPoint gives for a line from moon 1 to moon 3.
  line.start = board.lineStartPoint(1, 3);
  int endMoon = -1;
  bool snap = true;
  int crossed = -1;
  EXPECT_FALSE(board.lineCanDrop(line, {-2, -2}, endMoon, snap, &crossed));
  EXPECT_EQ(endMoon, 3);
  EXPECT_TRUE(snap);
  // Set although the line is refused: the release did find a moon, and the return value alone
  // tells whether the line may be drawn.
  EXPECT_TRUE(line.intersectingMoon);
  EXPECT_EQ(crossed, 0);
  EXPECT_FALSE(board.tryLine(1, 3).accepted);
  EXPECT_TRUE(board.tryLine(1, 2).accepted) << "along the side, not across";
}

TEST(BlackLines, PassingCloseToAThirdMoonIsRefused) {
  struct Case {
    float offset;
    bool accepted;
  };
  // The line runs along y = 0 and the third moon sits at x = 0, so the offset is its distance from
  // the line. The limit lies between 0.24 and 0.26.
  const Case cases[] = {{0.0f, false}, {0.2f, false}, {0.24f, false}, {0.26f, true}, {0.6f, true}};
  for (const Case& c : cases) {
    BlackBoard board = makeBoard({{{-2, 0}, 1}, {{2, 0}, 1}, {{0, c.offset}, 1}});
    EXPECT_EQ(board.tryLine(0, 1).accepted, c.accepted) << "third moon " << c.offset << " off the line";
  }
}

TEST(BlackLines, MoonsThatCannotStartALine) {
  BlackBoard board = makeBoard({{{-2, 0}, 1}, {{2, 0}, 1}, {{0, 3}, 2}});
  EXPECT_FALSE(board.tryLine(board.oceanIndex(), 0).accepted) << "the ocean cannot be pressed";
  ASSERT_TRUE(board.tryLine(0, 1).accepted);
  // Moon 0 now holds 0 drops and moon 2 holds 2, so the drop rule would let this line pass. It is
  // refused because a moon sends only once.
  EXPECT_FALSE(board.tryLine(0, 2).accepted) << "moon 0 has sent its drops";
  EXPECT_FALSE(board.tryLine(1, 0).accepted) << "nor can it receive again";
}

// ---- dancers

TEST(BlackDancers, SwapAfterEveryLineAndDieWhenALineLeavesTheirMoon) {
  // Dancer of 2 drops between moons 0 and 1, starting at 0.
  BlackBoard board = makeBoard({{{-2, 2}, 1}, {{2, 2}, 1}, {{0, -1}, 1}, {{0, 4}, 6}}, 2, {{0, 1, 2}});
  EXPECT_EQ(dropCounts(board), (std::vector<int>{3, 1, 1, 6, 0}));
  EXPECT_FALSE(board.lineIsValid(0, 1)) << "3 onto 1 while the dancer is at moon 0";

  const BlackLineReport first = board.tryLine(2, 1);
  ASSERT_TRUE(first.accepted);
  // Must be an ASSERT, since toggles[0] below would read past the end of an empty list.
  ASSERT_EQ(first.toggles.size(), 1u);
  EXPECT_EQ(first.toggles[0].from, 0);
  EXPECT_EQ(first.toggles[0].to, 1);
  EXPECT_TRUE(first.dancingDropsSound);
  EXPECT_EQ(dropCounts(board), (std::vector<int>{1, 4, 0, 6, 0}));

  // Now the dancer is away, moon 0 is small enough; the line leaves the
  // dancer's other moon, so it dies and its drops stay at moon 1.
  const BlackLineReport second = board.tryLine(0, 1);
  ASSERT_TRUE(second.accepted);
  EXPECT_EQ(second.killedDancers, std::vector<int>{0});
  // A dancer killed by a line is not swapped by it as well, so there is neither a toggle nor a
  // sound.
  EXPECT_TRUE(second.toggles.empty());
  EXPECT_FALSE(second.dancingDropsSound);
  EXPECT_EQ(dropCounts(board), (std::vector<int>{0, 5, 0, 6, 0}));
}

TEST(BlackDancers, ALineFromTheCurrentMoonTakesTheDancerDropsAlong) {
  BlackBoard board = makeBoard({{{-2, 2}, 1}, {{2, 2}, 1}, {{0, -1}, 5}}, 2, {{0, 1, 2}});
  // The dancer is on moon 0, so 1 + 2 = 3 drops leave together and moon 2 goes from 5 to 8. Moon 1
  // keeps just its own drop.
  const BlackLineReport report = board.tryLine(0, 2);
  ASSERT_TRUE(report.accepted);
  EXPECT_EQ(report.movedDrops, 3);
  EXPECT_EQ(report.killedDancers, std::vector<int>{0});
  EXPECT_EQ(dropCounts(board), (std::vector<int>{0, 1, 8, 0}));
}

TEST(BlackDancers, ADancerWithoutDropsDiesAtTheFirstLine) {
  BlackBoard board = makeBoard({{{-2, 2}, 1}, {{2, 2}, 1}, {{0, -1}, 2}}, 2, {{0, 1, 0}});
  const BlackLineReport report = board.tryLine(1, 2);
  EXPECT_EQ(report.killedDancers, std::vector<int>{0});
  EXPECT_TRUE(report.toggles.empty());
}

// ---- tutorial lines

TEST(BlackTutorialLines, RemovedBySameStartOrReversedLine) {
  // An end of -1, or one that names no moon such as 99, becomes the ocean. A start of -1 drops the
  // entry.
  BlackBoard board =
      makeBoard({{{-2, 2}, 1}, {{2, 2}, 1}, {{0, -1}, 3}}, 1, {}, {{0, 2}, {2, -1}, {1, 0}, {-1, 2}, {2, 99}});
  ASSERT_EQ(board.tutorialLines().size(), 4u) << "a line from no moon is skipped";
  EXPECT_EQ(board.tutorialLines()[1].endMoon, board.oceanIndex());
  EXPECT_EQ(board.tutorialLines()[3].endMoon, board.oceanIndex());

  // 0 -> 1: removes 0 -> 2 (same start) and 1 -> 0 (reversed), scanning from the last.
  const BlackLineReport first = board.tryLine(0, 1);
  EXPECT_EQ(first.removedTutorialLines, (std::vector<int>{2, 0}));
  ASSERT_TRUE(board.tryLine(1, 2).accepted);
  const BlackLineReport last = board.tryLine(2, board.oceanIndex());
  // The numbers are positions in the level's list, not among the lines that were kept: {2, 99} is
  // still entry 4 although entry 3 was skipped. Both entries go because they start at moon 2.
  EXPECT_EQ(last.removedTutorialLines, (std::vector<int>{4, 1}));
  EXPECT_TRUE(board.tutorialLines().empty());
}

// ---- narrowing

TEST(BlackBoardLoad, WideLevelsAreNarrowedInXOnNarrowFaces) {
  struct Case {
    float widest, boxWidth, expectedX;
  };
  // On width 6, 3.5 shrinks by 6/9 to about 2.33. On width 4 the same scaling would give about
  // 1.56, but 1.75 is expected, half of 3.5, so the factor stops shrinking before 4/9. A widest x
  // of 3 on width 8 stays as it is.
  const Case cases[] = {{3.5f, 9, 3.5f}, {3.5f, 6, 3.5f * 6 / 9}, {3.0f, 8, 3.0f}, {3.5f, 4, 1.75f}};
  for (const Case& c : cases) {
    BlackBoardSettings settings;
    settings.boxWidth = c.boxWidth;
    const BlackBoard board = BlackBoard::fromLevel(makeLevel({{{c.widest, 2}, 1}, {{0, 0}, 1}}), settings);
    EXPECT_FLOAT_EQ(board.moons()[0].position.x, c.expectedX) << c.widest << " on width " << c.boxWidth;
    EXPECT_FLOAT_EQ(board.moons()[0].position.y, 2.0f);
  }
}

TEST(BlackBoardLoad, DancerDropsCountAtTheirStartMoonButDoNotGrowIt) {
  const BlackBoard board = makeBoard({{{-2, 2}, 1}, {{2, 2}, 1}}, 1, {{1, 0, 3}});
  EXPECT_EQ(board.moons()[1].dropCount, 4);
  // The rules count 1 + 3 = 4 drops here, while the scale is the one for the moon's own single
  // drop.
  EXPECT_FLOAT_EQ(board.moons()[1].starScale, BlackBoard::moonStarScale(1, 1.0f));
  EXPECT_NEAR(BlackBoard::moonStarScale(1, 1.0f), 0.2333f, 1e-4f);
}

// ---- perfectibility

TEST(BlackPerfectibility, AThirdStartMoonWithIdealTwo) {
  // Three pairs far apart: each first line makes a start moon.
  BlackBoard board = makeBoard({{{-3, 4}, 1}, {{-1, 4}, 1}, {{1, 4}, 1}, {{3, 4}, 1}, {{-3, 0}, 1}, {{-1, 0}, 1}}, 2);
  const BlackLineReport first = board.tryLine(0, 1);
  const BlackLineReport second = board.tryLine(2, 3);
  // This makes 3 start moons against an ideal of 2. The line is still drawn and only the perfect
  // result is lost.
  const BlackLineReport third = board.tryLine(4, 5);
  EXPECT_TRUE(first.perfectible);
  EXPECT_TRUE(second.perfectible) << "a tie is still perfect";
  EXPECT_FALSE(third.perfectible);
  EXPECT_EQ(board.startMoons(), (std::vector<int>{0, 2, 4}));
}

TEST(BlackPerfectibility, TheLastFreeMoonBlockedFromTheOcean) {
  struct Case {
    const char* name;
    float wallY;
    bool perfectible;
  };
  // Moons 0 -> 1 form a wall, then 1 -> 2; moon 2 at (0, 0) is the last
  // moon without a line, and the wall lies below or above it.
  const Case cases[] = {{"wall below", -3, false}, {"wall above", 3, true}};
  // The ocean is at (0, -7), so the way from moon 2 runs straight down x = 0. A wall at y = -3
  // cuts it and one at y = 3 does not.
  for (const Case& c : cases) {
    BlackBoard board = makeBoard({{{-2, c.wallY}, 1}, {{2, c.wallY}, 1}, {{0, 0}, 2}});
    ASSERT_TRUE(board.tryLine(0, 1).accepted) << c.name;
    const BlackLineReport report = board.tryLine(1, 2);
    ASSERT_TRUE(report.accepted) << c.name;
    EXPECT_EQ(report.perfectible, c.perfectible) << c.name;
    // The index of the wall, which was drawn first, or -1 when nothing blocks. The report gives it
    // before the blocked line is even tried.
    EXPECT_EQ(report.blockingLine, c.perfectible ? -1 : 0) << c.name;
    EXPECT_EQ(board.tryLine(2, board.oceanIndex()).accepted, c.perfectible) << c.name;
  }
}

// ---- victory and scoring

TEST(BlackVictory, ScoreCountsStartMoonsAndMarksTheExtraOnes) {
  struct Case {
    const char* name;
    int ideal;
    bool perfected;
    std::vector<int> additional;
  };
  // Two separate chains into moon 2: two start moons.
  const Case cases[] = {
      {"one above the ideal", 1, false, {1}},
      {"tie", 2, true, {}},
      {"two above the ideal", 0, false, {1, 0}},
  };
  for (const Case& c : cases) {
    BlackBoard board = makeBoard({{{-2, 2}, 1}, {{2, 2}, 1}, {{0, -1}, 2}}, c.ideal);
    ASSERT_TRUE(board.tryLine(0, 2).accepted);
    ASSERT_TRUE(board.tryLine(1, 2).accepted);
    const BlackLineReport report = board.tryLine(2, board.oceanIndex());
    ASSERT_TRUE(report.victory) << c.name;
    EXPECT_EQ(board.currentPuzzleScore(), 2) << c.name;
    EXPECT_EQ(report.perfected, c.perfected) << c.name;
    EXPECT_EQ(report.perfectible, c.perfected) << c.name;
    EXPECT_EQ(board.markAdditionalStartMoons(), c.additional) << c.name;
    for (int moon : c.additional) EXPECT_EQ(board.moons()[moon].moonType, BlackMoonType::Additional) << c.name;
    EXPECT_EQ(board.moons()[2].moonType, BlackMoonType::Transit) << c.name;
  }
}

TEST(BlackVictory, AnUntouchedEmptyMoonBecomesAStartMoonAtVictory) {
  BlackBoard board = makeBoard({{{-2, 2}, 1}, {{2, 2}, 0}}, 1);
  ASSERT_TRUE(board.oceanIsOpen());
  const BlackLineReport report = board.tryLine(0, board.oceanIndex());
  ASSERT_TRUE(report.victory);
  // Moon 1 holds nothing and so cannot hold up the victory, but no line touched it either. It
  // counts as a chain of its own and lifts the score from 1 to 2, above the ideal of 1.
  EXPECT_EQ(report.victoryStartMoons, std::vector<int>{1});
  EXPECT_EQ(board.currentPuzzleScore(), 2);
  EXPECT_FALSE(report.perfected);
  EXPECT_EQ(board.markAdditionalStartMoons(), std::vector<int>{1});
  EXPECT_FALSE(board.tryLine(1, board.oceanIndex()).accepted) << "nothing is drawn after victory";
}

TEST(BlackVictory, ALineToTheOceanThatLeavesDropsDoesNotWin) {
  // Moon 1 is empty, so the ocean is open while moon 0 still holds drops.
  BlackBoard board = makeBoard({{{-2, 2}, 2}, {{2, 2}, 0}}, 2);
  // Moon 1 sends 0 drops and the 2 on moon 0 remain, so reaching the ocean is not enough. Moon 0
  // enters the score only with its own line.
  const BlackLineReport report = board.tryLine(1, board.oceanIndex());
  ASSERT_TRUE(report.accepted);
  EXPECT_FALSE(report.victory);
  EXPECT_EQ(board.currentPuzzleScore(), 1) << "lines are counted until victory";
  EXPECT_TRUE(board.tryLine(0, board.oceanIndex()).victory);
  EXPECT_EQ(board.currentPuzzleScore(), 2);
}

}  // namespace
}  // namespace qt
