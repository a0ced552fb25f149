#pragma once
// Drives the real game, headless, one fixed 1/60 s frame at a time: the
// check-<kind> commands replay proven solutions through it as a finger would.
#include <vector>

#include "box/BoxController.h"
#include "core/BoxEvents.h"
#include "core/FaceSize.h"
#include "platform/Application.h"
#include "platform/Input.h"
#include "platform/Math.h"
#include "platform/Scene.h"

namespace qt::tool {

struct ReplayPlayer {
  Scene& scene;

  void step(int frames = 1) {
    for (int i = 0; i < frames; ++i) scene.step(1.0f / 60);
  }
  // Until the box has turned and the new face has loaded.
  void settle() {
    step();
    for (int i = 0; i < 400 && (BoxEvents::Instance().faceChanging() || BoxController::Instance().currentlyRotating());
         ++i)
      step();
    step();
  }
  static Vector2 pixels(const Vector2& face) {
    return {(face.x + FaceSize::Instance().displayWidth() / 2) / FaceSize::Instance().displayWidth() *
                static_cast<float>(Application::screenWidth()),
            (face.y + 8) / 16 * static_cast<float>(Application::screenHeight())};
  }
  // Press on the first point, one move a frame through the rest, release on
  // the last. No points, no drag (a stored path naming no triangle of the board).
  void drag(const std::vector<Vector2>& points) {
    if (points.empty()) return;
    Input::beginFrame();
    Input::pressMouse(pixels(points.front()));
    step();
    for (size_t i = 1; i < points.size(); ++i) {
      Input::beginFrame();
      Input::moveMouse(pixels(points[i]));
      step();
    }
    Input::beginFrame();
    Input::releaseMouse(pixels(points.back()));
    step();
    Input::beginFrame();
    step(3);
  }
  // The points of a straight drag in eight moves.
  static std::vector<Vector2> straight(const Vector2& from, const Vector2& to) {
    std::vector<Vector2> points{from};
    for (int i = 1; i <= 8; ++i) points.push_back(Vector2::lerp(from, to, static_cast<float>(i) / 8));
    return points;
  }
  void drag(const Vector2& from, const Vector2& to) { drag(straight(from, to)); }
};

}  // namespace qt::tool
