// The plain rules of a story page: reading order, icons, the page file.
#include <gtest/gtest.h>

#include <vector>

#include "narrative/NarrativePage.h"
#include "narrative/NarrativeReading.h"
#include "narrative/NarrativeShapes.h"

namespace qt {
namespace {

using Icon = NarrativeReading::IconState;

// The paragraph number is the number of touches so far, whatever the item. With the order 2, 0, 3,
// 1, item 2 gets paragraph 0, item 0 gets 1, item 3 gets 2 and item 1 gets 3. The last flag may be
// set on the fourth touch and not earlier.
TEST(NarrativeReading, ParagraphsComeInAuthoredOrderWhicheverItemIsTouched) {
  const std::vector<std::vector<int>> orders = {{0, 1, 2, 3}, {3, 2, 1, 0}, {2, 0, 3, 1}};
  for (const auto& order : orders) {
    NarrativeReading reading(4);
    for (size_t k = 0; k < order.size(); ++k) {
      const NarrativeReading::Touch touch = reading.touchItem(order[k]);
      EXPECT_EQ(touch.paragraph, static_cast<int>(k)) << "touch " << k;
      EXPECT_EQ(touch.last, k + 1 == order.size()) << "touch " << k;
      EXPECT_EQ(reading.itemParagraph(order[k]), static_cast<int>(k));
      EXPECT_EQ(reading.shownParagraph(), static_cast<int>(k));
    }
    EXPECT_TRUE(reading.finished());
  }
}

TEST(NarrativeReading, ATouchedItemCannotBeTouchedAgain) {
  NarrativeReading reading(3);
  EXPECT_EQ(reading.touchItem(1).paragraph, 0);
  EXPECT_EQ(reading.touchItem(1).paragraph, -1);
  EXPECT_EQ(reading.revealed(), 1) << "the second touch revealed nothing";
  // Valid items are 0 to 2, so -1 and 3 lie just outside on either side. Refused touches use up no
  // paragraph, which is why item 0 still receives paragraph 1 afterwards.
  EXPECT_EQ(reading.touchItem(-1).paragraph, -1);
  EXPECT_EQ(reading.touchItem(3).paragraph, -1);
  EXPECT_EQ(reading.touchItem(0).paragraph, 1);
}

TEST(NarrativeReading, IconsShowHiddenRevealedAndShownParagraphs) {
  NarrativeReading reading(3);
  EXPECT_EQ(reading.iconState(0), Icon::Disabled);
  // Icons are numbered by paragraph and not by item. Touching items 2 and 0 reveals paragraphs 0
  // and 1, so icon 2 stays Disabled although item 2 was touched.
  reading.touchItem(2);
  reading.touchItem(0);
  EXPECT_EQ(reading.iconState(0), Icon::Enabled);
  EXPECT_EQ(reading.iconState(1), Icon::Active);
  EXPECT_EQ(reading.iconState(2), Icon::Disabled);
  // Re-reading: only revealed paragraphs can be chosen, and nothing new is revealed.
  EXPECT_FALSE(reading.show(2));
  EXPECT_TRUE(reading.show(0));
  EXPECT_EQ(reading.iconState(0), Icon::Active);
  EXPECT_EQ(reading.iconState(1), Icon::Enabled);
  EXPECT_EQ(reading.revealed(), 2);
  EXPECT_FALSE(reading.finished());
}

// No touch can be the last one here, so finished stays false and the caller has to treat an empty
// page as a case of its own.
TEST(NarrativeReading, APageWithoutItemsIsNeverFinishedByTouches) {
  NarrativeReading reading(0);
  EXPECT_EQ(reading.touchItem(0).paragraph, -1);
  EXPECT_FALSE(reading.finished());
}

TEST(NarrativePage, ReadsEveryFieldOfAnItem) {
  const auto parsed = parseNarrativePage(R"({
    "artwork": "Art/Narratives/x", "artworkSize": [8, 7], "artworkPosition": [0, 1], "disableShrinking": true,
    "touchTexts": [
      {"shape": "Quad", "position": [1, 2], "size": 0.5, "angle": 45, "keyword": "k0", "useMeshCollider": false,
       "capsules": [{"position": [3, 4], "rotation": 30, "width": 0.2, "height": 1.5}]},
      {"shape": "Custom", "outline": [[0, 0], [1, 0], [0, 1]], "keyword": "k1"},
      {"keyword": "k2"}
    ]})");
  ASSERT_TRUE(parsed) << parsed.error;
  const NarrativePage& page = *parsed.page;
  EXPECT_EQ(page.artwork, "Art/Narratives/x");
  EXPECT_TRUE(page.disableShrinking);
  ASSERT_EQ(page.touchTextSetups.size(), 3u);
  const TouchTextSetup& quad = page.touchTextSetups[0];
  EXPECT_EQ(quad.shapeMesh, ShapeMesh::Quad);
  EXPECT_FLOAT_EQ(quad.position.x, 1);
  EXPECT_FLOAT_EQ(quad.position.y, 2);
  // The file gives just x and y, so the depth comes from the parser.
  EXPECT_LT(quad.position.z, 0) << "items lie in front of the artwork";
  EXPECT_FLOAT_EQ(quad.shapeAngle, 45);
  EXPECT_FALSE(quad.useMeshCollider);
  ASSERT_EQ(quad.customCapsuleColliders.size(), 1u);
  EXPECT_FLOAT_EQ(quad.customCapsuleColliders[0].rotation, 30);
  EXPECT_FLOAT_EQ(quad.customCapsuleColliders[0].height, 1.5f);
  EXPECT_EQ(page.touchTextSetups[1].customOutline.size(), 3u);
  // This item sets nothing but its keyword, so the values below are the defaults.
  const TouchTextSetup& plain = page.touchTextSetups[2];
  EXPECT_EQ(plain.shapeMesh, ShapeMesh::Circle);
  EXPECT_FLOAT_EQ(plain.size, 1);
  EXPECT_TRUE(plain.useMeshCollider);
}

TEST(NarrativePage, RefusesPagesItCannotShow) {
  // Besides broken JSON, the list covers a wrong container type, an unknown shape, an outline with
  // fewer than three points, a negative size, a position with one coordinate, a capsule without
  // width and an option that is refused when switched on.
  const char* const bad[] = {
      "not json",
      R"({"touchTexts": {"keyword": "k"}})",
      R"({"touchTexts": [{"shape": "Star"}]})",
      R"({"touchTexts": [{"shape": "Custom", "outline": [[0, 0], [1, 1]]}]})",
      R"({"touchTexts": [{"size": -1}]})",
      R"({"touchTexts": [{"position": [1]}]})",
      R"({"touchTexts": [{"capsules": [{"width": 0}]}]})",
      R"({"touchTexts": [{"useChildTransformation": true}]})",
  };
  for (const char* text : bad) {
    const auto parsed = parseNarrativePage(text);
    EXPECT_FALSE(parsed) << text;
    // A refusal must come with a reason, though its wording is not checked.
    EXPECT_FALSE(parsed.error.empty()) << text;
  }
}

TEST(NarrativeShapes, SizeAndRateFollowTheShapeTable) {
  TouchTextSetup s;
  s.size = 0.8f;
  const struct {
    ShapeMesh shape;
    float size;
    // With size 0.8 a circle keeps 0.8 and a quad gets half of it, 0.4. A custom outline gets 1.0,
    // since its points already carry its size.
    int rate;
  } cases[] = {{ShapeMesh::Circle, 0.8f, 20}, {ShapeMesh::Quad, 0.4f, 15}, {ShapeMesh::Custom, 1.0f, 40}};
  for (const auto& c : cases) {
    s.shapeMesh = c.shape;
    EXPECT_FLOAT_EQ(narrativeshapes::sizeMultiplier(s), c.size);
    EXPECT_EQ(narrativeshapes::rateMultiplier(c.shape), c.rate);
  }
}

TEST(NarrativeShapes, ConcaveOutlinesFillOnlyTheirInside) {
  // An L: the notch at the top right must stay empty.
  const std::vector<Vector2> outline = {{0, 0}, {2, 0}, {2, 1}, {1, 1}, {1, 2}, {0, 2}};
  // Run in both directions, since an outline may be drawn clockwise or anticlockwise.
  for (const bool reversed : {false, true}) {
    std::vector<Vector2> o = outline;
    if (reversed) std::reverse(o.begin(), o.end());
    const std::vector<int> t = narrativeshapes::triangulate(o);
    // A simple outline of n points splits into n - 2 triangles: six points give four triangles, or
    // 12 indices.
    ASSERT_EQ(t.size(), 12u) << "four triangles";
    float area = 0;
    for (size_t i = 0; i < t.size(); i += 3) {
      const Vector2 a = o[static_cast<size_t>(t[i])], b = o[static_cast<size_t>(t[i + 1])],
                    c = o[static_cast<size_t>(t[i + 2])];
      // Half the cross product of two sides, taken without sign so that the winding does not
      // matter.
      area += std::fabs((b.x - a.x) * (c.y - a.y) - (b.y - a.y) * (c.x - a.x)) * 0.5f;
      const Vector2 centre = (a + b + c) / 3.0f;
      EXPECT_FALSE(centre.x > 1 && centre.y > 1) << "a triangle in the notch";
    }
    // The 2 by 2 square less the 1 by 1 notch leaves 3. Gaps would make the sum smaller and
    // overlaps larger, while the centre check catches triangles that fill the notch.
    EXPECT_NEAR(area, 3.0f, 1e-4f);
  }
}

}  // namespace
}  // namespace qt
