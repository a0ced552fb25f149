/*
 * Builds and updates the scene objects of a board triangle. Construction copies the corners of a
 * rules cell into a mesh under the face's board object. LoadDefaultMaterial later adds the type's
 * material and its symbol, and for the end triangle AddPrefabs adds gate and number. After that
 * the face changes only shader values, the number's text and colour, and the extra gate of the
 * victory. The rules board stays the source of corners and gate edge; nothing here writes to it.
 */
#include "puzzles/red/RedTriangle.h"

#include <cmath>

#include "platform/Resources.h"
#include "platform/Scene.h"
#include "platform/SceneObject.h"
#include "platform/render/Renderer.h"
#include "platform/text/TextMesh.h"
#include "puzzles/red/PuzzleRedFace.h"
#include "puzzles/red/RedAnimations.h"
#include "puzzles/red/RedLooks.h"

namespace qt {

namespace Red {
// A null renderer is allowed: the line then has no mesh, and object() answers null.
TriangleLine::TriangleLine(const Vector2& start, const Vector2& end, MeshRenderer* renderer)
    : startPoint(start), endPoint(end), meshRenderer(renderer), mesh(renderer ? renderer->mesh : nullptr) {}
SceneObject* TriangleLine::object() const { return meshRenderer ? &meshRenderer->gameObject() : nullptr; }
}  // namespace Red

namespace {
Vector3 flat3(const Vector2& v) { return {v.x, v.y, 0}; }

// The sign sits at the incentre, scaled to the inscribed circle.
void incircle(const Vector3& a, const Vector3& b, const Vector3& c, Vector3& centre, float& radius) {
  // Each length is named after the corner opposite it, which is the weight the incentre formula
  // needs. Sides 3, 4 and 5 give p = 12, s = 6, area = sqrt(6 * 3 * 2 * 1) = 6 and radius 1.
  const float la = (b - c).magnitude(), lb = (c - a).magnitude(), lc = (a - b).magnitude();
  const float p = la + lb + lc;
  centre = (a * la + b * lb + c * lc) / p;
  const float s = p / 2;
  // Rounding can push the product just below zero for a nearly flat triangle; without the clamp
  // the root would be NaN.
  const float area = std::sqrt(std::max(0.0f, s * (s - la) * (s - lb) * (s - lc)));
  radius = area / s;
}
}  // namespace

// Only the geometry is made here: type() is pure virtual in this class and cannot be asked until
// the derived object exists, so material and symbol wait for LoadDefaultMaterial.
RedTriangle::RedTriangle(int index, PuzzleRedFace& face) : puzzleRedFace(face), index_(index) {
  createTriangle();
}

void RedTriangle::createTriangle() {
  // The index is not checked, so it must name a cell of the face's board.
  const RedCell& cell = puzzleRedFace.getBoard().cells()[static_cast<size_t>(index_)];
  P1 = flat3(cell.p[0]);
  P2 = flat3(cell.p[1]);
  P3 = flat3(cell.p[2]);
  Scene& scene = puzzleRedFace.scene();
  meshContainer = scene.createObject("Triangle_", &puzzleRedFace.board->transform());
  meshContainer->setLayer(TRIANGLE_LAYER);
  meshRenderer = meshContainer->addComponent<MeshRenderer>();
  mesh = Mesh::create();
  mesh->setVertices({P1, P2, P3});
  // Texture coordinates come from the position on the board, not from the triangle, so the pattern
  // runs on across a shared edge. A corner at x = 14 gets u = 2.
  mesh->setUV({{P1.x / TRIANGLE_UVSCALE, P1.y / TRIANGLE_UVSCALE},
               {P2.x / TRIANGLE_UVSCALE, P2.y / TRIANGLE_UVSCALE},
               {P3.x / TRIANGLE_UVSCALE, P3.y / TRIANGLE_UVSCALE}});
  mesh->setTriangles({2, 1, 0});
  mesh->setTangents({{1, 0, 0, -1}, {1, 0, 0, -1}, {1, 0, 0, -1}});
  mesh->recalculateNormals();
  meshRenderer->mesh = mesh;
}

void RedTriangle::LoadDefaultMaterial() {
  if (!meshRenderer) return;
  const MaterialPtr& m = puzzleRedFace.settings.forType(type());
  // A clone per triangle keeps _Selected and _VerticalFade from reaching other triangles of the
  // same type. Without a material in the settings, a plain one with the tile shader stands in.
  meshRenderer->setSharedMaterial(m ? m->clone() : Material::create(TRIANGLE_SHADER));
  createSymbol();
}

// Two nested objects: the outer one holds place and size, the inner one is the transform handed to
// the animation, so the fit to the triangle is kept apart from the pulse. A type without a sign
// leaves symbol null.
void RedTriangle::createSymbol() {
  const MeshPtr sign = RedLooks::symbolMesh(type());
  if (!sign || !meshContainer) return;
  static const MaterialPtr ink = [] {
    auto m = Material::create(TRIANGLE_SHADER);
    m->setColor("_Color", {1.0f, 0.90f, 0.72f, 0.92f});
    m->setColor("_GlowColor", {1, 1, 1, 0});
    return m;
  }();
  Scene& scene = puzzleRedFace.scene();
  Vector3 centre;
  float radius = 0;
  incircle(P1, P2, P3, centre, radius);
  symbol = scene.createObject("Symbol", &meshContainer->transform());
  symbol->transform().setLocalPosition(centre);
  // With an inscribed radius of 2 the outer scale is 1.6, so a sign 12 units across ends up 12 *
  // 0.085 * 1.6, about 1.6 wide, in a circle 4 wide.
  symbol->transform().setLocalScale(Vector3::one() * radius * 0.8f);
  SceneObject* pulse = scene.createObject("Pulse", &symbol->transform());
  pulse->transform().setLocalScale(Vector3::one() * 0.085f);
  auto* r = pulse->addComponent<MeshRenderer>();
  r->mesh = sign;
  r->setSharedMaterial(ink->clone());
  r->sortingOrder = 2;
  auto* anim = symbol->addComponent<puzzleRedPlusMinusAnim>();
  anim->scale = &pulse->transform();
}

void RedTriangle::ActivateMaterial() {
  if (meshRenderer) meshRenderer->material()->setFloat("_Selected", 1);
}

void RedTriangle::DeactivateMaterial() {
  if (meshRenderer) meshRenderer->material()->setFloat("_Selected", 0);
}

void RedTriangle::setFade(float value) {
  if (!meshContainer) return;
  if (meshRenderer) meshRenderer->material()->setFloat("_VerticalFade", value);
  // Reaches symbol, gates and number too, inactive ones included. Their shaders may lack the fade
  // value, hence the property test.
  for (MeshRenderer* r : meshContainer->getComponentsInChildren<MeshRenderer>(true))
    if (r != meshRenderer)
      if (Material* m = r->material(); m->hasProperty("_VerticalFade")) m->setFloat("_VerticalFade", value);
}

Vector3 RedTriangle::GetOrthogonalRotation(const std::array<Vector3, 2>& line) {
  // The angle of the edge itself, from line[1] towards line[0], so that the turned up axis stands
  // square on the edge.
  return {0, 0, std::atan2(line[0].y - line[1].y, line[0].x - line[1].x) * kRad2Deg};
}

// ---- the end triangle

std::array<Vector3, 2> EndTriangle::gateEdge() const {
  const auto e = puzzleRedFace.getBoard().gateEdge(index());
  return {flat3(e.first), flat3(e.second)};
}

float EndTriangle::gateAngle(const std::array<Vector3, 2>& e) const {
  float angle = GetOrthogonalRotation(e).z;
  // The gate stands on the edge and rises into the triangle.
  const Vector3 inward = GetTriangleCenter() - GetLineCenter(e);
  const Quaternion q = Quaternion::euler(0, 0, angle);
  // The edge's direction is arbitrary, so up may point out of the triangle. For the edge (0,0) to
  // (4,0) under a corner at (2,3) the angle is 180 and up points down, away from the centre;
  // adding 180 gives 360, which is upright.
  if (Vector3::dot(q * Vector3::up(), inward) < 0) angle += 180;
  return angle;
}

// The scale is a share of the edge length: 0.4 on an edge of 5 gives 2. Each successful call adds
// another gate and leaves earlier ones standing.
void EndTriangle::CreateToori(float scale) {
  const std::array<Vector3, 2> e = gateEdge();
  SceneObject* gate = puzzleRedFace.scene().instantiate(Resources::loadTemplate("Puzzle/Red/puzzleRedEndPrefab"),
                                                        &meshContainer->transform());
  if (!gate) return;
  const float length = (e[1] - e[0]).magnitude();
  gate->transform().setLocalPosition(GetLineCenter(e));
  gate->transform().setLocalScale(Vector3::one() * length * scale);
  gate->transform().setLocalEulerAngles({0, 0, gateAngle(e)});
  gates.push_back(gate);
}

void EndTriangle::CreateTooriNumber() {
  const std::array<Vector3, 2> e = gateEdge();
  SceneObject* number = puzzleRedFace.scene().instantiate(Resources::loadTemplate("Puzzle/Red/puzzleRedNumPrefab"),
                                                          &meshContainer->transform());
  if (!number) return;
  const float length = (e[1] - e[0]).magnitude();
  const float angle = gateAngle(e);
  // Under the gate's beams, between its pillars.
  const Vector3 up = Quaternion::euler(0, 0, angle) * Vector3::up();
  // The 0.4 repeats the scale AddPrefabs gives the gate, and the two must change together. On an
  // edge of 5 the number sits 5 * 0.4 * 0.36 = 0.72 above the edge.
  number->transform().setLocalPosition(GetLineCenter(e) + up * (length * 0.4f * 0.36f));
  number->transform().setLocalEulerAngles({0, 0, angle});
  numberText = number->getComponentInChildren<TextMesh>(true);
  if (numberText) numberText->fontSize = length * 0.24f;
}

void EndTriangle::AddPrefabs() {
  CreateToori(0.4f);
  CreateTooriNumber();
}

// Adds a second gate, half the size of the first, on the same edge.
void EndTriangle::AnimateVictory(int) {
  CreateToori(0.2f);
  if (numberText) numberText->color = Color::black();
}

// Also resets the colour to white, so a call after AnimateVictory would undo its black number.
void EndTriangle::UpdateResult(int result) {
  if (!numberText) return;
  numberText->color = Color::white();
  numberText->text = std::to_string(result);
}

std::string EndTriangle::shownNumber() const { return numberText ? numberText->text : std::string(); }

std::unique_ptr<RedTriangle> makeRedTriangle(RedTriangleType type, int index, PuzzleRedFace& face) {
  switch (type) {
    case RedTriangleType::Start: return std::make_unique<StartTriangle>(index, face);
    case RedTriangleType::End: return std::make_unique<EndTriangle>(index, face);
    case RedTriangleType::Plus: return std::make_unique<PlusTriangle>(index, face);
    case RedTriangleType::Minus: return std::make_unique<MinusTriangle>(index, face);
    case RedTriangleType::Swap: return std::make_unique<SwappTriangle>(index, face);
    case RedTriangleType::Zero: return std::make_unique<ZeroTriangle>(index, face);
  }
  // Reached only by a value that no case names; the caller still gets a triangle, not null.
  return std::make_unique<StartTriangle>(index, face);
}

}  // namespace qt
