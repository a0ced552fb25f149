/*
 * Builds the looks of the red board in code: flat meshes for the signs, the gate and the fox, and
 * a tinted material for each triangle type. MeshBuilder gathers corners and indices from simple
 * shapes and turns them into a mesh, and the build functions hang such meshes on new scene
 * objects. registerRedTemplates() hands those functions to Resources under fixed paths, so it has
 * to run before one of these paths is asked for. The fox's animation finds some of the children by
 * the names given here.
 */
#include "puzzles/red/RedLooks.h"

#include <cmath>

#include "platform/Resources.h"
#include "platform/Scene.h"
#include "platform/render/Material.h"
#include "platform/render/Renderer.h"
#include "platform/text/TextMesh.h"
#include "puzzles/red/PuzzleRedSettings.h"
#include "puzzles/red/RedAnimations.h"

namespace qt {

namespace {

// Each shape adds its own corners, so indices always count from the size of v before the shape was
// added. Winding follows the corner order: rect runs clockwise, ring with rising angles
// counter-clockwise.
struct MeshBuilder {
  std::vector<Vector3> v;
  std::vector<int> t;
  void quad(Vector2 a, Vector2 b, Vector2 c, Vector2 d) {
    const int base = static_cast<int>(v.size());
    for (const Vector2& p : {a, b, c, d}) v.push_back({p.x, p.y, 0});
    t.insert(t.end(), {base, base + 1, base + 2, base, base + 2, base + 3});
  }
  void rect(float x0, float y0, float x1, float y1) { quad({x0, y0}, {x0, y1}, {x1, y1}, {x1, y0}); }
  // A band along a circle from angle a0 to a1 (radians).
  void ring(float r0, float r1, float a0, float a1, int segments) {
    // With r0 = 0 the band becomes a full disc: the inner corners of each quad coincide and one of
    // its two triangles has no area.
    for (int i = 0; i < segments; ++i) {
      const float s0 = a0 + (a1 - a0) * static_cast<float>(i) / static_cast<float>(segments);
      const float s1 = a0 + (a1 - a0) * static_cast<float>(i + 1) / static_cast<float>(segments);
      quad({std::cos(s0) * r0, std::sin(s0) * r0}, {std::cos(s0) * r1, std::sin(s0) * r1},
           {std::cos(s1) * r1, std::sin(s1) * r1}, {std::cos(s1) * r0, std::sin(s1) * r0});
    }
  }
  void tri(Vector2 a, Vector2 b, Vector2 c) {
    const int base = static_cast<int>(v.size());
    for (const Vector2& p : {a, b, c}) v.push_back({p.x, p.y, 0});
    t.insert(t.end(), {base, base + 1, base + 2});
  }
  MeshPtr build() {
    MeshPtr m = Mesh::create();
    std::vector<Vector2> uv;
    // Texture coordinates are the shape's own x and y, not a 0 to 1 range, so resizing a shape
    // changes them too.
    for (const Vector3& p : v) uv.push_back({p.x, p.y});
    m->setVertices(v);
    m->setTriangles(t);
    m->setUV(uv);
    m->recalculateNormals();
    return m;
  }
};

}  // namespace

namespace RedLooks {

// The signs are drawn around the origin at about ten units across, so they need a small scale on
// the board. The end triangle has no sign here, and callers must expect null for it.
MeshPtr symbolMesh(RedTriangleType type) {
  MeshBuilder b;
  const float w = 1.3f;  // stroke half width
  switch (type) {
    case RedTriangleType::Plus:
      b.rect(-5, -w, 5, w);
      b.rect(-w, -5, w, -w);
      b.rect(-w, w, w, 5);
      break;
    case RedTriangleType::Minus:
      b.rect(-5, -w, 5, w);
      break;
    case RedTriangleType::Zero:
      b.ring(3.4f, 5.6f, 0, 2 * kPi, 40);
      break;
    case RedTriangleType::Swap:
      // Two arrows chasing each other round: the sign turns over.
      b.ring(3.2f, 5.0f, 0.25f * kPi, 0.95f * kPi, 14);
      b.tri({-5.9f, 0.4f}, {-2.3f, 0.4f}, {-4.1f, -2.2f});
      // The second arrow is the first turned by half a circle: its angles are pi larger and its
      // points negated. A change to one needs the same change to the other.
      b.ring(3.2f, 5.0f, 1.25f * kPi, 1.95f * kPi, 14);
      b.tri({5.9f, -0.4f}, {2.3f, -0.4f}, {4.1f, 2.2f});
      break;
    case RedTriangleType::Start:
      // A flame: where the path is lit.
      b.ring(0, 3.6f, 0, 2 * kPi, 28);
      // At height 0.9 a disc of radius 3.6 reaches about 3.49 to each side, so the tip's base of
      // 3.5 meets the rim without a visible step.
      b.tri({-3.5f, 0.9f}, {3.5f, 0.9f}, {0.0f, 7.0f});
      break;
    case RedTriangleType::End:
      return nullptr;
  }
  return b.build();
}

// The feet stand at y = 0, so the origin is the middle of the gate's foot, not its centre. After
// halving, the gate is 1.34 wide and 0.95 tall.
MeshPtr gateMesh() {
  MeshBuilder b;
  // Two pillars, the tie beam, and the top beam with its upswept ends.
  b.rect(-0.85f, 0.0f, -0.62f, 1.55f);
  b.rect(0.62f, 0.0f, 0.85f, 1.55f);
  b.rect(-1.02f, 1.12f, 1.02f, 1.28f);
  b.quad({-1.2f, 1.52f}, {-1.26f, 1.78f}, {1.26f, 1.78f}, {1.2f, 1.52f});
  b.quad({-1.26f, 1.78f}, {-1.34f, 1.9f}, {-0.9f, 1.86f}, {-0.9f, 1.78f});
  b.quad({1.26f, 1.78f}, {0.9f, 1.78f}, {0.9f, 1.86f}, {1.34f, 1.9f});
  b.rect(-0.08f, 1.28f, 0.08f, 1.52f);
  // Half size: on its edge the gate must fit inside the triangle.
  for (Vector3& p : b.v) p = p * 0.5f;
  return b.build();
}

}  // namespace RedLooks

namespace {

MaterialPtr tile(const Color& body, const Color& glow) {
  auto m = Material::create("Quarterturn/Red Tile");
  m->setColor("_Color", body);
  m->setColor("_GlowColor", glow);
  return m;
}

SceneObject* buildGate(Scene& s) {
  SceneObject* o = s.createObject("puzzleRedEndPrefab");
  auto* r = o->addComponent<MeshRenderer>();
  // One mesh serves every gate, so it must not be edited in place; the material is new for each
  // gate.
  static const MeshPtr gate = RedLooks::gateMesh();
  r->mesh = gate;
  r->setSharedMaterial(tile({0.93f, 0.74f, 0.38f, 1}, {1, 0.95f, 0.8f, 0}));
  r->sortingOrder = 3;
  return o;
}

SceneObject* buildNumber(Scene& s) {
  SceneObject* o = s.createObject("puzzleRedNumPrefab");
  SceneObject* text = s.createObject("Number", &o->transform());
  auto* t = text->addComponent<TextMesh>();
  t->text = "1";
  t->alignment = TextAlignment::Center;
  t->wordWrapping = false;
  t->color = Color::white();
  t->sortingOrder = 4;
  return o;
}

SceneObject* buildLine(Scene& s) {
  SceneObject* o = s.createObject("puzzleRedLinePrefab");
  auto* r = o->addComponent<MeshRenderer>();
  // Unlike the gates, each line needs a mesh of its own, because folding rewrites its corners.
  // With all four at the origin it covers no area until they are set.
  MeshPtr m = Mesh::create();
  m->setVertices({{0, 0, 0}, {0, 0, 0}, {0, 0, 0}, {0, 0, 0}});
  m->setTriangles({0, 1, 2, 2, 3, 0});
  r->mesh = m;
  r->setSharedMaterial(tile({0.98f, 0.80f, 0.46f, 1}, {1, 1, 1, 0}));
  r->sortingOrder = 1;
  return o;
}

// The root takes the walk's position and scale, and FoxBody takes the turn. FoxWalking looks up
// FoxBody and Torso by name, so renaming one would cost the fox its turn or its squash. The head
// sits at x = 0.28, so the fox is drawn facing right and Walk() turns it by 180 degrees for hops
// to the left.
SceneObject* buildFox(Scene& s) {
  SceneObject* root = s.createObject("FoxWalkingPrefab");
  root->addComponent<FoxWalking>();
  SceneObject* body = s.createObject("FoxBody", &root->transform());
  body->transform().setLocalPosition({0, 0, -0.3f});
  auto* controller = body->addComponent<FoxController>();
  const auto part = [&](const char* name, SceneObject* parent, const MeshPtr& mesh, const Color& c, int order) {
    SceneObject* o = s.createObject(name, &parent->transform());
    auto* r = o->addComponent<MeshRenderer>();
    r->mesh = mesh;
    r->setSharedMaterial(tile(c, {1, 1, 1, 0}));
    r->sortingOrder = order;
    return o;
  };
  const Color fur{0.96f, 0.52f, 0.16f, 1}, cream{1.0f, 0.93f, 0.80f, 1}, ink{0.16f, 0.09f, 0.07f, 1};
  MeshBuilder torso;
  torso.ring(0, 0.22f, 0, 2 * kPi, 20);
  MeshPtr torsoMesh = torso.build();
  SceneObject* t = part("Torso", body, torsoMesh, fur, 6);
  // The resting scale, which playJump() multiplies by its squash; the same numbers stand there and
  // must change together.
  t->transform().setLocalScale({1.25f, 0.85f, 1});
  MeshBuilder tail;
  tail.quad({-0.18f, -0.02f}, {-0.5f, 0.1f}, {-0.62f, 0.34f}, {-0.2f, 0.12f});
  tail.tri({-0.5f, 0.1f}, {-0.74f, 0.4f}, {-0.62f, 0.34f});
  part("Tail", body, tail.build(), fur, 5);
  MeshBuilder tip;
  tip.tri({-0.62f, 0.34f}, {-0.74f, 0.4f}, {-0.58f, 0.26f});
  part("TailTip", body, tip.build(), cream, 6);
  // Neck and head are empty pivots, one inside the other, so their tilts add up on the face: 12
  // and -18 degrees give -6.
  SceneObject* neck = s.createObject("UpperNeck", &body->transform());
  neck->transform().setLocalPosition({0.2f, 0.1f, 0});
  SceneObject* head = s.createObject("Head", &neck->transform());
  head->transform().setLocalPosition({0.08f, 0.12f, 0});
  MeshBuilder face;
  face.tri({-0.16f, 0.06f}, {0.16f, 0.06f}, {0.0f, -0.2f});
  face.tri({-0.16f, 0.06f}, {-0.1f, 0.26f}, {-0.02f, 0.06f});
  face.tri({0.02f, 0.06f}, {0.1f, 0.26f}, {0.16f, 0.06f});
  part("Face", head, face.build(), fur, 7);
  MeshBuilder muzzle;
  muzzle.tri({-0.07f, -0.06f}, {0.07f, -0.06f}, {0.0f, -0.2f});
  part("Muzzle", head, muzzle.build(), cream, 8);
  MeshBuilder eyes;
  eyes.rect(-0.08f, 0.0f, -0.045f, 0.02f);
  eyes.rect(0.045f, 0.0f, 0.08f, 0.02f);
  eyes.ring(0, 0.018f, 0, 2 * kPi, 8);
  part("Eyes", head, eyes.build(), ink, 9);
  controller->upperNeck = &neck->transform();
  controller->head = &head->transform();
  controller->upperNeckMinMax = {-12, 12};
  controller->headMinMax = {-18, 18};
  return root;
}

}  // namespace

// Returns a reference into these settings, which is valid only while they live.
const MaterialPtr& PuzzleRedSettings::forType(RedTriangleType type) const {
  switch (type) {
    case RedTriangleType::Start:
      return triangleStartMaterial;
    case RedTriangleType::End:
      return triangleEndMaterial;
    case RedTriangleType::Plus:
      return trianglePlusMaterial;
    case RedTriangleType::Minus:
      return triangleMinusMaterial;
    case RedTriangleType::Swap:
      return triangleSwapMaterial;
    case RedTriangleType::Zero:
      return triangleZeroMaterial;
  }
  return triangleStartMaterial;
}

PuzzleRedSettings PuzzleRedSettings::authored() {
  // Vermilion shrine red for the plain steps, with each type a clear hue:
  // start glows ember orange, plus warm gold-orange, minus deep wine, swap
  // plum, zero ash, the end triangle dark lacquer under its gold gate.
  PuzzleRedSettings s;
  const Color glow{1.0f, 0.86f, 0.52f, 0.55f};
  s.triangleStartMaterial = tile({0.97f, 0.45f, 0.12f, 1}, glow);
  s.trianglePlusMaterial = tile({0.86f, 0.27f, 0.12f, 1}, glow);
  s.triangleMinusMaterial = tile({0.50f, 0.08f, 0.10f, 1}, glow);
  s.triangleSwapMaterial = tile({0.40f, 0.12f, 0.30f, 1}, glow);
  s.triangleZeroMaterial = tile({0.36f, 0.30f, 0.29f, 1}, glow);
  s.triangleEndMaterial = tile({0.10f, 0.06f, 0.06f, 1}, {0.45f, 0.18f, 0.1f, 0.7f});
  return s;
}

// Registers functions rather than finished objects, so a builder must set up a complete object
// each time it is called.
void registerRedTemplates() {
  Resources::registerTemplate("Puzzle/Red/puzzleRedEndPrefab", buildGate);
  Resources::registerTemplate("Puzzle/Red/puzzleRedNumPrefab", buildNumber);
  Resources::registerTemplate("Puzzle/Red/puzzleRedLinePrefab", buildLine);
  Resources::registerTemplate("Puzzle/Red/FoxWalkingPrefab", buildFox);
}

}  // namespace qt
