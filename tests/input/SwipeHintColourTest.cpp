/*
 * Runs a table of faces and hint positions through the colour choice for swipe hints and expects
 * ink or cream for each row.
 */
#include <gtest/gtest.h>

#include "input/SwipeHints.h"

namespace qt {
namespace {

// A hint is ink only where paper lies behind it: on a story page, within the
// page's sides and not beside a landscape face.
TEST(SwipeHintColour, InkOnlyOverTheStoryPagesPaper) {
  struct Case {
    const char* what;
    FaceType front;
    // Overrides the width test: an edge at 4.2 on a box 12 wide would fit, yet the hint beside the
    // face is cream.
    bool besideFace;
    float edge, boxWidth;
    bool ink;
  };
  // On a box 9 wide the page's side lies at 4.5, half the width. An edge of exactly 4.5 still
  // gives ink and 4.51 gives cream. Rows with other faces keep an edge that would pass, so the
  // face alone decides them.
  const Case cases[] = {
      {"a side hint on an upright page", FaceType::Narrative, false, 4.2f, 9, true},
      {"the top hint on an upright page", FaceType::Narrative, false, 3.0f, 9, true},
      {"ending right on the page's side", FaceType::Narrative, false, 4.5f, 9, true},
      {"ending past the page's side, over the sky", FaceType::Narrative, false, 4.51f, 9, false},
      {"a wide screen's page, the hint on the sky", FaceType::Narrative, false, 6.7f, 12, false},
      {"beside a landscape page", FaceType::Narrative, true, 4.2f, 12, false},
      {"a world map's lacquer", FaceType::World, false, 4.2f, 9, false},
      {"a puzzle's lacquer", FaceType::Puzzle, false, 4.2f, 9, false},
      {"the sky", FaceType::Sky, false, 4.2f, 9, false},
      {"the start", FaceType::Start, false, 4.2f, 9, false},
      {"the overview", FaceType::Overview, false, 4.2f, 9, false},
      {"the options", FaceType::Credits, false, 4.2f, 9, false},
      {"a face between", FaceType::Between, false, 4.2f, 9, false},
  };
  for (const Case& c : cases) {
    const Color got = swipehints::color(c.front, c.besideFace, c.edge, c.boxWidth);
    EXPECT_TRUE(got == (c.ink ? swipehints::kInk : swipehints::kCream)) << c.what;
  }
}

}  // namespace
}  // namespace qt
