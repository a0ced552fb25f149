/*
 * Checks small value types: conversion between RGB and hue, saturation and brightness, integer
 * pairs and triples, and a value that runs between 0 and 1 in either direction. The colour tests
 * walk tables of cases, with hue, saturation and brightness as fractions of 1, and then convert
 * there and back. The running value keeps its raw number, even outside 0 to 1, while its readers
 * clamp it, so the tests look at both.
 */
#include <gtest/gtest.h>

#include "core/HSBColor.h"
#include "core/Int2.h"
#include "core/Int3.h"
#include "core/LerpBox.h"

namespace qt {
namespace {

constexpr float kEps = 1e-5f;

TEST(HSBColorTest, FromColor) {
  struct Case {
    const char* name;
    Color color;
    HSBColor expected;
  };
  // Hue is a fraction of a turn. For rose, green minus blue is -0.5, which is -30 degrees and must
  // wrap to 330. The pale row has saturation (0.8 - 0.4) / 0.8 = 0.5.
  const Case cases[] = {
      {"red", {1, 0, 0, 1}, {0, 1, 1, 1}},
      {"yellow", {1, 1, 0, 1}, {1.0f / 6, 1, 1, 1}},
      {"green", {0, 1, 0, 1}, {1.0f / 3, 1, 1, 1}},
      {"cyan", {0, 1, 1, 1}, {0.5f, 1, 1, 1}},
      {"blue", {0, 0, 1, 1}, {2.0f / 3, 1, 1, 1}},
      {"magenta", {1, 0, 1, 1}, {5.0f / 6, 1, 1, 1}},
      {"rose, red highest and blue over green", {1, 0, 0.5f, 1}, {330.0f / 360, 1, 1, 1}},
      {"dark orange", {0.5f, 0.25f, 0, 1}, {30.0f / 360, 1, 0.5f, 1}},
      {"pale, half saturated", {0.8f, 0.4f, 0.4f, 1}, {0, 0.5f, 0.8f, 1}},
      {"grey", {0.5f, 0.5f, 0.5f, 0.3f}, {0, 0, 0.5f, 0.3f}},
      {"black keeps alpha", {0, 0, 0, 0.25f}, {0, 0, 0, 0.25f}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const HSBColor hsb = HSBColor::FromColor(c.color);
    EXPECT_NEAR(c.expected.h, hsb.h, kEps);
    EXPECT_NEAR(c.expected.s, hsb.s, kEps);
    EXPECT_NEAR(c.expected.b, hsb.b, kEps);
    // Exact, because alpha passes through without arithmetic.
    EXPECT_EQ(c.expected.a, hsb.a);
  }
}

TEST(HSBColorTest, ToColor) {
  struct Case {
    const char* name;
    HSBColor hsb;
    Color expected;
  };
  // Rows with three HSB values rely on alpha defaulting to 1. The dimmed row's lower channels are
  // 0.8 * (1 - 0.5) = 0.4.
  const Case cases[] = {
      {"cyan", {0.5f, 1, 1}, {0, 1, 1, 1}},
      {"red", {0, 1, 1}, {1, 0, 0, 1}},
      {"yellow", {1.0f / 6, 1, 1}, {1, 1, 0, 1}},
      {"orange, first sextant", {30.0f / 360, 1, 1}, {1, 0.5f, 0, 1}},
      {"chartreuse, second sextant", {90.0f / 360, 1, 1}, {0.5f, 1, 0, 1}},
      {"spring green, third sextant", {150.0f / 360, 1, 1}, {0, 1, 0.5f, 1}},
      {"azure, fourth sextant", {210.0f / 360, 1, 1}, {0, 0.5f, 1, 1}},
      {"violet, fifth sextant", {270.0f / 360, 1, 1}, {0.5f, 0, 1, 1}},
      {"rose, last sextant", {330.0f / 360, 1, 1}, {1, 0, 0.5f, 1}},
      {"full turn is red", {1, 1, 1}, {1, 0, 0, 1}},
      {"beyond a turn is black", {1.2f, 1, 1, 0.5f}, {0, 0, 0, 0.5f}},
      {"no saturation is grey", {0.7f, 0, 0.4f, 0.6f}, {0.4f, 0.4f, 0.4f, 0.6f}},
      {"half saturated, dimmed", {0, 0.5f, 0.8f}, {0.8f, 0.4f, 0.4f, 1}},
      {"channels clamped", {0, 1, 1.5f}, {1, 0, 0, 1}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const Color color = HSBColor::ToColor(c.hsb);
    EXPECT_NEAR(c.expected.r, color.r, kEps);
    EXPECT_NEAR(c.expected.g, color.g, kEps);
    EXPECT_NEAR(c.expected.b, color.b, kEps);
    EXPECT_EQ(c.expected.a, color.a);
  }
}

TEST(HSBColorTest, RoundTripKeepsTheColour) {
  // The three channels differ within each colour, so a swapped pair would show up.
  const Color colors[] = {
      {0.9f, 0.3f, 0.1f, 1}, {0.2f, 0.6f, 0.9f, 0.5f}, {0.35f, 0.7f, 0.2f, 0}, {0.4f, 0.1f, 0.8f, 1}};
  for (const Color& c : colors) {
    const Color back = HSBColor(c).toColor();
    EXPECT_NEAR(c.r, back.r, 1e-4f);
    EXPECT_NEAR(c.g, back.g, 1e-4f);
    EXPECT_NEAR(c.b, back.b, 1e-4f);
    EXPECT_EQ(c.a, back.a);
  }
}

TEST(IntPairs, Factories) {
  EXPECT_EQ(Int2(0, 0), Int2::zero());
  EXPECT_EQ(Int2(1, 1), Int2::one());
  EXPECT_EQ(Int3(0, 0, 0), Int3::zero());
  EXPECT_EQ(Int3(1, 1, 1), Int3::one());
  const Int3 location(0, 7, 2);
  EXPECT_EQ(0, location.x);
  EXPECT_EQ(7, location.y);
  EXPECT_EQ(2, location.z);
}

TEST(LerpBoxTest, StartsUnstartedAndStartsOnFirstUpdate) {
  LerpBox box(0.2f, true);
  EXPECT_FALSE(box.started);
  // The first update also starts the box; Start() below does so without moving the value.
  box.updateValue(0.1f);
  EXPECT_TRUE(box.started);

  LerpBox other(0, true);
  other.Start();
  EXPECT_TRUE(other.started);
  EXPECT_EQ(0.0f, other.value);
}

TEST(LerpBoxTest, OvershootIsKeptButReadsClamped) {
  LerpBox box(0, true);
  box.updateValue(1.5f);
  EXPECT_EQ(1.5f, box.value);
  EXPECT_EQ(1.0f, box.getValue());
  EXPECT_TRUE(box.isFinished());
  EXPECT_FALSE(box.isLerping());

  // Works on the raw 1.5, not the clamped 1: 1.5 - 2 = -0.5.
  box.updateValue(-2.0f);
  EXPECT_EQ(-0.5f, box.value);
  EXPECT_EQ(0.0f, box.getValue());
  EXPECT_TRUE(box.isReady());

  // The overshoot must be worked off before the value moves again.
  box.updateValue(0.25f);
  EXPECT_EQ(0.0f, box.getValue());
  EXPECT_TRUE(box.isReady());
}

TEST(LerpBoxTest, BackwardRunsTowardsZero) {
  // Running backward, 1 is the ready end and 0 the finished one.
  LerpBox box(1, false);
  EXPECT_TRUE(box.isReady());
  EXPECT_FALSE(box.isFinished());
  EXPECT_FLOAT_EQ(0.75f, box.getUpdatedValue(0.25f));
  EXPECT_TRUE(box.isLerping());
  // The raw result is returned, not a clamped one: 0.75 - 1 = -0.25.
  EXPECT_FLOAT_EQ(-0.25f, box.getUpdatedValue(1.0f));
  EXPECT_TRUE(box.isFinished());

  // Turning round leaves the value at -0.25, which is the ready end when running forward.
  box.setDirection(true);
  EXPECT_TRUE(box.isReady());
  EXPECT_FALSE(box.isFinished());
}

TEST(LerpBoxTest, MappedValueInterpolatesTheClampedValue) {
  LerpBox box(0.25f, true);
  // 2 + 0.25 * 4 = 3; with the bounds swapped, 6 - 0.25 * 4 = 5.
  EXPECT_FLOAT_EQ(3.0f, box.getValueMapped(2, 6));
  EXPECT_FLOAT_EQ(5.0f, box.getValueMapped(6, 2));
  // The raw value is now 4.25, but it maps as 1.
  box.updateValue(4);
  EXPECT_FLOAT_EQ(6.0f, box.getValueMapped(2, 6));
}

}  // namespace
}  // namespace qt
