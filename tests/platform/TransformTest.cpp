/*
 * Pins the sign and order conventions of the math types with poses worked out by hand, then checks
 * that Transform obeys the same conventions. Rotations are mostly compared by the angle between
 * two quaternions or by what they do to a vector, because different Euler triples can stand for
 * one rotation.
 */
#include <gtest/gtest.h>

#include "platform/Math.h"
#include "platform/Scene.h"
#include "tests/support/TestScene.h"

namespace qt {
namespace {

void expectNear(const Vector3& a, const Vector3& b, float eps = 1e-4f) {
  EXPECT_NEAR(a.x, b.x, eps);
  EXPECT_NEAR(a.y, b.y, eps);
  EXPECT_NEAR(a.z, b.z, eps);
}

TEST(MathConventions, RotationAboutYFollowsTheLeftHandedFrame) {
  // (4.5, 0, 0) turned +90 degrees about y ends at (0, 0, -4.5).
  expectNear(Quaternion::euler(0, 90, 0) * Vector3{4.5f, 0, 0}, {0, 0, -4.5f});
  expectNear(Quaternion::euler(90, 0, 0) * Vector3{0, 1, 0}, {0, 0, 1});
}

TEST(MathConventions, EulerComposesZThenXThenY) {
  const Quaternion q = Quaternion::euler(30, 40, 50);
  const Quaternion expected = Quaternion::angleAxis(40, Vector3::up()) * Quaternion::angleAxis(30, Vector3::right()) *
                              Quaternion::angleAxis(50, Vector3::forward());
  EXPECT_NEAR(Quaternion::angle(q, expected), 0.0f, 1e-3f);
}

TEST(MathConventions, EulerAnglesReadBackInTheSameConvention) {
  const Vector3 cases[] = {{30, 40, 50}, {0, 90, 0}, {-20, 270, 10}, {80, 0, 0}, {0, 0, 0}, {10, 350, 355}};
  for (const Vector3& e : cases) {
    const Vector3 back = Quaternion::euler(e).eulerAngles();
    EXPECT_NEAR(Quaternion::angle(Quaternion::euler(back), Quaternion::euler(e)), 0.0f, 1e-2f)
        << e.x << "," << e.y << "," << e.z;
    EXPECT_GE(back.y, 0.0f);
    EXPECT_LT(back.y, 360.0f);
  }
  // The loop above compares rotations only. This line fixes the numbers read back: x = -20 returns
  // as -20 + 360 = 340, so negative input does not come back unchanged.
  expectNear(Quaternion::euler(-20, 270, 10).eulerAngles(), {340, 270, 10}, 1e-2f);
}

TEST(MathConventions, NlerpTakesTheShorterWayAndNormalises) {
  const Quaternion a = Quaternion::euler(0, 10, 0);
  const Quaternion b = Quaternion::euler(0, 350, 0);
  const Quaternion mid = Quaternion::nlerp(a, b, 0.5f);
  // From 10 to 350 degrees is 20 degrees through 0 but 340 the other way. The shorter way has its
  // middle at 0; the longer one would give 180.
  EXPECT_NEAR(Quaternion::angle(mid, Quaternion::identity()), 0.0f, 1e-3f);
  EXPECT_NEAR(Quaternion::dot(mid, mid), 1.0f, 1e-5f);
}

TEST(MathConventions, LerpsClampAndSmoothstepIsHermite) {
  EXPECT_FLOAT_EQ(mathf::lerp(2, 4, 1.5f), 4);
  EXPECT_FLOAT_EQ(mathf::lerpUnclamped(2, 4, 1.5f), 5);
  EXPECT_FLOAT_EQ(mathf::inverseLerp(2, 4, 5), 1);
  EXPECT_FLOAT_EQ(mathf::smoothstep(0, 1, 0.25f), 3 * 0.0625f - 2 * 0.015625f);
  EXPECT_FLOAT_EQ(mathf::smoothstep(0, 1, -1), 0);
}

TEST(TransformTest, ReparentingKeepsWorldPoseWhenAsked) {
  test::TestEnvironment env("transform");
  Scene scene;
  SceneObject* parent = scene.createObject("parent");
  parent->transform().setLocalPosition({1, 2, 3});
  parent->transform().setLocalEulerAngles({0, 90, 0});
  SceneObject* child = scene.createObject("child");
  child->transform().setLocalPosition({5, 0, 0});

  child->transform().setParent(&parent->transform(), true);
  expectNear(child->transform().position(), {5, 0, 0});
  // The world offset from the parent is (5,0,0) - (1,2,3) = (4,-2,-3). Undoing the parent's +90
  // about y maps (x, z) to (-z, x), which gives (3,-2,4).
  expectNear(child->transform().localPosition(), {3, -2, 4});

  SceneObject* other = scene.createObject("other");
  other->transform().setLocalPosition({5, 0, 0});
  other->transform().setParent(&parent->transform(), false);
  expectNear(other->transform().localPosition(), {5, 0, 0});
  // Without keeping the pose, (5,0,0) is read in the parent's frame: the turn makes it (0,0,-5),
  // and adding (1,2,3) gives (1,2,-2).
  expectNear(other->transform().position(), {1, 2, -2});
}

TEST(TransformTest, RotateTurnsAboutTheOwnAxis) {
  test::TestEnvironment env("rotate");
  Scene scene;
  Transform& t = scene.createObject("t")->transform();
  t.setLocalEulerAngles({0, 90, 0});
  t.rotate(Vector3::right(), 90);  // own x now points along world -z
  // A turn about the object's own axis multiplies on the right of the old rotation; the
  // world-space turn below multiplies on the left.
  expectNear(t.up(), Quaternion::euler(0, 90, 0) * Quaternion::euler(90, 0, 0) * Vector3::up());
  t.setLocalEulerAngles({0, 90, 0});
  t.rotate(Vector3::right(), 90, Space::World);
  expectNear(t.up(), Quaternion::euler(90, 0, 0) * Quaternion::euler(0, 90, 0) * Vector3::up());
}

}  // namespace
}  // namespace qt
