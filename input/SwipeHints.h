#pragma once
// The hint texts beside the swipe arrows: where each stands for the screen's
// shape, and the colour that reads on what lies behind it.
#include "core/FaceType.h"
#include "input/Swipe.h"
#include "platform/Math.h"

namespace qt {

class Scene;
class Transform;

namespace swipehints {

constexpr float kWidth = 5.0f;
constexpr Color kCream{0.95f, 0.91f, 0.82f, 0.85f};
constexpr Color kInk{0.22f, 0.17f, 0.12f, 0.9f};

// Cream reads on lacquer and on the night sky; a story page is paper, where
// the hint is ink, unless the hint stands beside the page, over the sky, or
// its outer end (`edge`, from the face's middle) lies past the page's side.
Color color(FaceType front, bool besideFace, float edge, float boxWidth);

// A hint text on `parent`, aligned to its screen edge (`side` -1 left, 1
// right) and ending `margin` inside it at height `y`, so that a long
// destination name grows inwards; beside a landscape face it starts at the
// face's edge at height `besideY` and grows outwards, under its arrow. Placed
// each time its text changes, as the face's width follows the screen.
Swipe::HintTextSink addText(Scene& s, Transform& parent, const char* name, float side, float y, float margin,
                            float besideY);

}  // namespace swipehints

}  // namespace qt
