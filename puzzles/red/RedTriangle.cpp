/*
 * Builds what the player sees of one red triangle: a single-face mesh in board coordinates, its
 * own material, a pulsing sign and, on an end triangle, a gate and a number. The constructor makes
 * just the bare mesh; LoadDefaultMaterial and AddPrefabs follow once the derived class exists. The
 * gate has to be placed before the number, because the height it records decides how much room the
 * number gets. UpdateResult later changes the text and refits it into the stored circle.
 */
#include "puzzles/red/RedTriangle.h"

#include <algorithm>
#include <cmath>

#include "platform/Resources.h"
#include "platform/Scene.h"
#include "platform/SceneObject.h"
#include "platform/render/Renderer.h"
#include "platform/text/TextLayout.h"
#include "platform/text/TextMesh.h"
#include "puzzles/red/PuzzleRedFace.h"
#include "puzzles/red/RedAnimations.h"
#include "puzzles/red/RedLooks.h"

namespace qt {

namespace Red {
TriangleLine::TriangleLine(const Vector2& start, const Vector2& end, MeshRenderer* renderer)
    : startPoint(start), endPoint(end), meshRenderer(renderer), mesh(renderer ? renderer->mesh : nullptr) {}
SceneObject* TriangleLine::object() const { return meshRenderer ? &meshRenderer->gameObject() : nullptr; }
}  // namespace Red

namespace {
Vector3 flat3(const Vector2& v) { return {v.x, v.y, 0}; }

// The sign sits at the incentre, scaled to the inscribed circle.
void incircle(const Vector3& a, const Vector3& b, const Vector3& c, Vector3& centre, float& radius) {
  // Weighting each corner by the length of the opposite side gives the incentre. Sides 3, 4 and 5
  // give s = 6, area sqrt(6 * 3 * 2 * 1) = 6 and radius 1.
  const float la = (b - c).magnitude(), lb = (c - a).magnitude(), lc = (a - b).magnitude();
  const float p = la + lb + lc;
  centre = (a * la + b * lb + c * lc) / p;
  const float s = p / 2;
  // In a very thin triangle rounding can push the product below zero; the max keeps sqrt from
  // returning NaN.
  const float area = std::sqrt(std::max(0.0f, s * (s - la) * (s - lb) * (s - lc)));
  radius = area / s;
}
}  // namespace

// Runs while type() is still pure virtual, so nothing called from here may ask for the type.
RedTriangle::RedTriangle(int index, PuzzleRedFace& face) : puzzleRedFace(face), index_(index) { createTriangle(); }

void RedTriangle::createTriangle() {
  const RedCell& cell = puzzleRedFace.getBoard().cells()[static_cast<size_t>(index_)];
  P1 = flat3(cell.p[0]);
  P2 = flat3(cell.p[1]);
  P3 = flat3(cell.p[2]);
  Scene& scene = puzzleRedFace.scene();
  meshContainer = scene.createObject("Triangle_", &puzzleRedFace.boardHolder->transform());
  meshContainer->setLayer(TRIANGLE_LAYER);
  meshRenderer = meshContainer->addComponent<MeshRenderer>();
  mesh = Mesh::create();
  mesh->setVertices({P1, P2, P3});
  // Texture coordinates come from the board position, so triangles meeting at a corner agree there
  // and the mapping runs on across the edge. A corner at x = 14 gets u = 2.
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
  // A clone for each triangle, since _Selected and _VerticalFade are set per triangle. A type with
  // no material in the settings gets a plain one from the shader.
  meshRenderer->setSharedMaterial(m ? m->clone() : Material::create(TRIANGLE_SHADER));
  createSymbol();
}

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
  // The outer scale fits the sign to the triangle; the inner one is handed to the animation, so
  // pulsing does not disturb the fit. A sign 12 wide in a circle of radius 1 starts out 12 * 0.085
  // * 0.8 = 0.816 wide.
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
  // The sign and the gates hang under the container and fade along. Their shaders may lack the
  // property, so it is tested first.
  for (MeshRenderer* r : meshContainer->getComponentsInChildren<MeshRenderer>(true))
    if (r != meshRenderer)
      if (Material* m = r->material(); m->hasProperty("_VerticalFade")) m->setFloat("_VerticalFade", value);
}

// The angle, in degrees, of the line itself, pointing from line[1] to line[0]: for (0, 0) and (2,
// 0) the difference is (-2, 0) and the result 180.
Vector3 RedTriangle::GetOrthogonalRotation(const std::array<Vector3, 2>& line) {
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
  // The edge's angle does not tell on which side the triangle lies. At 180 degrees with the
  // triangle above, up turns to -y, the dot product is negative and the angle becomes 360.
  if (Vector3::dot(q * Vector3::up(), inward) < 0) angle += 180;
  return angle;
}

void EndTriangle::CreateToori(float scale) {
  const std::array<Vector3, 2> e = gateEdge();
  SceneObject* gate = puzzleRedFace.scene().instantiate(Resources::loadTemplate("Puzzle/Red/puzzleRedEndPrefab"),
                                                        &meshContainer->transform());
  if (!gate) return;
  const float length = (e[1] - e[0]).magnitude();
  gate->transform().setLocalPosition(GetLineCenter(e));
  gate->transform().setLocalScale(Vector3::one() * length * scale);
  gate->transform().setLocalEulerAngles({0, 0, gateAngle(e)});
  // Just the first gate sets the height, so the smaller one added at victory leaves it alone. A
  // mesh top at 0.95, an edge of 4 and a scale of 0.26 give 0.988.
  if (gates.empty())
    if (const auto* r = gate->getComponent<MeshRenderer>(); r && r->mesh)
      gateHeight_ = r->mesh->bounds().max().y * length * scale;
  gates.push_back(gate);
}

