#pragma once
// The triangles of the red board as the player sees them: one scene object
// each, with the type's material, a small symbol and, for the end triangle,
// the gate and the number. What a triangle does to the running number is
// the rules' (redApplyType); the classes only answer it.
#include <array>
#include <memory>
#include <vector>

#include "platform/Math.h"
#include "platform/Ref.h"
#include "platform/render/Mesh.h"
#include "puzzles/red/rules/RedLevel.h"

namespace qt {

class PuzzleRedFace;
class SceneObject;
class MeshRenderer;
class TextMesh;

namespace Red {
// One distinct edge of the board, drawn as a thin band.
struct TriangleLine {
  Vector2 startPoint, endPoint;
  MeshRenderer* meshRenderer = nullptr;
  MeshPtr mesh;
  TriangleLine() = default;
  TriangleLine(const Vector2& start, const Vector2& end, MeshRenderer* renderer);
  SceneObject* object() const;
};
}  // namespace Red
using Red::TriangleLine;

class RedTriangle {
 public:
  static constexpr float TRIANGLE_UVSCALE = 7;
  static constexpr const char* TRIANGLE_LAYER = "lower";
  static constexpr const char* TRIANGLE_SHADER = "Quarterturn/Red Tile";

  Vector3 P1, P2, P3;
  MeshPtr mesh;
  SceneObject* meshContainer = nullptr;
  MeshRenderer* meshRenderer = nullptr;
  std::vector<int> associatedLines;  // indices into the face's triangleLines: P1-P2, P2-P3, P3-P1
  SceneObject* symbol = nullptr;     // the type's small sign, if it has one

  RedTriangle(int index, PuzzleRedFace& face);
  virtual ~RedTriangle() = default;
  RedTriangle(const RedTriangle&) = delete;
  RedTriangle& operator=(const RedTriangle&) = delete;

  virtual RedTriangleType type() const = 0;
  virtual void LoadDefaultMaterial();
  virtual int CalculateResult(int result) const { return redApplyType(type(), result); }
  virtual void AddPrefabs() {}
  virtual void AnimateVictory(int) {}
  virtual void AnimateFox() {}

  void ActivateMaterial();
  void DeactivateMaterial();
  Vector3 GetTriangleCenter() const { return (P1 + P2 + P3) / 3.0f; }
  Vector3 vertex(int i) const { return i == 0 ? P1 : i == 1 ? P2 : P3; }
  int index() const { return index_; }
  // The lines' scene objects and the container go when the face goes.
  void setFade(float value);

 protected:
  PuzzleRedFace& puzzleRedFace;
  static Vector3 GetLineCenter(const std::array<Vector3, 2>& line) { return (line[0] + line[1]) * 0.5f; }
  static Vector3 GetOrthogonalRotation(const std::array<Vector3, 2>& line);
  void createTriangle();
  void createSymbol();

 private:
  int index_;
};

template <RedTriangleType T>
class RedTriangleOf : public RedTriangle {
 public:
  using RedTriangle::RedTriangle;
  RedTriangleType type() const override { return T; }
};

class StartTriangle : public RedTriangleOf<RedTriangleType::Start> {
  using RedTriangleOf::RedTriangleOf;
};
class PlusTriangle : public RedTriangleOf<RedTriangleType::Plus> {
  using RedTriangleOf::RedTriangleOf;
};
class MinusTriangle : public RedTriangleOf<RedTriangleType::Minus> {
  using RedTriangleOf::RedTriangleOf;
};
class SwappTriangle : public RedTriangleOf<RedTriangleType::Swap> {
  using RedTriangleOf::RedTriangleOf;
};
class ZeroTriangle : public RedTriangleOf<RedTriangleType::Zero> {
  using RedTriangleOf::RedTriangleOf;
};

class EndTriangle : public RedTriangleOf<RedTriangleType::End> {
 public:
  using RedTriangleOf::RedTriangleOf;
  // Checked: an end triangle the path runs through is folded away with its
  // number while the state is still read.
  Ref<TextMesh> numberText;
  std::vector<SceneObject*> gates;

  void AddPrefabs() override;
  void AnimateVictory(int i) override;
  void UpdateResult(int result);
  void CreateToori(float scale);
  void CreateTooriNumber();
  // The number shown, as the player reads it.
  std::string shownNumber() const;
  // The gate's size by its edge's length. A little under the 0.4 it once had,
  // so the number beyond it can be read at a glance.
  static constexpr float GATE_SCALE = 0.26f;
  // How much of the circle beside the gate the number's glyphs fill (their half diagonal).
  static constexpr float NUMBER_FILL = 1.1f;

 private:
  float gateHeight_ = 0;  // how far the first gate rises from its edge
  Vector3 numberCentre_;
  float numberRadius_ = 0;
  // Sizes and centres the number's glyphs in its circle.
  void fitNumber();
  // The gate's edge and the turn that stands the gate on it, facing inwards.
  std::array<Vector3, 2> gateEdge() const;
  float gateAngle(const std::array<Vector3, 2>& e) const;
};

std::unique_ptr<RedTriangle> makeRedTriangle(RedTriangleType type, int index, PuzzleRedFace& face);

}  // namespace qt
