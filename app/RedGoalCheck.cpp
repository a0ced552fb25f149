/*
 * Tests a red board by what is drawn, not by what its data says. Triangles and gates are measured
 * through drawnRectangle and numbers through visibleTexts, and the rectangles, all in face units,
 * pass the same bounds test. Problems are collected as lines of text, so one call reports them
 * together. The face must stand in the current scene with its camera set up.
 */
#include "app/RedGoalCheck.h"

#include "app/VisibleTexts.h"
#include "core/FaceSize.h"
#include "platform/Camera.h"
#include "platform/Scene.h"
#include "platform/SceneObject.h"
#include "platform/render/Renderer.h"
#include "puzzles/red/PuzzleRedFace.h"

namespace qt {

namespace {

// What leaves the face of this width (16 high), or has no size at all.
std::string placeProblem(const Json& min, const Json& max) {
  // Face units start at the centre: a face 9 wide and 16 high runs from -4.5 to 4.5 and from -8 to
  // 8.
  const float halfWidth = FaceSize::Instance().boxWidth() / 2, halfHeight = FaceSize::boxHeight / 2;
  const float x0 = min[0].get<float>(), y0 = min[1].get<float>(), x1 = max[0].get<float>(), y1 = max[1].get<float>();
  if (x1 - x0 < 1e-4f || y1 - y0 < 1e-4f) return "has no size";
  constexpr float slack = 1e-3f;
  // The slack absorbs rounding: with an edge at 4.5, a value of 4.5005 passes and 4.502 is
  // reported.
  if (x0 < -halfWidth - slack || x1 > halfWidth + slack || y0 < -halfHeight - slack || y1 > halfHeight + slack)
    return "leaves the face (x " + std::to_string(x0) + " .. " + std::to_string(x1) + ", y " + std::to_string(y0) +
           " .. " + std::to_string(y1) + ")";
  return {};
}

}  // namespace

std::vector<std::string> redGoalProblems(const PuzzleRedFace& face) {
  std::vector<std::string> out;
  const RedBoard& board = face.getBoard();
  // Every triangle is played, so each must lie wholly on the face as drawn.
  int outside = 0;
  std::string firstOutside;
  for (size_t t = 0; t < face.redTriangles.size(); ++t) {
    const RedTriangle* cell = face.redTriangles[t].get();
    const Json rect = cell && cell->meshRenderer ? drawnRectangle(*cell->meshRenderer) : Json(nullptr);
    const std::string p = rect.is_null() ? std::string("is not drawn") : placeProblem(rect["min"], rect["max"]);
    if (p.empty()) continue;
    // Only the first bad triangle is described and the others are counted, so a misplaced board
    // gives one line instead of dozens.
    if (outside++ == 0) firstOutside = "triangle " + std::to_string(t) + " " + p;
  }
  if (outside > 0)
    out.push_back(std::to_string(outside) + " of " + std::to_string(face.redTriangles.size()) +
                  " triangles are not wholly on the face, first " + firstOutside);
  int ends = 0;
  for (int t = 0; t < board.size(); ++t) {
    if (board.type(t) != RedTriangleType::End) continue;
    // Counted before the checks that skip ahead, so an end triangle without an edge or gate still
    // expects its number below.
    ++ends;
    const std::string name = "end triangle " + std::to_string(t);
    const auto edge = board.gateEdge(t);
    // Two equal end points are taken to mean that no edge is free.
    if ((edge.second - edge.first).sqrMagnitude() <= 0) {
      out.push_back(name + " has no free edge for its gate and number");
      continue;
    }
    // The board and the face's triangles share one index. If the triangle there is not an
    // EndTriangle, the cast gives null and is reported as a missing gate.
    const auto* end = dynamic_cast<const EndTriangle*>(face.redTriangles[static_cast<size_t>(t)].get());
    if (!end || end->gates.empty()) {
      out.push_back(name + " has no gate");
      continue;
    }
    const auto* gate = end->gates.front()->getComponent<MeshRenderer>();
    const Json rect = gate ? drawnRectangle(*gate) : Json(nullptr);
    if (rect.is_null())
      out.push_back(name + ": its gate is not drawn");
    else if (const std::string p = placeProblem(rect["min"], rect["max"]); !p.empty())
      out.push_back(name + ": its gate " += p);
  }
  // The numbers as the state snapshot reports them: one per end triangle.
  int numbers = 0;
  if (const Camera* camera = Camera::main())
    for (const Json& text : visibleTexts(Scene::current(), *camera)) {
      // Numbers are recognised by their object path alone, so renaming the prefab or its child
      // would bring this count to zero.
      if (text["object"].get<std::string>().find("puzzleRedNumPrefab/Number") == std::string::npos) continue;
      ++numbers;
      if (const std::string p = placeProblem(text["min"], text["max"]); !p.empty())
        out.push_back("the number " + text["text"].get<std::string>() + " " + p);
    }
  // Texts that are hidden or fully wiped are not listed by visibleTexts, so an unseen number shows
  // up here as a shortfall.
  if (numbers != ends)
    out.push_back(std::to_string(ends) + " end triangles but " + std::to_string(numbers) + " numbers on screen");
  return out;
}

}  // namespace qt