void EndTriangle::CreateTooriNumber() {
  const std::array<Vector3, 2> e = gateEdge();
  SceneObject* number = puzzleRedFace.scene().instantiate(Resources::loadTemplate("Puzzle/Red/puzzleRedNumPrefab"),
                                                          &meshContainer->transform());
  if (!number) return;
  numberText = number->getComponentInChildren<TextMesh>(true);
  // Without a free edge there is no gate, and the number has no size either.
  if ((e[1] - e[0]).sqrMagnitude() <= 0) {
    // numberRadius_ keeps its initial 0 here, so a later fitNumber returns at once and the size
    // stays 0.
    number->transform().setLocalPosition(Vector3::zero());
    if (numberText) numberText->fontSize = 0;
    return;
  }
  // The number stands upright, whatever way the gate faces, in the room the
  // gate leaves: the part of the triangle beyond the gate's top, cut parallel
  // to the gate's edge. It fills the largest circle there.
  const Vector3 m = GetLineCenter(e);
  // The corner off the gate's edge: the one farthest from both its ends.
  const auto offEdge = [&](const Vector3& v) { return std::min((v - e[0]).sqrMagnitude(), (v - e[1]).sqrMagnitude()); };
  Vector3 apex = P1;
  for (const Vector3& v : {P2, P3})
    if (offEdge(v) > offEdge(apex)) apex = v;
  const Vector3 along = (e[1] - e[0]).normalized();
  // Removing the part along the edge leaves the perpendicular, so height is right even when the
  // apex is not over the edge's middle.
  const Vector3 inward = ((apex - m) - along * Vector3::dot(apex - m, along)).normalized();
  const float height = Vector3::dot(apex - m, inward);
  // k shrinks the triangle towards its apex. With side 4 and equal sides it is 3.464 high; a gate
  // of 0.988 gives k = 0.715, and the circle's radius drops from 1.155 to about 0.825. The lower
  // bound leaves some room beside a very tall gate.
  const float k = height > 0 ? mathf::clamp((height - gateHeight_) / height, 0.35f, 1.0f) : 1.0f;
  incircle(apex, apex + (e[0] - apex) * k, apex + (e[1] - apex) * k, numberCentre_, numberRadius_);
  number->transform().setLocalPosition(numberCentre_);
  number->transform().setLocalEulerAngles(Vector3::zero());
  fitNumber();
}

void EndTriangle::fitNumber() {
  if (!numberText || numberRadius_ <= 0) return;
  // The glyphs' box, at a font size of 1, centred by the object it sits on.
  const auto box = [&](const std::string& text) {
    numberText->text = text;
    numberText->fontSize = 1;
    // Starting inside out lets the first quad set both corners. Without quads the box stays
    // inverted and halfDiagonal answers 0.
    Vector2 lo{1e9f, 1e9f}, hi{-1e9f, -1e9f};
    for (const GlyphQuad& q : numberText->layout().quads) {
      lo = {std::min(lo.x, q.min.x), std::min(lo.y, q.min.y)};
      hi = {std::max(hi.x, q.max.x), std::max(hi.y, q.max.y)};
    }
    return std::pair{lo, hi};
  };
  // box overwrites the text, so it is saved here and measured last, which also puts it back.
  const std::string shown = numberText->text;
  const auto halfDiagonal = [](const std::pair<Vector2, Vector2>& b) {
    return b.second.x > b.first.x ? (b.second - b.first).magnitude() / 2 : 0.0f;
  };
  // One digit sets the size, so the number does not jump between 1 and 0;
  // longer numbers shrink to fit.
  const float digit = halfDiagonal(box("0"));
  const auto glyphs = box(shown);
  const float needed = std::max(digit, halfDiagonal(glyphs));
  if (needed <= 0) return;
  // Glyph extents grow with the font size, so a measurement at size 1 can be divided: radius 1 and
  // a half diagonal of 0.5 give 2.2. The offset below is scaled the same way.
  const float size = numberRadius_ * NUMBER_FILL / needed;
  numberText->fontSize = size;
  const Vector2 middle = (glyphs.first + glyphs.second) * (0.5f * size);
  numberText->transform().setLocalPosition({-middle.x, -middle.y, 0});
}
void EndTriangle::AddPrefabs() {
  CreateToori(GATE_SCALE);
  CreateTooriNumber();
}

void EndTriangle::AnimateVictory(int) {
  CreateToori(0.2f);
  if (numberText) numberText->color = Color::black();
}

void EndTriangle::UpdateResult(int result) {
  if (!numberText) return;
  numberText->color = Color::white();
  numberText->text = std::to_string(result);
  fitNumber();
}

std::string EndTriangle::shownNumber() const { return numberText ? numberText->text : std::string(); }

std::unique_ptr<RedTriangle> makeRedTriangle(RedTriangleType type, int index, PuzzleRedFace& face) {
  switch (type) {
    case RedTriangleType::Start:
      return std::make_unique<StartTriangle>(index, face);
    case RedTriangleType::End:
      return std::make_unique<EndTriangle>(index, face);
    case RedTriangleType::Plus:
      return std::make_unique<PlusTriangle>(index, face);
    case RedTriangleType::Minus:
      return std::make_unique<MinusTriangle>(index, face);
    case RedTriangleType::Swap:
      return std::make_unique<SwappTriangle>(index, face);
    case RedTriangleType::Zero:
      return std::make_unique<ZeroTriangle>(index, face);
  }
  // Reached for a value outside the enumerators, which becomes a start triangle.
  return std::make_unique<StartTriangle>(index, face);
}

}  // namespace qt
