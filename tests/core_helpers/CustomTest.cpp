/*
 * Pins down the static helpers of Custom: random shapes, Bezier curves, planar geometry, colours,
 * random indexes, easing and shuffling. Most tests run a table of inputs with worked results, and
 * SCOPED_TRACE names the failing row. Tests of random helpers seed the shared generator, draw the
 * expected numbers by hand, seed it again with the same value and call the helper. They therefore
 * fix the number and order of draws as well as the result, and an extra draw inside a helper can
 * break them.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <numeric>
#include <vector>

#include "core/Custom.h"
#include "core/HSBColor.h"
#include "platform/Log.h"
#include "platform/Random.h"
#include "platform/Scene.h"
#include "platform/SceneObject.h"

namespace qt {
namespace {

constexpr float kEps = 1e-5f;

// Compares each component within kEps, for results that pass through rounding; values that are
// merely copied are compared exactly elsewhere.
void expectNear(const Vector3& expected, const Vector3& actual) {
  EXPECT_NEAR(expected.x, actual.x, kEps);
  EXPECT_NEAR(expected.y, actual.y, kEps);
  EXPECT_NEAR(expected.z, actual.z, kEps);
}

TEST(CustomRandomShapes, AmplitudeDrawsXBeforeY) {
  Random::seed(42);
  const float first = Random::range(-2.0f, 2.0f);
  const float second = Random::range(-2.0f, 2.0f);
  // If both draws were equal, a helper that drew y first would pass unnoticed.
  ASSERT_NE(first, second);

  Random::seed(42);
  const Vector2 v = Custom::AmplitudeV2(2.0f);
  EXPECT_EQ(first, v.x);
  EXPECT_EQ(second, v.y);
}

TEST(CustomRandomShapes, BezierPathJittersTheTwoInnerPointsAboutTheMiddle) {
  const Vector3 start(-2, 1, 0.5f);
  const Vector3 end(4, 3, -0.5f);
  Random::seed(7);
  // r1 has to be drawn before r2, because the helper jitters path[1] before path[2].
  const Vector2 r1 = Custom::AmplitudeV2(1.0f);
  const Vector2 r2 = Custom::AmplitudeV2(1.0f);

  Random::seed(7);
  const std::vector<Vector3> path = Custom::CreateBezierPath(start, end, 1.0f);
  ASSERT_EQ(4u, path.size());
  EXPECT_EQ(start, path[0]);
  // The middle of start and end is ((-2 + 4) / 2, (1 + 3) / 2, 0) = (1, 2, 0). Both inner points
  // start there and are moved in x and y only.
  expectNear({1 + r1.x, 2 + r1.y, 0}, path[1]);
  expectNear({1 + r2.x, 2 + r2.y, 0}, path[2]);
  EXPECT_EQ(end, path[3]);
}

TEST(CustomBezier, PointFollowsTheCubicFormula) {
  const std::vector<Vector3> path{{0, 0, 0}, {1, 2, 0}, {3, 2, 0}, {4, 0, 1}};
  struct Case {
    float t;
    Vector3 expected;
  };
  // At t = 0.5 the four weights are 1/8, 3/8, 3/8 and 1/8, so x = 3/8 + 9/8 + 4/8 = 2. At t = 0.25
  // the last weight is 1/64, which is the whole of z.
  const Case cases[] = {
      {0.0f, {0, 0, 0}},
      {1.0f, {4, 0, 1}},
      {0.5f, {2.0f, 1.5f, 0.125f}},
      {0.25f, {0.90625f, 1.125f, 0.015625f}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.t);
    expectNear(c.expected, Custom::GetBezierPoint(c.t, path));
  }
}

// At t = 1 the curve must end on the fourth point; the far-off fifth would show at once if it had
// any weight.
TEST(CustomBezier, UsesOnlyTheFirstFourPoints) {
  const std::vector<Vector3> path{{0, 0, 0}, {1, 2, 0}, {3, 2, 0}, {4, 0, 0}, {100, 100, 100}};
  expectNear({4, 0, 0}, Custom::GetBezierPoint(1.0f, path));
}

// A cubic needs four points. With fewer, down to none at all, the call logs the size and answers
// zero instead of reading past the end.
TEST(CustomBezier, ShortPathLogsAndAnswersZero) {
  const LogCapture log;
  const std::vector<Vector3> path{{1, 1, 1}, {2, 2, 2}, {3, 3, 3}};
  EXPECT_EQ(Vector3::zero(), Custom::GetBezierPoint(0.5f, path));
  EXPECT_TRUE(log.contains("BezierPath is out of bounds. Lenght: 3"));
  EXPECT_EQ(Vector3::zero(), Custom::GetBezierPoint(0.5f, {}));
  EXPECT_TRUE(log.contains("BezierPath is out of bounds. Lenght: 0"));
}

TEST(CustomHolder, CreatesANamedObjectUnderTheParent) {
  Scene scene;
  SceneObject* face = scene.createObject("Face");
  SceneObject* holder = Custom::newHolder("MoonHolder", &face->transform());
  ASSERT_NE(nullptr, holder);
  EXPECT_EQ("MoonHolder", holder->name());
  EXPECT_EQ(face, holder->parent());
  EXPECT_TRUE(holder->components().empty());

  // Without a parent the holder becomes a root object of the current scene, where find can reach
  // it.
  SceneObject* loose = Custom::newHolder("SwipeHolder");
  EXPECT_EQ(nullptr, loose->parent());
  EXPECT_EQ(loose, scene.find("SwipeHolder"));
}

TEST(CustomGeometry, SegmentIntersection) {
  struct Case {
    const char* name;
    Vector2 p1, p2, p3, p4;
    bool expected;
  };
  // End points count as part of a segment, so touching is an intersection. Parallel lines never
  // count, even when the segments lie on top of each other. In the "beyond the first segment" row
  // the lines meet at (2, 0), but the first segment stops at x = 1.
  const Case cases[] = {
      {"crossing", {0, 0}, {2, 2}, {0, 2}, {2, 0}, true},
      {"crossing, other way round", {0, 2}, {2, 0}, {0, 0}, {2, 2}, true},
      {"touching at an end point", {0, 0}, {1, 1}, {1, 1}, {2, 0}, true},
      {"end point on the other's middle", {0, 0}, {2, 0}, {1, 0}, {1, 3}, true},
      {"collinear and overlapping", {0, 0}, {2, 0}, {1, 0}, {3, 0}, false},
      {"parallel", {0, 0}, {2, 0}, {0, 1}, {2, 1}, false},
      {"lines meet beyond the first segment", {0, 0}, {1, 0}, {2, -1}, {2, 1}, false},
      {"lines meet beyond the second segment", {0, 0}, {4, 0}, {2, 1}, {2, 3}, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(c.expected, Custom::SegmentIntersection(c.p1, c.p2, c.p3, c.p4));
    // Swapping the two segments must not change the answer.
    EXPECT_EQ(c.expected, Custom::SegmentIntersection(c.p3, c.p4, c.p1, c.p2));
  }
}

TEST(CustomGeometry, ClosestPointOnLineSegment) {
  struct Case {
    const char* name;
    Vector2 a, b, p, expected;
  };
  // The point is projected onto the line and the fraction along A to B is held to 0..1. For (1, 3)
  // it is 4 / 16 = 0.25, giving (1, 0); for (6, -2) it is 24 / 16 = 1.5, held to 1, giving B. A
  // segment of zero length has no direction to project on and answers its one point.
  const Case cases[] = {
      {"projects inside", {0, 0}, {4, 0}, {1, 3}, {1, 0}}, {"slanted segment", {0, 0}, {2, 2}, {2, 0}, {1, 1}},
      {"before A", {0, 0}, {4, 0}, {-3, 1}, {0, 0}},       {"beyond B", {0, 0}, {4, 0}, {6, -2}, {4, 0}},
      {"on the segment", {1, 1}, {1, 5}, {1, 2}, {1, 2}},  {"degenerate segment", {2, 3}, {2, 3}, {5, 5}, {2, 3}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const Vector2 r = Custom::GetClosestPointOnLineSegment(c.a, c.b, c.p);
    EXPECT_NEAR(c.expected.x, r.x, kEps);
    EXPECT_NEAR(c.expected.y, r.y, kEps);
  }
}

// Only x and y decide, and the corners may be given in either winding.
TEST(CustomGeometry, PointInTriangle) {
  const Vector3 v1(0, 0, 0), v2(4, 0, 0), v3(0, 4, 0);
  struct Case {
    const char* name;
    Vector3 pt;
    bool expected;
  };
  const Case cases[] = {
      {"inside", {1, 1, 0}, true},
      {"inside, z ignored", {1, 1, 7}, true},
      {"outside past the hypotenuse", {3, 3, 0}, false},
      {"outside left", {-1, 1, 0}, false},
      {"outside below", {1, -0.5f, 0}, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(c.expected, Custom::PointInTriangle(c.pt, v1, v2, v3));
    EXPECT_EQ(c.expected, Custom::PointInTriangle(c.pt, v1, v3, v2)) << "other winding";
  }
}

TEST(CustomCircle, AngleInTurnsClockwiseFromTheTop) {
  struct Case {
    float radius, angle;
    Vector3 expected;
  };
  // The angle is a fraction of a full turn, with x = radius * sin and y = radius * cos. A quarter
  // turn with radius 2 is (2, 0), and 0.125 is 45 degrees, where both are 0.7071 of the radius.
  const Case cases[] = {
      {2, 0.0f, {0, 2, 0}},
      {2, 0.25f, {2, 0, 0}},
      {2, 0.5f, {0, -2, 0}},
      {1, 0.75f, {-1, 0, 0}},
      {3, 0.125f, {3 * 0.70710678f, 3 * 0.70710678f, 0}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.angle);
    expectNear(c.expected, Custom::RandomCircle(c.radius, c.angle));
  }
}

TEST(CustomCircle, RotationOffsetTurnsByHalfAStep) {
  expectNear({0, 1, 0}, Custom::RandomCircleRotationOffset(1, 0.0f, 0.5f, false));
  // The flag adds half the step to the angle: 0 + 0.5 / 2 is a quarter turn, which points right.
  expectNear({1, 0, 0}, Custom::RandomCircleRotationOffset(1, 0.0f, 0.5f, true));
  // Third of five on a ring: 0.4 turn plus half of a 0.2 step is half a turn.
  expectNear({0, -2, 0}, Custom::RandomCircleRotationOffset(2, 0.4f, 0.2f, true));
}

TEST(CustomColor, VariationShiftsOnlyTheHue) {
  const Color green(0, 0.8f, 0, 0.4f);
  Random::seed(3);
  const float shift = Random::range(-0.1f, 0.1f);

  Random::seed(3);
  const Color varied = Custom::getColorVariation(green, 0.1f);
  const HSBColor hsb = HSBColor::FromColor(varied);
  // Green has hue 1/3, far enough from both ends that a shift of at most 0.1 is never clamped.
  // Hue, saturation and brightness go through two conversions and need a tolerance; alpha is
  // carried over exactly.
  EXPECT_NEAR(1.0f / 3.0f + shift, hsb.h, 1e-4f);
  EXPECT_NEAR(1.0f, hsb.s, 1e-4f);
  EXPECT_NEAR(0.8f, hsb.b, 1e-4f);
  EXPECT_EQ(0.4f, varied.a);
}

TEST(CustomColor, VariationClampsTheHue) {
  // Hue 0 shifted down stays pure red; it never wraps round towards magenta.
  Random::seed(11);
  int pureRed = 0;
  for (int i = 0; i < 50; ++i) {
    const Color varied = Custom::getColorVariation(Color(1, 0, 0), 0.2f);
    // Hues from 0 to 0.2 run from red just past yellow and contain no blue. A hue that wrapped to,
    // say, 0.9 would.
    EXPECT_EQ(0.0f, varied.b);
    if (varied == Color(1, 0, 0)) ++pureRed;
  }
  // About half the shifts are negative and clamp to hue 0, so some 25 of 50 are expected. The
  // bounds are more than four standard deviations away.
  EXPECT_GT(pureRed, 10);
  EXPECT_LT(pureRed, 40);
}

TEST(CustomInt, IntClampBothForms) {
  struct Case {
    int value, min, max, expected;
  };
  const Case cases[] = {{5, 0, 3, 3}, {-2, 0, 3, 0}, {2, 0, 3, 2}, {0, 0, 3, 0}, {3, 0, 3, 3}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.value);
    EXPECT_EQ(c.expected, Custom::IntClamp(c.value, c.min, c.max));
    int inPlace = c.value;
    Custom::IntClamp(&inPlace, c.min, c.max);
    EXPECT_EQ(c.expected, inPlace);
  }
  Custom::IntClamp(nullptr, 0, 1);  // no target, nothing to do
}

// Counts how often each index is drawn. An index that never comes up has no entry, so size() and
// count() tell which ones occurred.
std::map<int, int> drawExcluding(int n, int last, int draws) {
  std::map<int, int> counts;
  for (int i = 0; i < draws; ++i) ++counts[Custom::getRandomExcludingLastIndex(n, last)];
  return counts;
}

TEST(CustomRandomIndex, TwoChoicesAlwaysGiveTheOther) {
  Random::seed(5);
  EXPECT_EQ((std::map<int, int>{{1, 200}}), drawExcluding(2, 0, 200));
  EXPECT_EQ((std::map<int, int>{{0, 200}}), drawExcluding(2, 1, 200));
}

// With one item or none there is no other index to offer, and with a negative last index nothing
// to exclude; all three answer 0.
TEST(CustomRandomIndex, DegenerateInputAnswersZero) {
  EXPECT_EQ(0, Custom::getRandomExcludingLastIndex(1, 0));
  EXPECT_EQ(0, Custom::getRandomExcludingLastIndex(0, 3));
  EXPECT_EQ(0, Custom::getRandomExcludingLastIndex(5, -1));
}

TEST(CustomRandomIndex, EndsDrawFromTheRest) {
  Random::seed(9);
  const auto fromFirst = drawExcluding(5, 0, 2000);
  EXPECT_EQ(0u, fromFirst.count(0));
  // With 2000 draws over four choices, missing one by chance is practically impossible.
  EXPECT_EQ(4u, fromFirst.size()) << "1 to 4 all drawn";
  EXPECT_EQ(1, fromFirst.begin()->first);
  EXPECT_EQ(4, fromFirst.rbegin()->first);

  const auto fromLast = drawExcluding(5, 4, 2000);
  EXPECT_EQ(0u, fromLast.count(4));
  EXPECT_EQ(4u, fromLast.size()) << "0 to 3 all drawn";
  EXPECT_EQ(0, fromLast.begin()->first);
}

TEST(CustomRandomIndex, MiddleFavoursTheUpperPartSlightly) {
  Random::seed(2024);
  constexpr int kDraws = 40000;
  const auto counts = drawExcluding(5, 2, kDraws);
  EXPECT_EQ(0u, counts.count(2));
  int upper = 0;
  for (const auto& [index, count] : counts) {
    ASSERT_GE(index, 0);
    ASSERT_LT(index, 5);
    if (index > 2) upper += count;
  }
  // 0.51 ± about four standard deviations (σ ≈ 0.0025).
  EXPECT_NEAR(0.51, static_cast<double>(upper) / kDraws, 0.01);
}

// An index remembered from a longer list may be past the end of this one; the result must still be
// valid for three items.
TEST(CustomRandomIndex, RememberedIndexBeyondAShrunkListStaysInRange) {
  Random::seed(1);
  for (const auto& [index, count] : drawExcluding(3, 5, 300)) {
    EXPECT_GE(index, 0);
    EXPECT_LT(index, 3);
  }
}

TEST(CustomEasing, SmootherStepIsQuinticAndUnclamped) {
  // The curve is 6t^5 - 15t^4 + 10t^3. Inputs outside 0..1 are not held back: t = 2 gives 192 -
  // 240 + 80 = 32.
  const std::pair<float, float> cases[] = {{0.0f, 0.0f}, {0.25f, 0.103515625f}, {0.5f, 0.5f},   {0.75f, 0.896484375f},
                                           {1.0f, 1.0f}, {2.0f, 32.0f},         {-1.0f, -31.0f}};
  for (const auto& [t, expected] : cases) {
    SCOPED_TRACE(t);
    EXPECT_NEAR(expected, Custom::SmootherStep(t), kEps);
  }
}

TEST(CustomEasing, SmoothStepsRepeatsTheClampedHermiteStep) {
  struct Case {
    float t;
    int n;
    float expected;
  };
  // n is how many times 3t^2 - 2t^3 is applied. From 0.25 one pass gives 0.1875 - 0.03125 =
  // 0.15625, and feeding that in again gives 0.0656. Zero passes return t itself, and 0.5 maps to
  // itself however often it is applied.
  const Case cases[] = {
      {0.25f, 0, 0.25f},        {0.25f, 1, 0.15625f}, {0.25f, 2, 0.065612793f}, {0.5f, 3, 0.5f},
      {0.75f, 2, 0.934387207f}, {1.5f, 1, 1.0f},      {-0.5f, 2, 0.0f},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.t << " x" << c.n);
    EXPECT_NEAR(c.expected, Custom::SmoothSteps(c.t, c.n), kEps);
  }
}

TEST(CustomEasing, TentCurves) {
  struct Case {
    float l, middle, lerpBack;
  };
  // All three rise to 1 at 0.5 and fall back. They differ outside 0..1: the two middle forms stay
  // at 0, while lerpThereAndBack runs on below it, to 1 - 2 = -1 at 1.5.
  const Case cases[] = {
      {0.0f, 0.0f, 0.0f}, {0.25f, 0.5f, 0.5f}, {0.5f, 1.0f, 1.0f},   {0.75f, 0.5f, 0.5f},
      {1.0f, 0.0f, 0.0f}, {1.5f, 0.0f, -1.0f}, {-0.5f, 0.0f, -1.0f},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.l);
    EXPECT_NEAR(c.middle, Custom::middleLerp(c.l), kEps);
    EXPECT_NEAR(c.middle, Custom::middleLerpAlt(c.l), kEps);
    EXPECT_NEAR(c.lerpBack, Custom::lerpThereAndBack(c.l), kEps);
  }
}

TEST(CustomEasing, MapFloat) {
  struct Case {
    float oldMin, oldMax, newMin, newMax, value, expected;
  };
  // The mapping is linear and not clamped: 800 is twice the old range, so it lands at -5 + 2 * 10
  // = 15. The new range may run downwards, as from 1 to 0.
  const Case cases[] = {
      {0, 400, -5, 5, 0, -5},   {0, 400, -5, 5, 400, 5},  {0, 400, -5, 5, 100, -2.5f},
      {0, 400, -5, 5, 800, 15}, {10, 20, 1, 0, 15, 0.5f}, {-1, 1, 0, 100, 0.5f, 75},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.value);
    EXPECT_NEAR(c.expected, Custom::MapFloat(c.oldMin, c.oldMax, c.newMin, c.newMax, c.value), kEps);
  }
}

TEST(CustomShuffle, SwapsEachPlaceWithOneAtOrAfterIt) {
  std::vector<int> list(8);
  std::iota(list.begin(), list.end(), 0);

  Random::seed(77);
  std::vector<int> expected = list;
  // The same walk by hand: place i swaps with a place from i to 7, since the upper bound is
  // exclusive. The last place has no partner left and takes no draw.
  for (int i = 0; i < 7; ++i) std::swap(expected[i], expected[Random::range(i, 8)]);

  Random::seed(77);
  std::vector<int>& result = Custom::Shuffle(list);
  // The list is shuffled in place and returned by reference, not copied.
  EXPECT_EQ(&list, &result);
  EXPECT_EQ(expected, list);
  std::vector<int> sorted = list;
  std::sort(sorted.begin(), sorted.end());
  EXPECT_EQ((std::vector<int>{0, 1, 2, 3, 4, 5, 6, 7}), sorted);
}

TEST(CustomShuffle, ShortListsDrawNothing) {
  Random::seed(13);
  const float untouched = Random::value();
  Random::seed(13);
  std::vector<int> empty;
  std::vector<int> single{4};
  Custom::Shuffle(empty);
  Custom::Shuffle(single);
  EXPECT_EQ((std::vector<int>{4}), single);
  // The next value equals the first one after seeding, so neither call used up a random number.
  EXPECT_EQ(untouched, Random::value());
}

}  // namespace
}  // namespace qt
